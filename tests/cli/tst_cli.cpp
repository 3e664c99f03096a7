// SPDX-License-Identifier: GPL-3.0-or-later

// corvelle-cli's commands run in this process on small synthetic ROMs.

#include "clitestsupport.h"
#include "command.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using clitest::Result;

namespace {

// The records are written at 0x400 into a ROM of 0x1000 bytes by default, and the INI offsets
// "$400" below point here.
constexpr std::int32_t at = 0x400; // where the tests' records begin

// This builds one INI section. The offset is passed as text so rows can write it the way the
// offsets file does, with a leading "$".
QByteArray ini(const char *name, int number, const char *offset)
{
    return QByteArray("[") + name + "]\nnumber=" + QByteArray::number(number) + "\noffset=" + offset + "\n";
}

} // namespace

class TestCli : public QObject {
    Q_OBJECT

private slots:
    // Every row writes its files into dir_, so a temporary directory that cannot be made stops the
    // whole test case first.
    void initTestCase() { QVERIFY(dir_.isValid()); }
    void dump_data();
    void dump();
    void indexesAsTheWindowListsThem();
    void dumpJson();
    void check_data();
    void check();
    void set_data();
    void set();
    void refusedSet_data();
    void refusedSet();
    void setKeepsABackup_data();
    void setKeepsABackup();
    void failedOperation_data();
    void failedOperation();
    void usage_data();
    void usage();
    void help_data();
    void help();
    void commandTable();

private:
    // The bytes are written under the shared temporary directory. Rows reuse names such as
    // "set.ini", so each call overwrites the previous row's file. A file that cannot be written is
    // fatal rather than a failed comparison.
    QString file(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir_.filePath(name);
        if (!clitest::writeFile(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

    // This lives as long as the test object. Files made in a _data function therefore still exist
    // when the matching test function runs.
    QTemporaryDir dir_;
};

// Each expected line is tab-separated: class, index in hex, record offset, kind (or the reason
// there is no party), level, members. dump() appends the location column itself.
void TestCli::dump_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<QByteArray>("offsets");
    QTest::addColumn<QList<QByteArray>>("lines");

    // The first record takes four bytes (a level, two species, a terminator), so the second starts
    // at $400 + 4 = $404. Its species id has no name and prints as Unknown with the id.
    QTest::newRow("simple, with an unknown id")
        << QByteArray("\x05\x99\x09\x00\x0A\x1F\x00", 7) << ini("C", 2, "$400")
        << QList<QByteArray> { "C\t00\t$400\tsimple\t5\tBulbasaur, Ivysaur",
               "C\t01\t$404\tsimple\t10\tUnknown ($1F)" };
    // A leading 0xFF marks a record with one level per member: the bytes that follow are level and
    // species pairs up to the terminator, and the level column shows "-".
    QTest::newRow("per-member") << QByteArray("\xFF\x09\x24\x08\xB1\x00", 6) << ini("C", 1, "$400")
                                << QList<QByteArray> {
                                       "C\t00\t$400\tper-member\t-\tPidgey Lv9, Squirtle Lv8"
                                   };
    // "\x05\x00" takes two bytes, so the lone terminator sits at $402 and counts as an empty
    // record. The seven-species record then starts at $403.
    QTest::newRow("no member, empty, more than six")
        << QByteArray("\x05\x00\x00\x07\x99\x99\x99\x99\x99\x99\x99\x00", 12) << ini("C", 3, "$400")
        << QList<QByteArray> { "C\t00\t$400\tsimple\t5\t(no member)",
               "C\t01\t$402\tsimple\t-\t(empty record)",
               "C\t02\t$403\tsimple\t7\t(7 members, more than six)" };
    // The filler holds no 0x00, so the record at $403 never ends. Trainers 01 to 03 are all lost
    // and are folded into one line with an index range.
    QTest::newRow("the ROM ends: one line for the lost trainers")
        << QByteArray("\x05\x99\x00", 3) << ini("C", 4, "$400")
        << QList<QByteArray> { "C\t00\t$400\tsimple\t5\tBulbasaur",
               "C\t01-03\t$403\tno party: the ROM ends before this record's terminator\t-\t-" };
    // $1000 equals the ROM's default size, so the offset is the first byte past its end, and both
    // trainers share one line.
    QTest::newRow("offset outside the ROM")
        << QByteArray() << ini("C", 2, "$1000")
        << QList<QByteArray> { "C\t00-01\t$1000\tno party: the class offset lies outside the ROM\t-\t-" };
    // A class whose number is 0 prints no line, even when it shares C's offset.
    QTest::newRow("a class of no trainers lists none")
        << QByteArray("\x05\x99\x00", 3) << ini("Unused", 0, "$400") + ini("C", 1, "$400")
        << QList<QByteArray> { "C\t00\t$400\tsimple\t5\tBulbasaur" };
}

void TestCli::dump()
{
    QFETCH(QByteArray, records);
    QFETCH(QByteArray, offsets);
    QFETCH(QList<QByteArray>, lines);

    // Only the records change. Everything else is the 0x1000-byte Red filler, which has no
    // terminator byte, so records past the given ones run off the end.
    const QString rom = file("dump.gb", clitest::redRom(at, records));
    const Result result = clitest::run({ "dump", rom, "--ini", file("dump.ini", offsets) });
    QCOMPARE(result.err, QByteArray());
    // No class here is one of the game's: none has a location.
    QList<QByteArray> withLocations;
    for (const QByteArray &line : lines)
        withLocations << line + "\t-";
    QCOMPARE(result.outLines(), withLocations);
    QCOMPARE(result.code, 0);
}

// 0x101 three-byte records check the index column and the offsets. Index 0x0A is at $400 + 10 × 3
// = $41E, 0xFF at $400 + 765 = $6FD, and 0x100 at $700, where the index grows to three hex digits.
void TestCli::indexesAsTheWindowListsThem()
{
    const QString rom = file("many.gb", clitest::redRom(at, QByteArray("\x05\x99\x00", 3).repeated(0x101)));
    const Result result = clitest::run({ "dump", rom, "--ini", file("many.ini", ini("C", 0x101, "$400")) });
    const auto lines = result.outLines();
    QCOMPARE(lines.size(), 0x101);
    QVERIFY(lines[0x00].startsWith("C\t00\t$400\t"));
    QVERIFY(lines[0x0A].startsWith("C\t0A\t$41E\t"));
    QVERIFY(lines[0xFF].startsWith("C\tFF\t$6FD\t"));
    QVERIFY(lines[0x100].startsWith("C\t100\t$700\t"));
}

// A simple record at $400 and a per-member one at $403 are followed by filler. The INI claims four
// trainers, so trainers 02 and 03 run off the ROM and become one entry, which makes three entries
// in all.
void TestCli::dumpJson()
{
    const QString rom = file("json.gb", clitest::redRom(at, QByteArray("\x05\x99\x00\xFF\x09\x24\x00", 7)));
    const Result result
        = clitest::run({ "dump", "--json", rom, "--ini", file("json.ini", ini("C", 4, "$400")) });
    QCOMPARE(result.code, 0);
    QJsonParseError error;
    const QJsonObject dump = QJsonDocument::fromJson(result.out, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(dump["rom"].toString(), rom);
    QCOMPARE(dump["game"].toString(), QStringLiteral("Pok\u00E9mon Red"));

    const QJsonArray trainers = dump["trainers"].toArray();
    QCOMPARE(trainers.size(), 3);
    const QJsonObject simple = trainers[0].toObject();
    QCOMPARE(simple["class"].toString(), QStringLiteral("C"));
    QCOMPARE(simple["index"].toString(), QStringLiteral("00"));
    QCOMPARE(simple["offset"].toString(), QStringLiteral("$400"));
    // The form export writes, with the record's offset.
    QCOMPARE(simple["kind"].toString(), QStringLiteral("simple"));
    QCOMPARE(simple["level"].toInt(), 5);
    QCOMPARE(simple["species"].toArray(), QJsonArray { "Bulbasaur" });

    const QJsonObject perMember = trainers[1].toObject();
    QCOMPARE(perMember["kind"].toString(), QStringLiteral("per-member"));
    // A per-member entry has a "levels" array with one value for each species and no single
    // "level".
    QVERIFY(!perMember.contains("level"));
    QCOMPARE(perMember["levels"].toArray(), QJsonArray { 9 });
    QCOMPARE(perMember["species"].toArray(), QJsonArray { "Pidgey" });

    const QJsonObject lost = trainers[2].toObject();
    // A lost entry has no kind. It carries a reason, and a lastIndex that closes the range its
    // index begins.
    QVERIFY(!lost.contains("kind"));
    QCOMPARE(lost["index"].toString(), QStringLiteral("02"));
    QCOMPARE(lost["lastIndex"].toString(), QStringLiteral("03"));
    QCOMPARE(lost["reason"].toString(), QStringLiteral("the ROM ends before this record's terminator"));
}

// The variant column is the byte written at 0x13C. The findings are the output lines other than
// "info: " lines and the final summary.
void TestCli::check_data()
{
    QTest::addColumn<QByteArray>("records");
    QTest::addColumn<char>("variant");
    QTest::addColumn<QByteArray>("offsets");
    QTest::addColumn<QList<QByteArray>>("findings");

    const QByteArray one("\x05\x99\x00", 3);
    // With variant 'B', one well-terminated record and one class, nothing is found, and the
    // summary starts with "OK:".
    QTest::newRow("correct") << one << 'B' << ini("C", 1, "$400") << QList<QByteArray> {};
    // The ROM is $1000 bytes, so $1000 is just outside it. Only D is reported; C is still checked
    // and found fine.
    QTest::newRow("offset outside the ROM")
        << one << 'R' << ini("C", 1, "$400") + ini("D", 1, "$1000")
        << QList<QByteArray> { "D: offset $1000 lies outside the ROM (size $1000)." };
    // Only the record at $400 ends before the ROM does. Trainer 01 at $403 runs into the filler,
    // and so the count of trainers inside the ROM is 1 of 3.
    QTest::newRow("trainers past the ROM's end")
        << one << 'R' << ini("C", 3, "$400")
        << QList<QByteArray> {
               "C: only 1 of its 3 trainers lies inside the ROM; trainer 01 runs past its end."
           };
    QTest::newRow("no member, empty, more than six")
        << QByteArray("\x05\x00\x00\x07\x99\x99\x99\x99\x99\x99\x99\x00", 12) << 'R' << ini("C", 3, "$400")
        << QList<QByteArray> { "C 00 at $400: a simple record with no member.",
               "C 01 at $402: an empty record, with no level and no member.",
               "C 02 at $403: a simple record with 7 members, more than six." };
    // The first record is only a marker and a terminator, at $400 and $401. The second, at $402,
    // is a marker, a level and then the terminator. The third, at $405, has seven level and
    // species pairs.
    QTest::newRow("per-member: no member, a level alone, more than six")
        << QByteArray("\xFF\x00\xFF\x09\x00\xFF", 6) + QByteArray("\x05\x99").repeated(7) + '\0' << 'R'
        << ini("C", 3, "$400")
        << QList<QByteArray> { "C 00 at $400: a per-member record with no member.",
               "C 01 at $402: a per-member record whose last level has no species after it.",
               "C 02 at $405: a per-member record with 7 members, more than six." };
    // Such a record ends its class early: where the class ends says no more.
    QTest::newRow("a record of no member before the next class")
        << QByteArray("\xFF\x00\x0C\x99\x0E\x99\x00", 7) + one << 'R'
        << ini("A", 1, "$400") + ini("B", 1, "$407")
        << QList<QByteArray> { "A 00 at $400: a per-member record with no member." };
    // The unknown ids are counted from 1 within their records: the simple record at $400 holds $1F
    // as its second member, and the per-member record at $404 holds $B8 as its first.
    QTest::newRow("unknown species, simple and per-member")
        << QByteArray("\x05\x99\x1F\x00\xFF\x09\xB8\x00", 8) << 'R' << ini("C", 2, "$400")
        << QList<QByteArray> { "C 00 at $400: member 2 has species id $1F, which no species has.",
               "C 01 at $404: member 1 has species id $B8, which no species has." };
    // Nothing is said of classes of a game the ROM is not.
    QTest::newRow("none of the games")
        << one << 'r' << ini("C", 1, "$400") + ini("D", 1, "$1000")
        << QList<QByteArray> { "The ROM is none of Pok\xC3\xA9mon Red, Pok\xC3\xA9mon Blue and "
                               "Pok\xC3\xA9mon Yellow: byte 0x13C "
                               "is $72." };
    // Back to back: the next class begins after this one, at most 256 bytes past its end.
    const QByteArray gap256 = one + QByteArray(256, '\xC9') + one;
    // A ends after its one three-byte record at $403. With 256 filler bytes, B begins at $503, and
    // a gap of $100 = 256 is still reported.
    QTest::newRow("a gap within reach")
        << gap256 << 'R' << ini("A", 1, "$400") + ini("B", 1, "$503")
        << QList<QByteArray> { "A: its 1 trainer ends at $403, 256 bytes before B begins at $503." };
    // One more filler byte puts B at $504, 257 bytes past A's end, and nothing is said.
    QTest::newRow("a gap beyond reach") << one + QByteArray(257, '\xC9') + one << 'R'
                                        << ini("A", 1, "$400") + ini("B", 1, "$504") << QList<QByteArray> {};
    // A's two records end at $406, but B is listed at $403, inside A. The overlap is 3 bytes.
    QTest::newRow("an overlap") << one + one << 'R' << ini("A", 2, "$400") + ini("B", 1, "$403")
                                << QList<QByteArray> {
                                       "A: its 2 trainers end at $406, 3 bytes after B begins at $403."
                                   };
    // The same layout with the sections swapped gives no finding, so the order of the sections in
    // the file does not trigger the gap check.
    QTest::newRow("listed out of the ROM's order")
        << one + one << 'R' << ini("B", 1, "$403") + ini("A", 1, "$400") << QList<QByteArray> {};
    // A class of no trainers whose offset falls between A and B does not count as the class that
    // follows A.
    QTest::newRow("classes of no trainers between")
        << one + one << 'R' << ini("A", 1, "$400") + ini("Unused", 0, "$401") + ini("B", 1, "$403")
        << QList<QByteArray> {};
}

// Exit code 1 means there were findings and 0 means none. The last output line is always a
// summary, whether findings were made or not.
void TestCli::check()
{
    QFETCH(QByteArray, records);
    QFETCH(char, variant);
    QFETCH(QByteArray, offsets);
    QFETCH(QList<QByteArray>, findings);

    QByteArray bytes = clitest::redRom(at, records);
    // The variant is set after redRom builds the filler, so this byte alone decides which game, if
    // any, the ROM is taken for.
    bytes[0x13C] = variant;
    const Result result
        = clitest::run({ "check", file("check.gb", bytes), "--ini", file("check.ini", offsets) });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.findings(), findings);
    QCOMPARE(result.code, findings.isEmpty() ? 0 : 1);
    // For a ROM that is none of the games, the only information line allowed is the one about the
    // global checksum.
    if (variant == 'r') {
        for (const QByteArray &line : result.outLines())
            QVERIFY2(
                !line.startsWith("info: ") || line.startsWith("info: the global checksum"), line.constData());
    }
    // The summary is "OK: " plus the game's name when nothing is found. Otherwise it gives the
    // count, in the singular for exactly one.
    const QByteArray summary = result.outLines().last();
    if (findings.isEmpty())
        QVERIFY2(summary.startsWith("OK: Pok\xC3\xA9mon "), summary.constData());
    else
        QCOMPARE(summary,
            QByteArray::number(findings.size()) + (findings.size() == 1 ? " finding." : " findings."));
}

// Bug Catcher 00: two members; 01: a level for each of two; 02: an unknown id.
static const QByteArray setRecords("\x05\x99\x09\x00\xFF\x09\x24\x08\xB1\x00\x0A\x1F\x00", 13);
// "Far" lies at $100004, far past the ROM's end, so selecting it yields no party.
static const QByteArray setOffsets = ini("Bug Catcher", 3, "$400") + ini("Far", 1, "$100004");

// Each row gives the arguments after the ROM and the bytes set must write at the given offset.
// Every other byte of the ROM must stay as it was.
void TestCli::set_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<std::int32_t>("offset");
    QTest::addColumn<QByteArray>("written");

    // Class and species names match whatever their case, and the space before RATTATA is ignored.
    // Only the level byte (12 = 0x0C) and the two species bytes at $400 change; the terminator
    // stays.
    QTest::newRow("names in any case") << QStringList { "bug catcher", "00", "--level", "12", "--species",
        " RATTATA,pidgey" } << at << QByteArray("\x0C\xA5\x24", 3);
    // The index "2" needs no leading zero and "--level=100" is accepted. The record at at + 10
    // ($40A) gets 100 = 0x64 and the new species id.
    QTest::newRow("an unknown id replaced") << QStringList { "Bug Catcher", "2", "--level=100",
        "--species=Mew" } << at + 10 << QByteArray("\x64\x15", 2);
    // The marker and the terminator stay: only levels and species change.
    QTest::newRow("a level for each member")
        << QStringList { "Bug Catcher", "01", "--levels", "12,14", "--species", "Geodude,Onix" } << at + 4
        << QByteArray("\xFF\x0C\xA9\x0E\x22\x00", 6);
    // For a per-member record, --level writes the same level (20 = 0x14) before each species, and
    // the marker and the terminator stay.
    QTest::newRow("one level for every member")
        << QStringList { "Bug Catcher", "01", "--level", "20", "--species", "Pidgey,squirtle" } << at + 4
        << QByteArray("\xFF\x14\x24\x14\xB1\x00", 6);
}

// The exact success line on stdout, an empty stderr and exit code 0 must come together with the
// file changed only at the row's offset.
void TestCli::set()
{
    QFETCH(QStringList, args);
    QFETCH(std::int32_t, offset);
    QFETCH(QByteArray, written);

    // gameRom adds the party code the game reads, so set accepts this ROM for writing. The plain
    // redRom is enough only for dump and check.
    const QByteArray before = clitest::gameRom(at, setRecords);
    const QString rom = file("set.gb", before);
    const Result result = clitest::run(
        QStringList { "set", rom } + args + QStringList { "--ini", file("set.ini", setOffsets) });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.out, QByteArray("Trainer Battle data saved successfully!\n"));
    QCOMPARE(result.code, 0);
    QByteArray expected = before;
    expected.replace(offset, written.size(), written);
    QCOMPARE(clitest::readFile(rom), expected);
}

