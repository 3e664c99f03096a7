// SPDX-License-Identifier: GPL-3.0-or-later

// corvelle-cli's card and picture commands, run in this process (whose
// application can draw, as the command line's becomes when it must), on
// images with made-up pictures where the games keep theirs.
#include "clitestsupport.h"
#include "document/document.h"
#include "game/picture.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "gamefacts/picturerom.h"
#include "render/partycard.h"
#include "render/pictureimage.h"
#include "render/trainercard.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using clitest::Result;
using picturerom::Release;

// Runs corvelle-cli's picture and card commands in this process through clitest::run, on ROM
// images built with made-up pictures, and checks what they write against pictures this file
// decodes itself. romOf builds each picture ROM afresh, optionally with two pointers broken, while
// cardRom lays pictures into a game-shaped image and copies offsets.ini beside it. Each PNG is
// checked pixel by pixel against placeInFrame's frame in the grey palette, and each card against
// drawPartyCard's rendering of the same trainer. All files share dir_, and each command's output
// is removed before it runs so a stale file cannot pass. The metatype declaration lets Release be
// a QTest data column.
Q_DECLARE_METATYPE(Release)

namespace {

// The file's pixels against the frame, in four greys: where they first differ.
QString difference(const QString &file, const corvelle::Picture &frame)
{
    // Gives an empty string on a match, or a short reason: "no picture" when the file does not
    // load, "W×H" when its size is not frameSide square, otherwise the first differing pixel.
    const QImage image(file);
    if (image.isNull())
        return QStringLiteral("no picture");
    if (image.size() != QSize(corvelle::frameSide, corvelle::frameSide))
        return QStringLiteral("%1×%2").arg(image.width()).arg(image.height());
    const auto greys = corvelle::paletteColours(corvelle::Palette::Greys);
    // Only the frame's width × height box is compared, row by row, so the topmost differing row is
    // the one reported.
    for (int y = 0; y < frame.height; ++y) {
        for (int x = 0; x < frame.width; ++x) {
            // frame.at gives a palette index from 0 to 3, which picks the grey each pixel must
            // have.
            if (image.pixel(x, y) != greys[frame.at(x, y)])
                return QStringLiteral("(%1, %2)").arg(x).arg(y);
        }
    }
    return {};
}

corvelle::Picture speciesFrame(Release release, int dex)
{
    // The Pokédex number goes through species::idOf before picturerom looks it up, and
    // placeInFrame gives the expected frame each written PNG is compared with.
    return corvelle::placeInFrame(picturerom::speciesPicture(release, corvelle::species::idOf(dex)));
}

corvelle::Picture trainerFrame(Release release, int classId)
{
    // Trainer classes are looked up by class number directly, with no conversion.
    return corvelle::placeInFrame(picturerom::trainerPicture(release, classId));
}

// The pointer in Pikachu's base stats entry, and the Lass's in the trainer
// table, that lead nowhere.
void breakPictures(QByteArray &rom, Release release)
{
    const picturerom::Places &at = picturerom::placesOf(release);
    // Entries are 28 bytes and Pikachu is number 25, so the word at 28 × 24 + 11 = 683 bytes past
    // baseStats becomes 0x0000, below the 0x4000-0x7FFF range the CLI reports.
    picturerom::putWord(rom, at.baseStats + 28 * (25 - 1) + 11, 0x0000);
    // Class 3's five-byte entry starts 10 bytes in; 0x3FFF is one below 0x4000, so the range's
    // lower edge is tested.
    picturerom::putWord(rom, at.trainerTable + 5 * (3 - 1), 0x3FFF);
}

} // namespace

