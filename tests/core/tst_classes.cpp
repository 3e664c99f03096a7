// SPDX-License-Identifier: GPL-3.0-or-later

// The trainer classes as a whole, read and written on synthetic images laid
// out as the releases keep them (classesrom.h), and checked by walks of the
// bytes written here from the facts, as the game's code walks them: the
// name through the name-list pointers and its 0x50s, 13 bytes copied; the
// layers through the `ld hl` operand and its 0x00s; the money's two BCD
// bytes; the AI entry's three.
#include "game/classnames.h"
#include "game/gamefont.h"
#include "game/trainerclass.h"
#include "gamefacts/classesrom.h"
#include "gamefacts/gamefactsrom.h"
#include "layout/classlayout.h"
#include "layout/partylayout.h"
#include "layout/trainertable.h"
#include "messages/errors.h"
#include "releasefixture.h"

#include <QTest>

using namespace corvelle;

namespace {

using classesrom::gameLayers;
using classesrom::gameMultiplier;
using classesrom::gameName;
using classesrom::inBank;
using classesrom::speechWord;
using classesrom::word;

const classesrom::Places &placesNamed(const QString &release)
{
    return classesrom::placesOf(release == QLatin1String("Yellow"));
}

QByteArray bytesOf(const RomImage &image)
{
    return QByteArray(reinterpret_cast<const char *>(image.bytes().data()), image.size());
}

struct Fixture {
    QByteArray rom;
    RomImage image;
    const Release &release;
    const classesrom::Places &at;
};

Fixture build(const QString &release)
{
    QByteArray rom = gamefacts::build(fixture::gameNamed(release)).bytes;
    return { rom, fixture::imageOf(rom), fixture::releaseNamed(release), placesNamed(release) };
}

std::vector<ClassProperties> classesOf(const RomImage &image, const Release &release)
{
    const ClassesRead read = readClasses(image, release);
    if (!read.tables)
        qFatal("no classes: %s", read.problem.c_str());
    return read.classes;
}

NameBytes nameOf(const char *text)
{
    const EncodedText encoded = encodeText(text);
    return encoded.bytes;
}

} // namespace

class TestClasses : public QObject {
    Q_OBJECT

private slots:
    void readsTheFacts_data()
    {
        QTest::addColumn<QString>("release");
        for (const QString &release : fixture::releaseNames)
            QTest::newRow(qPrintable(release)) << release;
    }