// Rows whose message ends in a line break must match stderr exactly. The others give only the
// start of the text and must fill exactly one line.
void TestCli::refusedSet_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message"); // the start of it, for the core's own texts

    // A simple record's shared level of 0 is refused before anything is written.
    QTest::newRow("level 0") << QStringList { "Bug Catcher", "00", "--level", "0", "--species",
        "Pidgey,Pidgey" } << QByteArray("Bug Catcher 00: A level of 0 would end this party early");
    QTest::newRow("Missingno.") << QStringList {
        "Bug Catcher", "00", "--level", "5", "--species", "Pidgey,missingno."
    } << QByteArray("Bug Catcher 00: Missingno. as Pok\xC3\xA9mon 2 would end this party early");
    // A record with a shared level cannot take --levels, and the message names both ways out.
    QTest::newRow("--levels for a party that shares one level")
        << QStringList { "Bug Catcher", "00", "--levels", "5,5", "--species", "Pidgey,Pidgey" }
        << QByteArray(
               "This trainer's party shares one level: give it with --level N (or turn it into one with a "
               "level for each with --kind per-member). Nothing was written.\n");
    QTest::newRow("a member's level of 0") << QStringList {
        "Bug Catcher", "01", "--levels", "5,0", "--species", "Pidgey,Pidgey"
    } << QByteArray("Bug Catcher 01: A level of 0 for Pidgey (Pok\xC3\xA9mon 2) would end this party early");
    QTest::newRow("a member's level above 100")
        << QStringList { "Bug Catcher", "01", "--levels", "101,5", "--species", "Pidgey,Pidgey" }
        << QByteArray("Bug Catcher 01: A level of 101 for Pidgey (Pok\xC3\xA9mon 1) is not one from 1 to "
                      "100, so nothing was "
                      "written.\n");
    QTest::newRow("a member as Missingno.")
        << QStringList { "Bug Catcher", "01", "--level", "5", "--species", "Missingno.,Pidgey" }
        << QByteArray("Bug Catcher 01: Missingno. as Pok\xC3\xA9mon 1 would end this party early");
    // The species count must match the record's member count, here 2. The --levels form fails the
    // same way as --level.
    QTest::newRow("fewer species than members of a per-member party")
        << QStringList { "Bug Catcher", "01", "--levels", "5", "--species", "Pidgey" }
        << QByteArray(
               "Bug Catcher 01: This trainer's party has 2 Pok\xC3\xA9mon, but 1 was given, so nothing was "
               "written. Party sizes cannot change: the trainer table entry of Youngster (class 1) points "
               "outside the party data.\n");
    QTest::newRow("fewer species than members")
        << QStringList { "Bug Catcher", "00", "--level", "5", "--species", "Pidgey" }
        << QByteArray(
               "Bug Catcher 00: This trainer's party has 2 Pok\xC3\xA9mon, but 1 was given, so "
               "nothing was written. Party "
               "sizes cannot change: the trainer table entry of Youngster (class 1) points outside the "
               "party data.\n");
    QTest::newRow("more species than members")
        << QStringList { "Bug Catcher", "02", "--level", "5", "--species", "Pidgey,Mew" }
        << QByteArray(
               "Bug Catcher 02: This trainer's party has 1 Pok\xC3\xA9mon, but 2 were given, so "
               "nothing was written. Party "
               "sizes cannot change: the trainer table entry of Youngster (class 1) points outside the "
               "party data.\n");
    // Far's offset lies outside the ROM, so the general no-party message is given without a class
    // prefix.
    QTest::newRow("no party") << QStringList { "Far", "00", "--level", "5", "--species",
        "Pidgey" } << QByteArray("No party was found at this trainer index, so nothing was written.\n");
    // The INI gives Bug Catcher three trainers, 00 to 02, so 03 is out of range.
    QTest::newRow("index past the class's trainers")
        << QStringList { "Bug Catcher", "03", "--level", "5", "--species", "Pidgey" }
        << QByteArray("Bug Catcher has trainers 00 to 02: there is no trainer 03.\nNothing was written.\n");
    // Class names match whatever their case, but no class named Lass exists in setOffsets.
    QTest::newRow("no such class") << QStringList {
        "Lass", "00", "--level", "5", "--species", "Pidgey"
    } << QByteArray("There is no trainer class \"Lass\" in the offsets file.\nNothing was written.\n");
}

