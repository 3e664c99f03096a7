// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/picture.h"
#include "game/picturecache.h"
#include "game/picturefacts.h"
#include "gamefacts/picturerom.h"
#include "support/pictureencoder.h"

#include <QTest>

using namespace corvelle;
using picturerom::Release;

Q_DECLARE_METATYPE(Release)

namespace {

// QByteArray::fromHex skips characters that are not hex digits, so the space-separated streams
// below parse as plain byte lists; the bytes are then copied into the vector form that
// decodePicture takes.
std::vector<std::uint8_t> bytesOf(const char *hex)
{
    const QByteArray bytes = QByteArray::fromHex(hex);
    return { bytes.begin(), bytes.end() };
}

// Rows of shade digits, top to bottom.
Picture pictureOf(const QStringList &rows)
{
    // Width comes from the first row's length and height from the row count, so every row must be
    // as long as the first. Shades are pushed row by row, top to bottom and left to right, which
    // is the order at(x, y) reads them in; digitValue turns '0' to '3' into shades 0 to 3.
    Picture picture { int(rows.first().size()), int(rows.size()), {} };
    for (const QString &row : rows) {
        for (const QChar digit : row)
            picture.shades.push_back(std::uint8_t(digit.digitValue()));
    }
    return picture;
}

// Where two pictures first differ; empty when they are the same.
QString difference(const std::optional<Picture> &got, const Picture &expected)
{
    // Checks run in this order: a missing picture, then a size mismatch, then pixels row by row.
    // The message therefore names the topmost, then leftmost, differing pixel.
    if (!got)
        return QStringLiteral("no picture");
    if (got->width != expected.width || got->height != expected.height)
        return QStringLiteral("%1×%2 instead of %3×%4")
            .arg(got->width)
            .arg(got->height)
            .arg(expected.width)
            .arg(expected.height);
    for (int y = 0; y < expected.height; ++y) {
        for (int x = 0; x < expected.width; ++x) {
            if (got->at(x, y) != expected.at(x, y))
                return QStringLiteral("shade %1 instead of %2 at (%3, %4)")
                    .arg(got->at(x, y))
                    .arg(expected.at(x, y))
                    .arg(x)
                    .arg(y);
        }
    }
    // An empty string means the pictures match; every caller tests it with isEmpty.
    return {};
}

RomImage imageOf(const QByteArray &bytes)
{
    // Copies the bytes into a std::vector so a RomImage can be built from the Qt byte arrays used
    // throughout the tests.
    return RomImage(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

// Built once per release: each test changes its own copy.
QByteArray romOf(Release release)
{
    // The function-local statics are built only on the first call. They are returned by value, so
    // Qt's implicit sharing lets a test write into its copy (bytes[...] = ...), which detaches it
    // and leaves the shared image untouched for later tests.
    static const QByteArray redBlue = picturerom::build(Release::RedBlue);
    static const QByteArray yellow = picturerom::build(Release::Yellow);
    return release == Release::RedBlue ? redBlue : yellow;
}

const PictureFacts &factsOf(Release release)
{
    // Each Release value is paired with its own facts object, the same one passed to the decoder
    // in every test.
    return release == Release::RedBlue ? redBluePictures : yellowPictures;
}

// A picture of w × h tiles whose every pixel tells its place, with runs of
// white, so that data and zero-run packets alternate.
Picture gradient(int columns, int rows, int seed)
{
    // Pixel sizes are tile counts times 8. Each shade is (x·7 + y·3 + seed) mod 11 mod 4. For
    // example, x = 0, y = 0, seed = 5 gives 5 mod 4 = 1, while sums of 0, 4 or 8 mod 11 give shade
    // 0.
    Picture picture { columns * 8, rows * 8, {} };
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x)
            picture.shades.push_back(std::uint8_t((x * 7 + y * 3 + seed) % 11 % 4));
    }
    return picture;
}

Picture filled(int columns, int rows, std::uint8_t shade)
{
    // Every one of the columns × rows × 64 pixels (8 × 8 per tile) gets the same shade.
    return { columns * 8, rows * 8, std::vector<std::uint8_t>(std::size_t(columns * rows * 64), shade) };
}

// A 14-byte stream whose decoding is workedRows, an 8 × 8 picture. streamsInTheRom depends on this
// length when it places the stream next to bank and ROM edges.
const char *workedExample = "11 05 55 25 62 61 88 7F 50 99 F5 93 AE 66";
const QStringList workedRows { "00000000", "03333330", "03112230", "03100230", "03100230", "03221130",
    "03333330", "00000000" };
// A 34-byte stream for the 16 × 8 picture in twoByOneRows. nonSquarePicture overwrites exactly 34
// bytes with it.
const char *twoByOne
    = "21 A1 AB 06 16 08 58 50 61 61 48 49 91 99 19 26 46 70 D5 8C 2C 28 30 B0 42 C2 90 90 C8 C9 32 "
      "33 23 22";
const QStringList twoByOneRows { "0011223333221100", "0112233003322110", "1122330000332211",
    "1223300110033221", "2233001111003322", "2330011221100332", "3300112222110033", "3001122332211003" };

} // namespace