    // Every class as the facts' table gives it, through tables found by
    // the code, each at the release's home.
    void readsTheFacts()
    {
        QFETCH(QString, release);
        const Fixture f = build(release);
        const ClassesRead read = readClasses(f.image, f.release);
        QVERIFY2(read.tables, read.problem.c_str());
        QCOMPARE(read.tables->names.offset, f.at.names);
        QCOMPARE(read.tables->moveChoice.offset, f.at.moveChoice);
        QCOMPARE(read.tables->money.offset, f.at.money);
        QCOMPARE(read.tables->ai.offset, f.at.ai);
        QVERIFY(read.tables->names.atHome && read.tables->moveChoice.atHome && read.tables->ai.atHome);
        QCOMPARE(read.namesSize, 392);
        QCOMPARE(read.layersSize, release == "Yellow" ? 117 : 121);
        QCOMPARE(read.chosenName, std::optional<std::uint16_t>(f.at.trainerName));
        const QList<classesrom::ClassRow> &rows = classesrom::classRows();
        for (int id = 1; id <= 47; ++id) {
            const ClassProperties &properties = read.classes[std::size_t(id - 1)];
            const classesrom::ClassRow &row = rows[id - 1];
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(properties.name.data()),
                         qsizetype(properties.name.size())),
                classesrom::gameText(row.name));
            QCOMPARE(properties.multiplier, row.money / 100);
            QCOMPARE(int(properties.ai.address), classesrom::routineAddress(f.at, row.ai));
            QCOMPARE(properties.ai.uses, row.uses);
        }
        QCOMPARE(decodeText(read.classes[31].name), std::string("COOLTRAINER♀"));
        QCOMPARE(decodeText(read.classes[6].name), std::string("POKéMANIAC"));
        const Layers sabrina = release == "Yellow" ? Layers { 1 } : Layers { 1, 3 };
        QCOMPARE(read.classes[39].layers, sabrina);
        QCOMPARE(read.classes[0].layers, Layers {});
    }

    void names_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("refused"); // a part of the refusal; empty: taken
        QTest::newRow("12 characters") << "GYM LEADER 1"
                                       << "";
        QTest::newRow("the game's signs") << "JR.TRAINER♂"
                                          << "";
        QTest::newRow("13 characters") << "GYM LEADER 12"
                                       << "at most 12";
        QTest::newRow("a character the game lacks") << "BRÖCK~"
                                                    << "\"Ö\" \"~\"";
        QTest::newRow("empty") << ""
                               << "at least one";
    }

    void names()
    {
        QFETCH(QString, typed);
        QFETCH(QString, refused);
        const std::optional<std::string> why = classNameRefusal(typed.toStdString());
        QCOMPARE(why.has_value(), !refused.isEmpty());
        if (why)
            QVERIFY2(QString::fromStdString(*why).contains(refused), why->c_str());
    }

    void writes_data() { readsTheFacts_data(); }

    // A longer name and a longer layer list leave their full homes for the
    // unused space, their pointers rewritten; money and AI change in
    // place; a renamed class with a defeat-speech string of its own has its
    // word pointed at the name the battle chose. The game's walks read it
    // all back, the parties still check, and no other byte changed.
    void writes()
    {
        QFETCH(QString, release);
        const Fixture f = build(release);
        std::vector<ClassProperties> classes = classesOf(f.image, f.release);
        classes[33].name = nameOf("GYMLEADERXYZ"); // Brock
        classes[0].name = nameOf("KID"); // Youngster: a speech string of its own
        classes[33].multiplier = 120;
        classes[0].ai = { classes[33].ai.address, 2 }; // Brock's Full Heal
        classes[1].layers = { 1, 3 }; // Bug Catcher
        RomImage image = f.image;
        writeClasses(image, classes, f.release);
        const QByteArray rom = bytesOf(image);

        QCOMPARE(gameName(rom, f.at, 34), classesrom::gameText("GYMLEADERXYZ"));
        QCOMPARE(gameName(rom, f.at, 1), classesrom::gameText("KID"));
        QCOMPARE(gameName(rom, f.at, 35), classesrom::gameText("MISTY"));
        QCOMPARE(gameName(rom, f.at, 47), classesrom::gameText("LANCE"));
        QCOMPARE(gameLayers(rom, f.at, 2), QByteArray::fromHex("01 03"));
        QCOMPARE(gameLayers(rom, f.at, 3), QByteArray::fromHex("01"));
        QCOMPARE(gameLayers(rom, f.at, 47), QByteArray::fromHex("01 03"));
        QCOMPARE(gameMultiplier(rom, f.at, 34), 120);
        QCOMPARE(rom.mid(f.at.ai, 3), QByteArray::fromHex("02") + rom.mid(f.at.ai + 3 * 33 + 1, 2));
        QCOMPARE(speechWord(rom, f.at, 1), f.at.trainerName);
        QCOMPARE(speechWord(rom, f.at, 2), word(f.rom, f.at.speech + 2)); // Bug Catcher keeps its string

        // Both moved tables lie in the unused space, clear of each other.
        const std::int32_t names = inBank(0x0E, word(rom, f.at.namePointers + 12));
        const std::int32_t layers = inBank(0x0E, word(rom, f.at.moveChoiceCode + 1));
        QVERIFY(names >= f.at.unusedBegin && layers >= f.at.unusedBegin);
        const std::int32_t namesSize = 392 + 7 - 6;
        const std::int32_t layersSize = (release == "Yellow" ? 117 : 121) + 1;
        QVERIFY(names + namesSize <= layers || layers + layersSize <= names);
        QCOMPARE(classesOf(image, f.release), classes);
        const TableCheck check = checkTrainerTable(image, f.release);
        QVERIFY2(check.table, check.problem.c_str());
        QCOMPARE(check.table->unusedLeft,
            checkTrainerTable(f.image, f.release).table->unusedLeft - namesSize - layersSize);

        // Outside the tables, their words and the unused space, nothing moved.
        QByteArray outside = rom;
        QByteArray before = f.rom;
        for (const QByteArray *side : { &outside, &before }) {
            QByteArray &bytes = const_cast<QByteArray &>(*side);
            for (const Area &area : classTableAreas(f.release, f.image))
                bytes.replace(area.begin, area.size(), QByteArray(area.size(), '\0'));
            bytes.replace(f.at.namePointers + 12, 2, QByteArray(2, '\0'));
            bytes.replace(f.at.moveChoiceCode + 1, 2, QByteArray(2, '\0'));
            bytes.replace(
                f.at.unusedBegin, 0x3C000 - f.at.unusedBegin, QByteArray(0x3C000 - f.at.unusedBegin, '\0'));
        }
        QVERIFY(outside == before);

        // Names that fit again go home; the unused space is free again.
        classes = classesOf(f.image, f.release);
        classes[33].name = nameOf("BOSS");
        RomImage shorter = image;
        writeClasses(shorter, classes, f.release);
        QCOMPARE(inBank(0x0E, word(bytesOf(shorter), f.at.namePointers + 12)), f.at.names);
        QCOMPARE(gameName(bytesOf(shorter), f.at, 34), classesrom::gameText("BOSS"));
        QCOMPARE(gameName(bytesOf(shorter), f.at, 47), classesrom::gameText("LANCE"));
    }

    // Parties laid out anew keep below the tables moved into the unused
    // space, which stay where they are and as they read.
    void partiesKeepOffMovedTables()
    {
        const Fixture f = build("Red");
        std::vector<ClassProperties> classes = classesOf(f.image, f.release);
        classes[33].name = nameOf("GYMLEADERXYZ");
        RomImage image = f.image;
        writeClasses(image, classes, f.release);
        const TableCheck check = checkTrainerTable(image, f.release);
        QVERIFY(check.table);
        // Lance's party grows by 200 bytes: far more than the record area has.
        std::vector<std::uint8_t> record = { 0x01 };
        for (int k = 0; k < 100; ++k)
            record.insert(record.end(), { 50, 0x99 });
        const LaidOut out = layOutParties(image, *check.table, { { 47, 0, record } }, f.release);
        QCOMPARE(classesOf(out.image, f.release), classes);
        QCOMPARE(out.table.of(47).area, PartyArea::Unused);
        const std::int32_t names = inBank(0x0E, word(bytesOf(out.image), f.at.namePointers + 12));
        QVERIFY(out.table.of(47).offset + out.table.of(47).length <= names);
    }

    // The battle screen's greeting in the ROM's font: each character's
    // glyph where it stands, a tile row between the lines.
    void gameFont()
    {
        const Fixture f = build("Red");
        QByteArray rom = f.rom;
        QCOMPARE(drawGameText(f.image, { { 0x80 } }).picture, std::nullopt);
        classesrom::layFont(rom, 0x11A80, 0x3686);
        const std::vector<NameBytes> lines = meetingLines(nameOf("BROCK"));
        QCOMPARE(decodeText(lines[0]), std::string("BROCK wants"));
        QCOMPARE(decodeText(lines[1]), std::string("to fight!"));
        const TextPicture drawn = drawGameText(fixture::imageOf(rom), lines);
        QVERIFY2(drawn.picture, drawn.problem.c_str());
        QCOMPARE(drawn.picture->width, 11 * 8);
        QCOMPARE(drawn.picture->height, 3 * 8);
        // B (0x81) is 1000 0001: ink at its first and last column; the space blank.
        const auto ink = [&](int x, int y) { return drawn.picture->at(x, y) == 3; };
        QVERIFY(ink(8, 0) && !ink(9, 0) && ink(15, 7));
        QVERIFY(!ink(5 * 8, 0) && !ink(5 * 8 + 7, 7));
        QVERIFY(!ink(0, 8) && ink(0, 16)); // the row between, then "t" (0xB3: 1011 0011)
    }

    // A hack whose AI routines lie elsewhere: its classes take the routines
    // its own entries lead to, never the release's addresses, which lead
    // into other code there.
    void hackRoutinesOnly()
    {
        Fixture f = build("Red");
        for (int id = 1; id <= 47; ++id) {
            const std::int32_t entry = f.at.ai + 3 * (id - 1);
            movesrom::putWord(f.rom, entry + 1, classesrom::word(f.rom, entry + 1) + 0x200);
        }
        const RomImage hack = fixture::imageOf(f.rom);
        std::vector<ClassProperties> classes = classesOf(hack, f.release);
        const ClassesRead read = readClasses(hack, f.release);
        QCOMPARE(read.aiRoutines.size(), std::size_t(19));
        QVERIFY(std::find(read.aiRoutines.begin(), read.aiRoutines.end(), 0x6614 + 0x200)
            != read.aiRoutines.end());
        classes[0].ai = classes[33].ai; // Brock's, where this ROM keeps it
        RomImage image = hack;
        writeClasses(image, classes, f.release);
        QCOMPARE(classesOf(image, f.release)[0].ai, classes[33].ai);
        classes[0].ai.address = 0x6614; // the release's BrockAI: other code here
        QVERIFY_THROWS_EXCEPTION(ERefusedEdit, writeClasses(image, classes, f.release));
    }

    void refusals_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("aiAddress"); // 0: as it is
        QTest::addColumn<int>("uses");
        QTest::addColumn<int>("multiplier");
        QTest::addColumn<QByteArray>("layers");
        QTest::addColumn<QString>("refused");
        QTest::newRow("Red/Blue's BrockAI in Yellow")
            << "Yellow" << 1 << 0x6614 << 2 << 15 << QByteArray() << "6614";
        QTest::newRow("Yellow's BrockAI in Red") << "Red" << 1 << 0x66AA << 2 << 15 << QByteArray() << "66AA";
        QTest::newRow("uses 256") << "Red" << 1 << 0x6614 << 256 << 15 << QByteArray() << "0 to 255";
        QTest::newRow("multiplier 10000")
            << "Red" << 34 << 0 << 5 << 10000 << QByteArray("\x01") << "0 to 9999";
        QTest::newRow("layer 5") << "Yellow" << 2 << 0 << 3 << 10 << QByteArray("\x01\x05") << "not 5";
        QTest::newRow("layer 0") << "Red" << 2 << 0 << 3 << 10 << QByteArray("\x00", 1) << "not 0";
    }

    // A value the game would misread is refused, and nothing is written.
    void refusals()
    {
        QFETCH(QString, release);
        QFETCH(int, classId);
        QFETCH(int, aiAddress);
        QFETCH(int, uses);
        QFETCH(int, multiplier);
        QFETCH(QByteArray, layers);
        QFETCH(QString, refused);
        const Fixture f = build(release);
        std::vector<ClassProperties> classes = classesOf(f.image, f.release);
        ClassProperties &changed = classes[std::size_t(classId - 1)];
        if (aiAddress)
            changed.ai.address = std::uint16_t(aiAddress);
        changed.ai.uses = uses;
        changed.multiplier = multiplier;
        changed.layers = Layers(layers.begin(), layers.end());
        RomImage image = f.image;
        try {
            writeClasses(image, classes, f.release);
            QFAIL("written");
        } catch (const ERefusedEdit &error) {
            QVERIFY2(QString::fromUtf8(error.what()).contains(refused), error.what());
        }
        QVERIFY(image.bytes() == f.image.bytes());
    }
};

QTEST_GUILESS_MAIN(TestClasses)
#include "tst_classes.moc"