// Every refusal must leave the file byte for byte as it was, print nothing on stdout and exit with
// 1.
void TestCli::refusedSet()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);

    const QByteArray before = clitest::gameRom(at, setRecords);
    const QString rom = file("refused.gb", before);
    const Result result = clitest::run(
        QStringList { "set", rom } + args + QStringList { "--ini", file("set.ini", setOffsets) });
    // A message ending in a line break is the whole of what is said.
    if (message.endsWith('\n'))
        QCOMPARE(result.err, message);
    else
        QVERIFY2(result.err.startsWith(message) && result.err.count('\n') == 1, result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.code, 1);
    QCOMPARE(clitest::readFile(rom), before);
}

// The first set keeps the untouched ROM beside it, unless told not to; a
// backup that cannot be written (a folder in its place) saves nothing.
void TestCli::setKeepsABackup_data()
{
    // "" means nothing is in place, "file" means an older backup exists, and "folder" means a
    // directory takes the backup's name.
    QTest::addColumn<QString>("place"); // what stands where the backup goes
    QTest::addColumn<bool>("noBackup");
    QTest::addColumn<int>("code");
    QTest::newRow("nothing") << "" << false << 0;
    QTest::newRow("nothing, --no-backup") << "" << true << 0;
    QTest::newRow("an older backup") << "file" << false << 0;
    QTest::newRow("a folder") << "folder" << false << 1;
}