// QtTest runs each private slot as a test. A slot with a matching _data slot runs once per row
// added there, reading that row's values with QFETCH.
class TestPicture : public QObject {
    Q_OBJECT
private slots:
    // Streams made by hand, bit by bit, from the format.
    void handMadeStreams_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("1×1, mode 1") << QByteArray(workedExample) << workedRows;
        // Both planes end in a zero run longer than the room left: the rest is dropped.
        QTest::newRow("over-long runs")
            << QByteArray("11 05 55 25 62 61 88 7F 51 99 F5 93 AE 6A") << workedRows;
        QTest::newRow("2×1, mode 2, high plane first") << QByteArray(twoByOne) << twoByOneRows;
    }
    void handMadeStreams()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QStringList, rows);
        // Three 0xFF bytes are appended after the stream. read.length must still equal the
        // original length, which shows the decoder stops at the picture's end and reports only the
        // bytes it consumed.
        std::vector<std::uint8_t> stream = bytesOf(hex);
        const std::size_t length = stream.size();
        stream.insert(stream.end(), { 0xFF, 0xFF, 0xFF }); // what follows is not read
        const PictureRead read = decodePicture(stream);
        QVERIFY2(read.problem.empty(), read.problem.c_str());
        const QString diff = difference(read.picture, pictureOf(rows));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QCOMPARE(read.length, std::int32_t(length));
    }

    // Checks the test encoder itself: it writes the hand-made streams byte for byte.
    void encoderWritesTheHandMadeStreams()
    {
        // The options are {mode, order, longer}, as in roundTrip. Mode 1 and mode 2 match the row
        // names above, and order 1 matches the "high plane first" row.
        QCOMPARE(pictureencoder::encode(pictureOf(workedRows), { 1, 0, 0 }), bytesOf(workedExample));
        QCOMPARE(pictureencoder::encode(pictureOf(twoByOneRows), { 2, 1, 0 }), bytesOf(twoByOne));
    }

    void roundTrip_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("kind"); // 0: gradient, 1: all white, 2: all black, 3: shape
        // Every square size from 1×1 to 7×7 is tested, once as a gradient and once as a picturerom
        // shape.
        for (int size = 1; size <= 7; ++size) {
            QTest::addRow("%d×%d", size, size) << size << size << 0;
            QTest::addRow("%d×%d shape", size, size) << size << size << 3;
        }
        QTest::newRow("7×1") << 7 << 1 << 0;
        QTest::newRow("1×7") << 1 << 7 << 0;
        QTest::newRow("3×5") << 3 << 5 << 0;
        // One zero run fills each plane; no data packet at all.
        QTest::newRow("white 7×7") << 7 << 7 << 1;
        QTest::newRow("white 1×1") << 1 << 1 << 1;
        // The first plane is one data packet that fills it, with no closing 00.
        QTest::newRow("black 7×7") << 7 << 7 << 2;
        QTest::newRow("black 2×3") << 2 << 3 << 2;
    }
    void roundTrip()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, kind);
        // Seeds vary with the size so that each row gets its own picture. For example, a 3×5
        // gradient uses seed 35 and a 3×5 shape uses seed 26.
        const Picture picture = kind == 0 ? gradient(columns, rows, columns * 10 + rows)
            : kind == 1                   ? filled(columns, rows, 0)
            : kind == 2                   ? filled(columns, rows, 3)
                        : picturerom::shape(columns, rows, std::uint32_t(columns * 7 + rows));
        // Each picture is encoded 12 ways: 3 modes × 2 orders × 2 values (0 and 40) of the third
        // option. Every one must decode back to the same picture.
        for (int mode = 0; mode <= 2; ++mode) {
            for (int order = 0; order <= 1; ++order) {
                for (int longer : { 0, 40 }) {
                    const std::vector<std::uint8_t> stream
                        = pictureencoder::encode(picture, { mode, order, longer });
                    const PictureRead read = decodePicture(stream);
                    const QString diff = difference(read.picture, picture);
                    QVERIFY2(diff.isEmpty(),
                        qPrintable(QStringLiteral("mode %1, order %2: %3").arg(mode).arg(order).arg(diff)));
                    // The decoder must consume exactly the bytes the encoder wrote, no fewer and
                    // no more.
                    QCOMPARE(read.length, std::int32_t(stream.size()));
                }
            }
        }
    }

    // Bottom-aligned, left edge at tile column (8 − w) ÷ 2, shade 0 around.
    void placement_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("left");
        QTest::addColumn<int>("top");
        // Expected corners follow left = 8·((8 − w) ÷ 2) with integer division and top = 8·(7 −
        // h). For example, 3×5 gives left 8·2 = 16 and top 8·2 = 16, and 1×1 gives 24 and 48, so
        // every picture's bottom edge sits at pixel row 56.
        QTest::newRow("7×7") << 7 << 7 << 0 << 0;
        QTest::newRow("6×6") << 6 << 6 << 8 << 8;
        QTest::newRow("5×5") << 5 << 5 << 8 << 16;
        QTest::newRow("1×1") << 1 << 1 << 24 << 48;
        QTest::newRow("2×1") << 2 << 1 << 24 << 48;
        QTest::newRow("3×5") << 3 << 5 << 16 << 16;
        QTest::newRow("4×7") << 4 << 7 << 16 << 0;
    }
    void placement()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, left);
        QFETCH(int, top);
        Picture picture = gradient(columns, rows, 5);
        // OR-ing with 1 leaves only shades 1 and 3, so no pixel inside the picture can be mistaken
        // for the shade-0 margin.
        for (std::uint8_t &shade : picture.shades)
            shade |= 1; // no shade 0 inside, so the margins show
        const Picture frame = placeInFrame(picture);
        QCOMPARE(frame.width, frameSide);
        QCOMPARE(frame.height, frameSide);
        for (int y = 0; y < frameSide; ++y) {
            for (int x = 0; x < frameSide; ++x) {
                // Pixels inside the placed rectangle must equal the picture's pixel at the same
                // offset from the corner; all others must be 0.
                const bool inside = x >= left && x < left + 8 * columns && y >= top && y < top + 8 * rows;
                const int expected = inside ? picture.at(x - left, y - top) : 0;
                if (frame.at(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(frame.at(x, y))));
            }
        }
    }

    void brokenStreams_data()
    {
        QTest::addColumn<QByteArray>("hex");
        QTest::addColumn<QString>("problem");
        const QString ends = QStringLiteral("the stream ends before the picture does");
        // Both an empty stream and a header byte with nothing after it fail for lack of bytes, not
        // because of the header.
        QTest::newRow("empty") << QByteArray() << ends;
        QTest::newRow("dimensions only") << QByteArray("77") << ends;
        // The header's high nibble is the width in tiles and the low nibble the height. Each must
        // be 1 to 7, so 0x07, 0x70, 0x81, 0x18 and 0xFF are all rejected with the byte shown in
        // hex.
        QTest::newRow("no width") << QByteArray("07 FF FF")
                                  << "dimensions 0x07 are not 1 to 7 tiles each way";
        QTest::newRow("no height") << QByteArray("70 FF FF")
                                   << "dimensions 0x70 are not 1 to 7 tiles each way";
        QTest::newRow("8 wide") << QByteArray("81 FF FF") << "dimensions 0x81 are not 1 to 7 tiles each way";
        QTest::newRow("8 high") << QByteArray("18 FF FF") << "dimensions 0x18 are not 1 to 7 tiles each way";
        QTest::newRow("0xFF") << QByteArray("FF FF FF") << "dimensions 0xFF are not 1 to 7 tiles each way";
        // Order 0, a zero run first, then sixteen 1 bits.
        QTest::newRow("prefix of 16")
            << QByteArray("11 3F FF C0 00 00 00") << "a zero run's prefix is longer than 15 bits";
        // The same with fifteen: a run of 65535 pairs or more fills the plane; the stream then ends.
        QTest::newRow("prefix of 15") << QByteArray("11 3F FF 80 00 00") << ends;
        // Four 0xFF bytes after a valid 1×1 header run out before any plane is complete.
        QTest::newRow("all ones") << QByteArray("11 FF FF FF FF") << ends;
    }
    void brokenStreams()
    {
        QFETCH(QByteArray, hex);
        QFETCH(QString, problem);
        const std::vector<std::uint8_t> stream = bytesOf(hex);
        const PictureRead read = decodePicture(stream);
        // A broken stream yields no picture, and the problem text must match exactly.
        QVERIFY(!read.picture);
        QCOMPARE(QString::fromStdString(read.problem), problem);
    }

    // Cut anywhere, a stream gives no picture, and nothing past its end is
    // read (each cut is its own allocation, for the sanitizers to watch).
    void everyCutFails()
    {
        // Four streams: the two hand-made ones, a 7×7 shape in mode 0, order 1, and an all-black
        // 7×7 in mode 2, so cuts land inside both data packets and zero runs.
        const std::vector<std::vector<std::uint8_t>> streams { bytesOf(workedExample), bytesOf(twoByOne),
            pictureencoder::encode(picturerom::shape(7, 7, 3), { 0, 1, 0 }),
            pictureencoder::encode(filled(7, 7, 3), { 2, 0, 0 }) };
        for (const std::vector<std::uint8_t> &stream : streams) {
            // n runs from 0 to size − 1, covering every proper prefix, including the empty one,
            // but never the whole stream.
            for (std::size_t n = 0; n < stream.size(); ++n) {
                const std::vector<std::uint8_t> cut(stream.begin(), stream.begin() + std::ptrdiff_t(n));
                const PictureRead read = decodePicture(cut);
                QVERIFY2(!read.picture, qPrintable(QStringLiteral("cut to %1 bytes").arg(n)));
                QCOMPARE(read.problem, std::string("the stream ends before the picture does"));
            }
        }
    }

    void streamsInTheRom_data()
    {
        QTest::addColumn<int>("romSize");
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("limit");
        QTest::addColumn<QString>("problem");
        // The worked example's 14 bytes at `offset`.
        QTest::newRow("inside its bank") << 0x8000 << 0x3FF2 << 0x4000 << "";
        QTest::newRow("across its bank's end")
            << 0x8000 << 0x3FF3 << 0x4000 << "the picture runs past the end of its bank";
        // A ROM of 0x400D bytes holds only 13 of the stream's 14 bytes starting at 0x4000.
        QTest::newRow("across the ROM's end")
            << 0x4000 + 13 << 0x4000 << 0x8000 << "the picture runs past the end of the ROM";
        QTest::newRow("past the ROM")
            << 0x4000 << 0x4000 << 0x8000 << "the picture would begin outside the ROM";
        // The start offset is -1 here, and equal to the ROM size or the limit in the neighbouring
        // rows, so each failure is reported before any byte is read.
        QTest::newRow("before the ROM")
            << 0x4000 << -1 << 0x4000 << "the picture would begin outside the ROM";
        QTest::newRow("past its bank")
            << 0x8000 << 0x4000 << 0x4000 << "the picture would begin past the end of its bank";
    }
    void streamsInTheRom()
    {
        QFETCH(int, romSize);
        QFETCH(int, offset);
        QFETCH(int, limit);
        QFETCH(QString, problem);
        QByteArray bytes(romSize, '\xFF');
        const QByteArray stream = QByteArray::fromHex(workedExample);
        // Copies the stream only when it starts inside the image, clipped to the room left. For
        // example, romSize 0x400D with offset 0x4000 copies 13 bytes. Out-of-range rows leave the
        // image as all 0xFF.
        if (offset >= 0 && offset < romSize)
            bytes.replace(
                offset, std::min<qsizetype>(stream.size(), romSize - offset), stream.left(romSize - offset));
        const PictureRead read = decodePicture(imageOf(bytes), offset, limit);
        QCOMPARE(QString::fromStdString(read.problem), problem);
        // A picture exists exactly when no problem is reported, and read.offset echoes the
        // requested start even on failure.
        QCOMPARE(read.picture.has_value(), problem.isEmpty());
        QCOMPARE(read.offset, offset);
    }

    void pokedexNumbers_data()
    {
        QTest::addColumn<Release>("release");
        QTest::addColumn<int>("id");
        QTest::addColumn<int>("number"); // 0: none
        for (const Release release : { Release::RedBlue, Release::Yellow }) {
            const char *name = release == Release::RedBlue ? "Red/Blue" : "Yellow";
            // Each pair is an id and its expected number. A number of 0 means the lookup must
            // return no value, as the test body turns 0 into std::nullopt.
            const std::pair<int, int> pairs[] = { { 0x01, 112 }, { 0x15, 151 }, { 0x54, 25 }, { 0x5B, 141 },
                { 0x83, 150 }, { 0x99, 1 }, { 0xB0, 4 }, { 0xBE, 71 }, { 0x00, 0 }, { 0x1F, 0 }, { 0xB6, 0 },
                { 0xB8, 0 }, { 0xBF, 0 }, { 0xFF, 0 } };
            for (const auto &[id, number] : pairs)
                QTest::addRow("%s 0x%02X", name, id) << release << id << number;
        }
    }
    void pokedexNumbers()
    {
        QFETCH(Release, release);
        QFETCH(int, id);
        QFETCH(int, number);
        const RomImage image = imageOf(romOf(release));
        QCOMPARE(pokedexNumber(image, factsOf(release), std::uint8_t(id)),
            number ? std::optional<int>(number) : std::nullopt);
    }

    // All 151 Pokémon (Red/Blue's Mew from its own entry and bank), the two
    // fossils and the ghost, each from its release's places.
    void everySpeciesPicture_data()
    {
        QTest::addColumn<Release>("release");
        QTest::newRow("Red/Blue") << Release::RedBlue;
        QTest::newRow("Yellow") << Release::Yellow;
    }
    void everySpeciesPicture()
    {
        QFETCH(Release, release);
        const RomImage image = imageOf(romOf(release));
        // Three extra ids plus the id of each number from 1 to 151 give 154 ids per release.
        QList<std::uint8_t> ids { 0xB6, 0xB7, 0xB8 };
        for (int dex = 1; dex <= 151; ++dex)
            ids.append(species::idOf(dex));
        for (const std::uint8_t id : ids) {
            const PictureRead read = speciesPicture(image, factsOf(release), id);
            const QString diff
                = difference(read.picture, placeInFrame(picturerom::speciesPicture(release, id)));
            QVERIFY2(diff.isEmpty(),
                qPrintable(QStringLiteral("0x%1: %2 %3")
                               .arg(id, 2, 16, QLatin1Char('0'))
                               .arg(diff, QString::fromStdString(read.problem))));
        }
        // Each release's pictures are its own.
        const RomImage other
            = imageOf(romOf(release == Release::RedBlue ? Release::Yellow : Release::RedBlue));
        // The optionals are compared whole, so one side failing while the other decodes also
        // counts as different.
        QVERIFY(speciesPicture(other, factsOf(release), 0x15).picture
            != speciesPicture(image, factsOf(release), 0x15).picture);
    }

    void brokenSpeciesData_data()
    {
        QTest::addColumn<int>("at"); // where to write into the Red/Blue image, or -1
        QTest::addColumn<QByteArray>("patch");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("problem");
        // Species entries are 28 bytes apart, starting at 0x383DE. Within an entry, byte 10 is the
        // table byte and bytes 11–12 the little-endian picture pointer, as nonSquarePicture also
        // reads them.
        const int venusaur = 0x383DE + 2 * 28; // dex 3, id 0x9A, a 6×6 picture in bank 0x0D
        QTest::newRow("MissingNo.") << -1 << QByteArray() << 0x1F << "species 0x1F is not a Pokémon";
        QTest::newRow("id 0") << -1 << QByteArray() << 0x00 << "species 0x00 is not a Pokémon";
        QTest::newRow("id 0xBF") << -1 << QByteArray() << 0xBF << "species 0xBF is not a Pokémon";
        // Writes 0x97 (151) into the byte at 0x41024 + id − 1 for id 0x9A. The expected message
        // shows that number then has no base stats entry in this image.
        QTest::newRow("dex 151 outside the table")
            << 0x41024 + 0x9A - 1 << QByteArray("97") << 0x9A << "Pokédex number 151 has no base stats entry";
        QTest::newRow("table byte of another size")
            << venusaur + 10 << QByteArray("55") << 0x9A
            << "the picture is 6×6 tiles, but the game places it as 0x55";
        // The pointer is little-endian, so FF 3F is 0x3FFF and 00 80 is 0x8000, one below and one
        // above the 0x4000–0x7FFF window.
        QTest::newRow("pointer below the window")
            << venusaur + 11 << QByteArray("FF 3F") << 0x9A << "pointer 0x3FFF is outside 0x4000-0x7FFF";
        QTest::newRow("pointer above the window")
            << venusaur + 11 << QByteArray("00 80") << 0x9A << "pointer 0x8000 is outside 0x4000-0x7FFF";
        // Pointer 0x7FFF reaches bank 0x0D's last byte, 0x34000 + 0x3FFF = 0x37FFF. The header
        // written there is valid, so the read fails only when the bank ends.
        QTest::newRow("pointer at the bank's end")
            << venusaur + 11 << QByteArray("FF 7F") << 0x9A << "the picture runs past the end of its bank";
        // 0x34000 is bank 0x0D's first byte. This row overwrites id 0x99's stream header with a
        // 0-tall size.
        QTest::newRow("broken stream header")
            << 0x34000 << QByteArray("08") << 0x99 << "dimensions 0x08 are not 1 to 7 tiles each way";
    }
    void brokenSpeciesData()
    {
        QFETCH(int, at);
        QFETCH(QByteArray, patch);
        QFETCH(int, id);
        QFETCH(QString, problem);
        QByteArray bytes = romOf(Release::RedBlue);
        // 0x66 is a valid 6×6 header, so a pointer to this byte gets past the header check and
        // fails only when the bank runs out.
        bytes[0x37FFF] = 0x66; // a header in bank 0x0D's last byte, which no picture uses
        if (at >= 0)
            bytes.replace(at, QByteArray::fromHex(patch).size(), QByteArray::fromHex(patch));
        const PictureRead read = speciesPicture(imageOf(bytes), redBluePictures, std::uint8_t(id));
        QVERIFY(!read.picture);
        QCOMPARE(QString::fromStdString(read.problem), problem);
    }

    void shortImages()
    {
        // Tables or pictures past the image's end: no read goes outside.
        const QByteArray bytes = romOf(Release::RedBlue);
        // The image stops at 0x40000, before the table at 0x41024 used above. The lookup reports
        // id 0x99 as no species rather than reading past the end.
        const RomImage cut = imageOf(bytes.left(0x40000));
        QCOMPARE(
            speciesPicture(cut, redBluePictures, 0x99).problem, std::string("species 0x99 is not a Pokémon"));
        // Trainer pictures sit in bank 0x4C000 (see trainerPictureNot7x7), which lies outside a
        // 0x40000-byte image.
        QCOMPARE(trainerPicture(cut, redBluePictures, 1, 0).problem,
            std::string("the picture would begin outside the ROM"));
        // At 0x30000 bytes the tables are still present, but id 0xB7's picture would start past
        // the image's end.
        QCOMPARE(speciesPicture(imageOf(bytes.left(0x30000)), redBluePictures, 0xB7).problem,
            std::string("the picture would begin outside the ROM"));
        // A 0x100-byte zeroed image places every table outside it. Each call reports that, and
        // prizePerLevel returns no value.
        const RomImage tiny = imageOf(QByteArray(0x100, '\0'));
        QCOMPARE(speciesPicture(tiny, redBluePictures, 0x15).problem,
            std::string("the base stats entry lies outside the ROM"));
        QCOMPARE(trainerPicture(tiny, yellowPictures, 47, 0).problem,
            std::string("the trainer picture table lies outside the ROM"));
        QCOMPARE(prizePerLevel(tiny, yellowPictures, 1), std::nullopt);
    }

    // The game places a Pokémon by its table byte, width in the low nibble.
    void nonSquarePicture_data()
    {
        QTest::addColumn<int>("tableByte");
        QTest::addColumn<bool>("shown");
        // With 0x12 the low nibble gives width 2 and the high nibble height 1, matching the 16 × 8
        // stream. 0x21, the stream's own header byte, has them swapped and is rejected.
        QTest::newRow("nibbles swapped") << 0x12 << true;
        QTest::newRow("as the stream's header") << 0x21 << false;
    }
    void nonSquarePicture()
    {
        QFETCH(int, tableByte);
        QFETCH(bool, shown);
        QByteArray bytes = romOf(Release::Yellow);
        const int bulbasaur = 0x383DE;
        // The pointer is read little-endian from bytes 11–12. Pointer − 0x4000 is the offset
        // inside bank 0x34000; for example, pointer 0x4000 maps to 0x34000.
        const int pointer = std::uint8_t(bytes[bulbasaur + 11]) | std::uint8_t(bytes[bulbasaur + 12]) << 8;
        bytes.replace(0x34000 + pointer - 0x4000, 34, QByteArray::fromHex(twoByOne));
        bytes[bulbasaur + 10] = char(tableByte);
        const PictureRead read = speciesPicture(imageOf(bytes), yellowPictures, 0x99);
        QCOMPARE(read.picture.has_value(), shown);
        // A 2×1 picture is placed at left 24, top 48. (24, 48) and (39, 48) are its top row's ends
        // with shade 0, (26, 48) and (31, 55) match twoByOneRows, and (40, 55) is margin.
        if (shown)
            QVERIFY(read.picture->at(24, 48) == 0 && read.picture->at(39, 48) == 0
                && read.picture->at(26, 48) == 1 && read.picture->at(31, 55) == 3
                && read.picture->at(40, 55) == 0);
    }

    void trainerPictures_data()
    {
        QTest::addColumn<Release>("release");
        QTest::newRow("Red/Blue") << Release::RedBlue;
        QTest::newRow("Yellow") << Release::Yellow;
    }
    void trainerPictures()
    {
        QFETCH(Release, release);
        const RomImage image = imageOf(romOf(release));
        const PictureFacts &facts = factsOf(release);
        // Classes 1 to 47 are each compared with picturerom's picture, all decoded with party
        // index 0.
        for (int classId = 1; classId <= 47; ++classId) {
            const QString diff = difference(trainerPicture(image, facts, classId, 0).picture,
                placeInFrame(picturerom::trainerPicture(release, classId)));
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("class %1: %2").arg(classId).arg(diff)));
        }
        // Yellow's Rocket parties from index 0x29 on show Jessie & James.
        const Picture rocket = placeInFrame(picturerom::trainerPicture(release, picturerom::rocketClass));
        const Picture jessieJames = placeInFrame(picturerom::jessieJamesPicture());
        const bool yellow = release == Release::Yellow;
        // Class 30 is expected to give picturerom::rocketClass's picture. Only the party index
        // (0x28, 0x29, 0x30) and the release change the result, and class 29 at 0x29 keeps its own
        // picture.
        QVERIFY(trainerPicture(image, facts, 30, 0x28).picture == rocket);
        QVERIFY(trainerPicture(image, facts, 30, 0x29).picture == (yellow ? jessieJames : rocket));
        QVERIFY(trainerPicture(image, facts, 30, 0x30).picture == (yellow ? jessieJames : rocket));
        QVERIFY(trainerPicture(image, facts, 29, 0x29).picture
            == placeInFrame(picturerom::trainerPicture(release, 29)));

        // 0, 48 and -1 lie outside 1 to 47. The message prints the class as given, including its
        // sign.
        for (const int classId : { 0, 48, -1 })
            QCOMPARE(trainerPicture(image, facts, classId, 0).problem,
                "class " + std::to_string(classId) + " is not 1 to 47");
    }

    // A trainer is always placed as 7×7: a stream of another size shows nothing.
    void trainerPictureNot7x7()
    {
        QByteArray bytes = romOf(Release::RedBlue);
        // Trainer entries are 5 bytes apart from 0x39914, and class 4's first two bytes hold its
        // little-endian pointer into bank 0x4C000.
        const int entry = 0x39914 + 5 * (4 - 1); // the Sailor
        const int pointer = std::uint8_t(bytes[entry]) | std::uint8_t(bytes[entry + 1]) << 8;
        const std::vector<std::uint8_t> stream = pictureencoder::encode(picturerom::shape(6, 6, 9));
        picturerom::put(bytes, 0x4C000 + pointer - 0x4000, stream);
        const PictureRead read = trainerPicture(imageOf(bytes), redBluePictures, 4, 0);
        QVERIFY(!read.picture);
        QCOMPARE(read.problem, std::string("the picture is 6×6 tiles, but the game places it as 0x77"));
        // On failure the read still reports where the stream began in the file.
        QCOMPARE(read.offset, 0x4C000 + pointer - 0x4000);
    }

    void prizeMoney_data()
    {
        QTest::addColumn<Release>("release");
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("at"); // a byte of the class's entry to change, or -1
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("prize"); // -1: none
        // The prize is the per-level amount times the level: 165 = 15 × 11, 6150 = 123 × 50 and
        // 297 = 99 × 3. Only entry bytes 2 and 3 are read as decimal digits, so changing byte 4
        // leaves 165.
        QTest::newRow("Youngster, level 11") << Release::RedBlue << 1 << 11 << -1 << 0 << 165;
        QTest::newRow("Yellow Youngster, level 11") << Release::Yellow << 1 << 11 << -1 << 0 << 165;
        QTest::newRow("hundreds digit") << Release::Yellow << 47 << 50 << -1 << 0 << 6150;
        QTest::newRow("the last digits are not read") << Release::RedBlue << 1 << 11 << 4 << 0x99 << 165;
        QTest::newRow("nor checked") << Release::RedBlue << 1 << 11 << 4 << 0xFA << 165;
        // A nibble of 0xA in byte 2 or 3 is not a decimal digit, so no prize is returned.
        QTest::newRow("not BCD, high") << Release::RedBlue << 1 << 11 << 2 << 0xA0 << -1;
        QTest::newRow("not BCD, low") << Release::RedBlue << 1 << 11 << 3 << 0x1A << -1;
        QTest::newRow("9900") << Release::RedBlue << 1 << 3 << 3 << 0x99 << 297;
        QTest::newRow("class 0") << Release::RedBlue << 0 << 11 << -1 << 0 << -1;
        QTest::newRow("class 48") << Release::Yellow << 48 << 11 << -1 << 0 << -1;
    }
    void prizeMoney()
    {
        QFETCH(Release, release);
        QFETCH(int, classId);
        QFETCH(int, level);
        QFETCH(int, at);
        QFETCH(int, value);
        QFETCH(int, prize);
        QByteArray bytes = romOf(release);
        if (at >= 0)
            bytes[picturerom::placesOf(release).trainerTable + 5 * (classId - 1) + at] = char(value);
        QCOMPARE(corvelle::prizeMoney(imageOf(bytes), factsOf(release), classId, level),
            prize >= 0 ? std::optional<int>(prize) : std::nullopt);
    }

    // Each picture is decoded once and then kept; trainers of one class
    // share theirs, but for the ones the game shows another picture for.
    void cacheDecodesEachPictureOnce()
    {
        const RomImage image = imageOf(romOf(Release::Yellow));
        PictureCache cache(image, yellowPictures);
        // decoded() counts decodes performed, not lookups, so repeated requests must leave it
        // unchanged.
        QCOMPARE(cache.decoded(), std::size_t(0));
        const PictureRead &bulbasaur = cache.species(0x99);
        QVERIFY(bulbasaur.picture == speciesPicture(image, yellowPictures, 0x99).picture);
        // The cache returns references to stored results, so equal addresses show a second call
        // reused the first result instead of decoding again.
        QCOMPARE(&cache.species(0x99), &bulbasaur);
        QVERIFY(!cache.species(0x1F).picture); // no Pokémon: kept as such
        QCOMPARE(&cache.species(0x1F), &cache.species(0x1F));
        // Two decodes so far: 0x99 and the failed 0x1F, whose failure is stored like a success.
        QCOMPARE(cache.decoded(), std::size_t(2));

        const PictureRead &rocket = cache.trainer(30, 0);
        QCOMPARE(&cache.trainer(30, 0x28), &rocket);
        const PictureRead &jessieJames = cache.trainer(30, 0x29);
        QVERIFY(&jessieJames != &rocket);
        QVERIFY(jessieJames.picture == placeInFrame(picturerom::jessieJamesPicture()));
        QCOMPARE(&cache.trainer(30, 0x30), &jessieJames);
        QVERIFY(
            cache.trainer(29, 0x29).picture == placeInFrame(picturerom::trainerPicture(Release::Yellow, 29)));
        // Three trainer decodes are added: class 30 at 0, class 30 at 0x29, and class 29. The 0x28
        // and 0x30 lookups reuse results already stored.
        QCOMPARE(cache.decoded(), std::size_t(5));

        // After clear() the count starts again at 0, and the next lookup decodes afresh with the
        // same result as before.
        cache.clear();
        QCOMPARE(cache.decoded(), std::size_t(0));
        QVERIFY(cache.species(0x99).picture == speciesPicture(image, yellowPictures, 0x99).picture);
    }
};

// Creates a non-GUI application and runs the slots. The .moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestPicture)
#include "tst_picture.moc"