class TestCliPictures : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString romOf(Release release, const QString &name, bool broken = false)
    {
        // A fresh image on each call, so a name written broken by an earlier test is overwritten
        // with whatever this call asks for.
        QByteArray rom = picturerom::build(release);
        if (broken)
            breakPictures(rom, release);
        const QString file = path(name);
        // Without its ROM nothing later in the run can be checked, so the whole run stops.
        if (!clitest::writeFile(file, rom))
            qFatal("cannot write %s", qPrintable(file));
        return file;
    }

    // Red's image laid out as the game's, with pictures, and offsets.ini beside it.
    QString cardRom()
    {
        QByteArray bytes = gamefacts::build().bytes;
        picturerom::layPictures(bytes, Release::RedBlue);
        // Runs after layPictures, so the checksum covers the bytes the pictures changed.
        gamefacts::fixChecksum(bytes);
        const QString rom = path("card.gb");
        // The source tree's offsets.ini is copied beside the ROM; the card tests pass it with
        // --ini.
        if (!clitest::writeFile(rom, bytes)
            || !clitest::writeFile(
                path("offsets.ini"), clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"))))
            qFatal("cannot write the card's ROM");
        return rom;
    }

private slots:
    // Every file goes inside dir_, so nothing can run without it.
    void initTestCase() { QVERIFY(dir_.isValid()); }

    void allPictures_data()
    {
        QTest::addColumn<Release>("release");
        QTest::newRow("Red/Blue") << Release::RedBlue;
        QTest::newRow("Yellow") << Release::Yellow;
    }
    // 151 Pokémon by Pokédex number and 47 classes by table order, each the
    // 56×56 frame in four greys.
    void allPictures()
    {
        QFETCH(Release, release);
        // The tag "Red/Blue" holds a slash, so it becomes "Red-Blue", one directory rather than a
        // nested path.
        const QString out = path(QString::fromLatin1(QTest::currentDataTag()).replace('/', '-'));
        const Result result = clitest::run({ "picture", romOf(release, "all.gb"), "--all", "-o", out });
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.code, 0);
        QStringList pokemon;
        for (int dex = 1; dex <= 151; ++dex)
            pokemon << QStringLiteral("%1.png").arg(dex, 3, 10, QLatin1Char('0'));
        QStringList trainers;
        for (int c = 1; c <= 47; ++c)
            trainers << QStringLiteral("%1.png").arg(c, 2, 10, QLatin1Char('0'));
        QCOMPARE(QDir(out + "/pokemon").entryList(QDir::Files), pokemon);
        QCOMPARE(QDir(out + "/trainers").entryList(QDir::Files), trainers);
        // The output directory holds exactly these two subdirectories and nothing else.
        QCOMPARE(QDir(out).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
            (QStringList { "pokemon", "trainers" }));

        // Colours from all 151 species must together form exactly the four greys, so each grey
        // appears somewhere and no other colour does.
        QSet<QRgb> colours;
        for (int dex = 1; dex <= 151; ++dex) {
            const QString file = out + "/pokemon/" + pokemon[dex - 1];
            const QString diff = difference(file, speciesFrame(release, dex));
            QVERIFY2(diff.isEmpty(), qPrintable(file + ": " + diff));
            const QImage image(file);
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x)
                    colours.insert(image.pixel(x, y));
            }
        }
        const auto greys = corvelle::paletteColours(corvelle::Palette::Greys);
        QCOMPARE(colours, (QSet<QRgb> { greys[0], greys[1], greys[2], greys[3] }));
        // Index 0 is white and index 3 black.
        QCOMPARE(greys[0], qRgb(255, 255, 255));
        QCOMPARE(greys[3], qRgb(0, 0, 0));
        for (int c = 1; c <= 47; ++c) {
            const QString file = out + "/trainers/" + trainers[c - 1];
            const QString diff = difference(file, trainerFrame(release, c));
            QVERIFY2(diff.isEmpty(), qPrintable(file + ": " + diff));
        }
    }

    // A picture that cannot be decoded is named; the others are written.
    void allWithBrokenPictures()
    {
        const QString out = path("broken");
        const Result result
            = clitest::run({ "picture", romOf(Release::RedBlue, "broken.gb", true), "--all", "-o", out });
        // A partial result still exits with 1.
        QCOMPARE(result.code, 1);
        // One line per failed picture, species before classes, then a count.
        QCOMPARE(result.err,
            QByteArray("Pikachu (025): pointer 0x0000 is outside 0x4000-0x7FFF.\n"
                       "Lass (class 3): pointer 0x3FFF is outside 0x4000-0x7FFF.\n"
                       "2 pictures could not be decoded; the others were written.\n"));
        // 150 of 151 species and 46 of 47 classes were written.
        QCOMPARE(QDir(out + "/pokemon").entryList(QDir::Files).size(), 150);
        QCOMPARE(QDir(out + "/trainers").entryList(QDir::Files).size(), 46);
        QVERIFY(!QFile::exists(out + "/pokemon/025.png"));
        QVERIFY(!QFile::exists(out + "/trainers/03.png"));
        // The picture after the broken one still decodes correctly.
        QVERIFY(difference(out + "/pokemon/026.png", speciesFrame(Release::RedBlue, 26)).isEmpty());
    }

    void onePicture_data()
    {
        QTest::addColumn<Release>("release");
        QTest::addColumn<QStringList>("asked");
        // A non-zero dex makes onePicture compare with speciesFrame; 0 makes it use trainerFrame
        // with classId.
        QTest::addColumn<int>("dex"); // 0: a class
        QTest::addColumn<int>("classId");
        // Names match regardless of case, as "nidoran (m)" and "MEW" show.
        QTest::newRow("a species by name") << Release::RedBlue << QStringList { "nidoran (m)" } << 32 << 0;
        QTest::newRow("by Pokédex number") << Release::Yellow << QStringList { "25" } << 25 << 0;
        QTest::newRow("Mew, apart in Red/Blue") << Release::RedBlue << QStringList { "MEW" } << 151 << 0;
        QTest::newRow("a class by name")
            << Release::RedBlue << QStringList { "--trainer", "jr. trainer (m)" } << 0 << 5;
        QTest::newRow("a class no offsets file lists")
            << Release::Yellow << QStringList { "--trainer", "Juggler (unused)" } << 0 << 13;
        QTest::newRow("a class by number") << Release::Yellow << QStringList { "--trainer", "47" } << 0 << 47;
    }
    void onePicture()
    {
        QFETCH(Release, release);
        QFETCH(QStringList, asked);
        QFETCH(int, dex);
        QFETCH(int, classId);
        const QString out = path("one.png");
        // Removes the previous row's output, so a run that writes nothing cannot pass on an old
        // file.
        QFile::remove(out);
        const Result result = clitest::run(
            QStringList { "picture", romOf(release, "one.gb") } + asked + QStringList { "-o", out });
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.code, 0);
        const QString diff
            = difference(out, dex ? speciesFrame(release, dex) : trainerFrame(release, classId));
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
    }

    void refused_data()
    {
        // The data goes between "picture ROM" and the end of the command line.
        QTest::addColumn<QStringList>("args"); // after the ROM
        QTest::addColumn<int>("code");
        // Only standard error's first line is compared.
        QTest::addColumn<QByteArray>("error"); // its first line
        QTest::newRow("no species") << QStringList { "-o", "x.png" } << 2
                                    << QByteArray("corvelle-cli: picture needs a ROM and a SPECIES, or "
                                                  "--trainer CLASS or --all");
        QTest::newRow("--trainer and --all") << QStringList { "--trainer", "Lass", "--all", "-o",
            "x" } << 2 << QByteArray("corvelle-cli: picture takes --trainer or --all, not both");
        QTest::newRow("a species too many") << QStringList { "--all", "Mew", "-o", "x" } << 2
                                            << QByteArray("corvelle-cli: unexpected operand \"Mew\"");
        QTest::newRow("no -o") << QStringList { "Mew" } << 2
                               << QByteArray("corvelle-cli: picture needs -o FILE");
        QTest::newRow("unknown species") << QStringList { "Agumon", "-o", "x.png" } << 2
                                         << QByteArray("corvelle-cli: unknown species \"Agumon\"");
        // A number past 151 gets the same refusal as an unknown name.
        QTest::newRow("Pokédex number 152") << QStringList { "152", "-o", "x.png" } << 2
                                            << QByteArray("corvelle-cli: unknown species \"152\"");
        QTest::newRow("unknown class") << QStringList { "--trainer", "Ace", "-o", "x.png" } << 2
                                       << QByteArray("corvelle-cli: unknown trainer class \"Ace\"");
        // Usage errors exit with 2, while a picture that fails to decode exits with 1.
        QTest::newRow("a broken picture") << QStringList { "Pikachu", "-o",
            "x.png" } << 1 << QByteArray("Pikachu (025): pointer 0x0000 is outside 0x4000-0x7FFF.");
        QTest::newRow("no Pokémon") << QStringList { "Missingno.", "-o", "x.png" } << 1
                                    << QByteArray("Missingno. (000): species 0x00 is not a Pok\xC3\xA9mon.");
    }
    void refused()
    {
        QFETCH(QStringList, args);
        QFETCH(int, code);
        QFETCH(QByteArray, error);
        // Every row uses the broken ROM, so the Pikachu row reaches the bad pointer.
        const QString rom = romOf(Release::RedBlue, "refused.gb", true);
        // The relative "x.png" must land at path("x.png") for the final check to mean anything.
        QDir::setCurrent(dir_.path());
        QFile::remove(path("x.png"));
        const Result result = clitest::run(QStringList { "picture", rom } + args);
        QCOMPARE(result.err.split('\n').first(), error);
        QCOMPARE(result.code, code);
        // No refused command leaves a file behind.
        QVERIFY(!QFile::exists(path("x.png")));
    }

    void card_data()
    {
        QTest::addColumn<QStringList>("palette");
        QTest::addColumn<int>("colours");
        // The palette travels as an int and is cast back with corvelle::Palette(colours).
        QTest::newRow("greys by default") << QStringList() << int(corvelle::Palette::Greys);
        QTest::newRow("green") << QStringList { "--palette", "green" } << int(corvelle::Palette::Green);
    }
    // The card File › Export Party Card writes, of the trainer named.
    void card()
    {
        QFETCH(QStringList, palette);
        QFETCH(int, colours);
        const QString rom = cardRom();
        const QString ini = path("offsets.ini");
        const QString out = path("card.png");
        QFile::remove(out);

        const Result result
            = clitest::run(QStringList { "card", rom, "Brock", "00", "-o", out, "--ini", ini } + palette);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.code, 0);
        const QImage card(out);
        // Brock's party 00 in this image has two members, so the card has the size partyCardSize
        // gives for 2.
        QCOMPARE(card.size(), corvelle::partyCardSize(2));
        QCOMPARE(card.pixel(0, 0), corvelle::paletteColours(corvelle::Palette(colours))[0]);
        // The library opens the same ROM with the same ini and draws the card directly; the PNG,
        // converted to RGB32, must equal that image exactly.
        corvelle::OpenOptions options;
        options.offsetsFile = ini;
        const auto document = corvelle::Document::open(rom, options);
        const corvelle::TrainerKey brock { *document->classRow("Brock"), 0 };
        QCOMPARE(card.convertToFormat(QImage::Format_RGB32),
            corvelle::drawPartyCard(corvelle::partyCardOf(*document, brock, corvelle::Palette(colours))));

        // Puts the given arguments between the ROM and the -o and --ini that every failing run
        // shares.
        const auto failed = [&](const QStringList &args) {
            return clitest::run(QStringList { "card", rom } + args + QStringList { "-o", out, "--ini", ini });
        };
        // Removed again, so the check after the failures proves none of them wrote anything.
        QFile::remove(out);
        QCOMPARE(failed({ "Brock", "00", "--palette", "sepia" }).err.split('\n').first(),
            QByteArray("corvelle-cli: --palette must be greys or green"));
        QCOMPARE(failed({ "Ace", "00" }).err,
            QByteArray("There is no trainer class \"Ace\" in the offsets file.\nNothing was written.\n"));
        // Brock's trainers run 00 to 00, so 01 is refused with that range in the message.
        QCOMPARE(failed({ "Brock", "01" }).err,
            QByteArray("Brock has trainers 00 to 00: there is no trainer 01.\nNothing was written.\n"));
        // "0G" is not a trainer number, so the command is refused as wrong usage.
        QCOMPARE(failed({ "Brock", "0G" }).code, 2);
        QVERIFY(!QFile::exists(out));
        // PNG data is never written under another format's name.
        const QString jpeg = path("card.jpg");
        const Result named
            = clitest::run(QStringList { "card", rom, "Brock", "00", "-o", jpeg, "--ini", ini });
        // The whole message is compared, and the refused name must not exist afterwards.
        QCOMPARE(named.err,
            "\"" + jpeg.toUtf8()
                + "\" is not a PNG file's name: the picture is written as PNG, so give a name that ends in "
                  ".png.\nNothing was written.\n");
        QVERIFY(!QFile::exists(jpeg));
    }

    // Each member's four moves as the game builds them, unsaved changes
    // included: Brock's gym gives his 2nd Pokémon Bide in the 3rd slot.
    void cardListsMoves()
    {
        // No CLI here: the library is called directly, so the card can see a change that is never
        // saved.
        corvelle::OpenOptions options;
        options.offsetsFile = path("offsets.ini");
        const auto document = corvelle::Document::open(cardRom(), options);
        const corvelle::TrainerKey brock { *document->classRow("Brock"), 0 };
        // Replaces Brock's party in memory only; partyCardOf must build the card from this party.
        document->setParty(brock, { corvelle::PartyKind::PerMember, 0, { { 12, 74 }, { 14, 95 } } });
        const corvelle::PartyCard card = corvelle::partyCardOf(*document, brock);
        const auto moves = [&](std::size_t member) {
            QStringList shown;
            // A move the card marks special gets a trailing "*".
            for (const corvelle::CardMove &move : card.members.at(member).moves.value())
                shown << move.name + (move.special ? "*" : "");
            return shown;
        };
        // An em dash fills each empty slot; the first member has two moves.
        QCOMPARE(moves(0), QStringList({ "Tackle", "Defense Curl", "\u2014", "\u2014" }));
        QCOMPARE(moves(1), QStringList({ "Tackle", "Screech", "Bide*", "\u2014" }));
    }
};

QTEST_MAIN(TestCliPictures)
#include "tst_cli_pictures.moc"