// Each row uses its own temporary directory so a ".bak" file or folder from one row cannot affect
// the next.
void TestCli::setKeepsABackup()
{
    QFETCH(QString, place);
    QFETCH(bool, noBackup);
    QFETCH(int, code);
    QTemporaryDir own;
    const QByteArray before = clitest::gameRom(at, setRecords);
    const QString rom = own.filePath("backup.gb");
    const QString backup = rom + ".bak";
    QVERIFY(clitest::writeFile(rom, before));
    if (place == "file")
        QVERIFY(clitest::writeFile(backup, "older"));
    if (place == "folder")
        QVERIFY(QDir().mkdir(backup));
    QStringList args { "set", rom, "Bug Catcher", "00", "--level", "12", "--species", "Mew,Mew", "--ini",
        file("set.ini", setOffsets) };
    if (noBackup)
        args << "--no-backup";
    const Result result = clitest::run(args);
    QCOMPARE(result.code, code);
    // The ROM must be unchanged exactly when set fails, that is, only in the folder row.
    QCOMPARE(clitest::readFile(rom) == before, code != 0);
    if (place == "folder") {
        QCOMPARE(result.err,
            "The untouched ROM could not be kept as a backup in \"" + backup.toUtf8()
                + "\", so nothing was saved.\nA folder has its name.\n");
        return;
    }
    // A backup exists unless --no-backup was given. An existing one is kept as it was, not
    // replaced with this ROM.
    QCOMPARE(QFileInfo::exists(backup), !noBackup);
    if (!noBackup)
        QCOMPARE(clitest::readFile(backup), place == "file" ? QByteArray("older") : before);
}

// The files are written here, in dir_, which outlives this function, so the paths still name real
// files when failedOperation runs the row.
void TestCli::failedOperation_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");

    const QString red = file("red.gb", clitest::redRom(at, QByteArray("\x05\x99\x00", 3)));
    QByteArray other = clitest::redRom();
    // Writing 'X' at 0x13C makes the ROM none of the games, so both dump and set give the same
    // invalid-ROM message.
    other[0x13C] = 'X';
    const QString unknown = file("other.gb", other);
    const QString good = file("good.ini", ini("C", 1, "$400"));
    const QString bad = file("bad.ini", "[C]\nnumber=1x\noffset=$400\n");
    // This path is never created. It stands for a missing ROM in one row and a missing offsets
    // file in another.
    const QString none = dir_.filePath("none");
    const QByteArray invalid("Invalid ROM.\nPlease select a Pok\xC3\xA9mon Red, Blue or Yellow ROM.\n");

    QTest::newRow("no ROM file") << QStringList { "dump", none, "--ini",
        good } << QByteArray("Unable to open file \"" + none.toUtf8() + "\".\nNo such file or directory.\n");
    QTest::newRow("dump: neither Red nor Blue") << QStringList { "dump", unknown, "--ini", good } << invalid;
    QTest::newRow("set: neither Red nor Blue") << QStringList { "set", unknown, "C", "00", "--level", "5",
        "--species", "Mew", "--ini", good } << invalid;
    QTest::newRow("no offsets file") << QStringList {
        "check", red, "--ini", none
    } << QByteArray("Configuration file, " + none.toUtf8() + ", not found.\nPlease re-download from ");
    QTest::newRow("a value that is no integer") << QStringList { "dump", red, "--ini",
        bad } << QByteArray(bad.toUtf8() + ", line 2, [C] number: \"1x\" is an invalid integer.\n");
}

// Only the start of stderr is checked, because some messages go on past the given text. A failed
// operation always has an empty stdout and exit code 1.
void TestCli::failedOperation()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);

    const Result result = clitest::run(args);
    QVERIFY2(result.err.startsWith(message), result.err.constData());
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.code, 1);
}

// The ROM paths here are never created. Each row must be refused while its arguments are read,
// before any file is opened. Each message ends with the general help hint or the command's own.
void TestCli::usage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("message");

    const QByteArray general("\nTry 'corvelle-cli --help'.\n");
    const QByteArray dump("\nTry 'corvelle-cli dump --help'.\n");
    const QByteArray set("\nTry 'corvelle-cli set --help'.\n");
    const QStringList setArgs { "set", "r.gb", "C", "00", "--level", "5" };

    QTest::newRow("no command") << QStringList {} << "no command given" + general;
    QTest::newRow("unknown command") << QStringList { "frob", "r.gb" }
                                     << "unknown command \"frob\"" + general;
    QTest::newRow("unknown option") << QStringList { "dump", "r.gb", "--verbose" }
                                    << "unknown option \"--verbose\"" + dump;
    QTest::newRow("option without its value")
        << QStringList { "dump", "r.gb", "--ini" } << "--ini needs a value" + dump;
    // An option known to another command is named as one this command does not take, and the hint
    // points to check's own help.
    QTest::newRow("another command's option") << QStringList { "check", "r.gb",
        "--json" } << QByteArray("check takes no --json\nTry 'corvelle-cli check --help'.\n");
    QTest::newRow("no ROM") << QStringList { "dump", "--json" } << "dump needs one ROM" + dump;
    QTest::newRow("an operand too many")
        << QStringList { "dump", "a.gb", "b.gb" } << "unexpected operand \"b.gb\"" + dump;
    QTest::newRow("set without its index") << QStringList { "set", "r.gb", "C", "--level", "5", "--species",
        "Mew" } << "set needs ROM, CLASS and INDEX" + set;
    QTest::newRow("set without species")
        << setArgs << "set needs --species NAME[,NAME...] or --move MEMBER:SLOT=MOVE" + set;
    QTest::newRow("set without a level") << QStringList { "set", "r.gb", "C", "00", "--species", "Mew" }
                                         << "set needs --level N or --levels N[,N...]" + set;
    QTest::newRow("--level and --levels") << setArgs + QStringList { "--levels", "5", "--species", "Mew" }
                                          << "set takes --level or --levels, not both" + set;
    QTest::newRow("--levels not numbers")
        << QStringList { "set", "r.gb", "C", "00", "--levels", "5,x", "--species", "Mew,Mew" }
        << "--levels needs whole numbers separated by commas, one for each species" + set;
    QTest::newRow("--levels for another count of species") << QStringList { "set", "r.gb", "C", "00",
        "--levels", "5,6,7", "--species", "Mew,Mew" } << "--levels gives 3 levels for 2 species" + set;
    QTest::newRow("level above 100") << QStringList { "set", "r.gb", "C", "00", "--level", "101", "--species",
        "Mew" } << "--level must be a whole number from 1 to 100" + set;
    QTest::newRow("level not a number") << QStringList { "set", "r.gb", "C", "00", "--level", "$10",
        "--species", "Mew" } << "--level must be a whole number from 1 to 100" + set;
    // The index is read as hex. "0G" is refused with an example of the form the window lists.
    QTest::newRow("index not hex") << QStringList { "set", "r.gb", "C", "0G", "--level", "5", "--species",
        "Mew" } << "INDEX must be a trainer index in hex, as the window lists it (00, 0A, 100)" + set;
    QTest::newRow("unknown species") << setArgs + QStringList { "--species", "Mew,Pikachoo" }
                                     << "unknown species \"Pikachoo\"" + set;
    QTest::newRow("an empty species name") << setArgs + QStringList { "--species", "Mew,,Mew" }
                                           << "--species needs a name between each pair of commas" + set;
    QTest::newRow("seven species") << setArgs + QStringList { "--species", "Mew,Mew,Mew,Mew,Mew,Mew,Mew" }
                                   << "--species names at most six species" + set;
}

// Usage errors exit with 2, apart from the 1 of failed operations. The message is prefixed with
// the program's name, and nothing goes to stdout.
void TestCli::usage()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, message);

    const Result result = clitest::run(args);
    QCOMPARE(result.err, "corvelle-cli: " + message);
    QCOMPARE(result.out, QByteArray());
    QCOMPARE(result.code, 2);
}

// Help wins over missing operands: "set --help r.gb" still prints set's usage, and "-h" works like
// "--help".
void TestCli::help_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("usage");

    QTest::newRow("general") << QStringList { "--help" }
                             << QByteArray("Usage: corvelle-cli [--ini FILE] COMMAND");
    QTest::newRow("dump") << QStringList { "dump", "--help" } << QByteArray("Usage: corvelle-cli dump ROM");
    QTest::newRow("check") << QStringList { "check", "-h" } << QByteArray("Usage: corvelle-cli check ROM");
    QTest::newRow("set, with operands missing")
        << QStringList { "set", "--help", "r.gb" } << QByteArray("Usage: corvelle-cli set ROM CLASS INDEX");
}

// Help goes to stdout with exit code 0 and an empty stderr.
void TestCli::help()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, usage);

    const Result result = clitest::run(args);
    QVERIFY2(result.out.startsWith(usage), result.out.constData());
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.code, 0);
}

// Each row of the command table is whole: its help is its own, it runs,
// every option its rules name is one of its own, and an option is a flag
// or takes a value in every command alike (the parser's first pass knows
// each name once).
void TestCli::commandTable()
{
    // Each option name is mapped to whether it takes a value. The first command to list a name
    // fixes this, and every later command must agree.
    std::map<std::string, bool> takesValue;
    for (const corvelle::cli::Command &command : corvelle::cli::commands()) {
        const std::string name = command.name;
        QVERIFY2(command.run, name.c_str());
        QVERIFY2(command.help && std::string(command.help).starts_with("Usage: corvelle-cli " + name + " "),
            name.c_str());
        QVERIFY2(command.helpLines.size() > 0, name.c_str());
        // The options named by the command's rules are gathered from three lists: standIns,
        // required and every choice. Each must be in the command's own options.
        std::vector<const char *> named(command.standIns.begin(), command.standIns.end());
        named.insert(named.end(), command.required.begin(), command.required.end());
        for (const corvelle::cli::OptionChoice &choice : command.choices)
            named.insert(named.end(), choice.options.begin(), choice.options.end());
        for (const char *option : named)
            QVERIFY2(command.option(option), (name + " --" + option).c_str());
        for (const corvelle::cli::OptionSpec &option : command.options) {
            // emplace leaves an existing entry as it is. When added is false, the stored flag must
            // match this command's flag.
            const auto [known, added] = takesValue.emplace(option.name, option.valueName != nullptr);
            QVERIFY2(
                added || known->second == (option.valueName != nullptr), (name + " " + option.name).c_str());
        }
        // findCommand must return the very row of the table, compared by address, not an equal
        // copy.
        QCOMPARE(corvelle::cli::findCommand(QString::fromStdString(name)), &command);
    }
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
