// SPDX-License-Identifier: GPL-3.0-or-later

// The CLI on an image laid out as the real game lays out its parties, with
// the shipped offsets.ini.

#include "clitestsupport.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using clitest::Result;

namespace {

// Formats an offset as the CLI prints it, with "$" and upper-case hex without padding, so 0x39DCE
// becomes "$39DCE".
QString hex(std::int32_t value)
{
    return QStringLiteral("$%1").arg(value, 0, 16).toUpper();
}

// The offsets file shipped in the source tree, which check and dump are expected to pass with as
// it stands.
QByteArray shippedOffsets()
{
    return clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"));
}

// A linear search over the fixture's records by class name and index. A missing record aborts the
// run with qFatal, so callers always get a real record.
const gamefacts::Record &recordOf(const gamefacts::Rom &rom, const QString &className, int index)
{
    for (const auto &record : rom.records) {
        if (record.className == className && record.index == index)
            return record;
    }
    qFatal("no record %s %d", qPrintable(className), index);
}

// The location the shipped table gives a trainer, read here on its own.
QByteArray locationOf(const QString &className, int index, const QString &facts)
{
    const QList<QByteArray> lines
        = clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/resources/data/") + facts).split('\n');
    // The key is the class, a tab and the index as two upper-case hex digits; for example,
    // Youngster 12 gives "Youngster\t0C". The first line starting with the key and a tab yields
    // the rest of that line, trimmed, and no match yields "-".
    const QByteArray key
        = className.toUtf8() + '\t' + QByteArray::number(index, 16).toUpper().rightJustified(2, '0');
    for (const QByteArray &line : lines) {
        if (line.startsWith(key + '\t'))
            return line.mid(key.size() + 1).trimmed();
    }
    return "-";
}

// The line dump should print for a record, built from what the fixture put there.
QByteArray expectedLine(const gamefacts::Record &record, const QString &facts)
{
    QStringList members;
    for (qsizetype m = 0; m < record.ids.size(); ++m) {
        QString member = QString::fromStdString(corvelle::species::labelOf(record.ids[m]));
        if (record.perMember)
            member += QStringLiteral(" Lv%1").arg(record.levels[m]);
        members.append(member);
    }
    // The fields come in dump's order: class, two-digit index, offset, kind, then a shared level
    // for simple records or "-", then members and location. A per-member record adds " LvN" to
    // each member instead.
    const QStringList fields = {
        record.className,
        QStringLiteral("%1").arg(record.index, 2, 16, QLatin1Char('0')).toUpper(),
        hex(record.offset),
        record.perMember ? QStringLiteral("per-member") : QStringLiteral("simple"),
        record.perMember ? QStringLiteral("-") : QString::number(record.levels[0]),
        members.join(QStringLiteral(", ")),
        QString::fromUtf8(locationOf(record.className, record.index, facts)),
    };
    return fields.join(QLatin1Char('\t')).toUtf8();
}

} // namespace

// One Red image and the shipped offsets are made once in initTestCase and shared by every test.
// Tests that edit write their own copies under other names in dir_, so rom_ and red.gb stay
// unedited.
class TestCliGameFacts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void releases_data();
    void checkPassesTheShippedFile_data() { releases_data(); }
    void checkPassesTheShippedFile();
    void dumpShowsEveryTrainer_data() { releases_data(); }
    void dumpShowsEveryTrainer();
    void checkFindsAWrongFile_data();
    void checkFindsAWrongFile();
    void anEditKeepsTheChecksumAsItWas_data();
    void anEditKeepsTheChecksumAsItWas();
    void everyPerMemberPartyIsEditable();
    void sizesAndKindsChange();

private:
    QTemporaryDir dir_;
    // The records and bytes of the Red image, from which the expected values below are computed.
    gamefacts::Rom rom_;
    QString romPath_;
    QString iniPath_;
};

void TestCliGameFacts::initTestCase()
{
    QVERIFY(dir_.isValid());
    rom_ = gamefacts::build();
    romPath_ = dir_.filePath(QStringLiteral("red.gb"));
    iniPath_ = dir_.filePath(QStringLiteral("offsets.ini"));
    QVERIFY(clitest::writeFile(romPath_, rom_.bytes));
    QVERIFY(clitest::writeFile(iniPath_, shippedOffsets()));
    // Each release's ROM finds its own offsets file in the working folder.
    QVERIFY(clitest::writeFile(
        dir_.filePath(QStringLiteral("yellow.gb")), gamefacts::build(gamefacts::yellow).bytes));
    QVERIFY(clitest::writeFile(dir_.filePath(QStringLiteral("offsets-yellow.ini")),
        clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets-yellow.ini"))));
    // Tests that name only "red.gb" or "yellow.gb" and pass no --ini rely on this working folder
    // to find both the image and its offsets file.
    QVERIFY(QDir::setCurrent(dir_.path()));
}

void TestCliGameFacts::releases_data()
{
    // game indexes gamefacts::games, with 0 for Red and 1 for Yellow, matching the rom column.
    QTest::addColumn<int>("game");
    QTest::addColumn<QString>("rom");
    QTest::addColumn<QString>("facts"); // the locations shipped for it
    QTest::addColumn<QByteArray>("summary");
    QTest::newRow("Red")
        << 0 << "red.gb"
        << "red-blue-en-trainer-locations.tsv"
        << QByteArray("OK: Pok\xC3\xA9mon Red, 45 classes, 391 trainers (353 simple, 38 per-member).");
    QTest::newRow("Yellow")
        << 1 << "yellow.gb"
        << "yellow-en-trainer-locations.tsv"
        << QByteArray("OK: Pok\xC3\xA9mon Yellow, 45 classes, 396 trainers (364 simple, 32 per-member).");
}

void TestCliGameFacts::checkPassesTheShippedFile()
{
    QFETCH(QString, rom);
    QFETCH(QByteArray, summary);
    // There is no --ini here, so the CLI finds the offsets file in the working folder set by
    // initTestCase.
    const Result result = clitest::run({ "check", rom });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.findings(), QList<QByteArray>());
    QCOMPARE(result.code, 0);
    const auto lines = result.outLines();
    QCOMPARE(lines.last(), summary);
    // Brock's single record has a level per member, and this is reported as information, not as a
    // finding.
    QVERIFY(lines.contains("info: Brock: 1 of 1 record has a level per member."));
}

void TestCliGameFacts::dumpShowsEveryTrainer()
{
    QFETCH(int, game);
    QFETCH(QString, rom);
    QFETCH(QString, facts);
    // The image is built again for the row's release, so Yellow's expected lines come from
    // Yellow's records rather than from rom_.
    const gamefacts::Rom built = gamefacts::build(gamefacts::games[game]);
    const Result result = clitest::run({ "dump", rom });
    QCOMPARE(result.code, 0);
    QCOMPARE(result.err, QByteArray());
    QList<QByteArray> expected;
    for (const auto &record : built.records)
        expected.append(expectedLine(record, facts));
    // Every record, in the fixture's order, must print exactly the line that expectedLine
    // rebuilds, location included.
    QCOMPARE(result.outLines(), expected);
    // Yellow stops after checking the Jessie & James party; the JSON and Rival 1 checks below run
    // on the Red image only.
    if (game == 1) {
        QVERIFY(result.out.contains("Rocket\t29\t"));
        QVERIFY(result.out.contains("\tMt. Moon B2F (Jessie & James)\n"));
        return;
    }
    // With --json, one line must hold both Brock's class and his location.
    const QList<QByteArray> json = clitest::run({ "dump", romPath_, "--json", "--ini", iniPath_ }).outLines();
    QVERIFY(std::any_of(json.begin(), json.end(), [](const QByteArray &line) {
        return line.contains("\"class\":\"Brock\"") && line.contains("\"location\":\"Pewter Gym\"");
    }));
    // Rival 1 changes format within the class.
    QVERIFY(!recordOf(rom_, "Rival 1", 2).perMember);
    QVERIFY(recordOf(rom_, "Rival 1", 3).perMember);
}

void TestCliGameFacts::checkFindsAWrongFile_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<QByteArray>>("findings");

    const QByteArray shipped = shippedOffsets();
    // Replaces every occurrence of from in a copy of the shipped file. qFatal stops the run if
    // from is absent, so a changed offsets.ini cannot turn a row into an accidental pass.
    auto edited = [&](const char *from, const char *to) {
        QByteArray ini = shipped;
        if (!ini.contains(from))
            qFatal("the shipped offsets.ini holds no \"%s\"", from);
        return ini.replace(from, to);
    };
    const auto &youngster12 = recordOf(rom_, "Youngster", 12);
    // This is where Bug Catcher begins, as the messages state it; bugCatcher0End is where his
    // record 0 ends, which is where record 1 starts.
    const std::int32_t youngsterEnd = 0x39DCE;
    const std::int32_t bugCatcher0End = recordOf(rom_, "Bug Catcher", 1).offset;

    // Youngster records 0 to 12 make 13 trainers. With number=12 the walk stops where record 12
    // begins, and the gap is 0x39DCE minus that offset.
    QTest::newRow("number one short")
        << edited("[Youngster]\nnumber=13", "[Youngster]\nnumber=12") << 1
        << QList<QByteArray> { QStringLiteral(
               "Youngster: its 12 trainers end at %1, %2 bytes before Bug Catcher "
               "begins at $39DCE.")
                                   .arg(hex(youngster12.offset))
                                   .arg(youngsterEnd - youngster12.offset)
                                   .toUtf8() };
    // With number=14 the walk reads Bug Catcher's record 0 as a fourteenth Youngster and stops at
    // its end, bugCatcher0End minus 0x39DCE bytes past Bug Catcher's start.
    QTest::newRow("number one too many")
        << edited("[Youngster]\nnumber=13", "[Youngster]\nnumber=14") << 1
        << QList<QByteArray> { QStringLiteral(
               "Youngster: its 14 trainers end at %1, %2 bytes after Bug Catcher "
               "begins at $39DCE.")
                                   .arg(hex(bugCatcher0End))
                                   .arg(bugCatcher0End - youngsterEnd)
                                   .toUtf8() };
    // The walk runs on past the records, through the code, to the first
    // 0x00 after them (in the learnset pointers here), which ends the
    // "record".
    QTest::newRow("last class runs into the code")
        << edited("[Lance]\nnumber=1", "[Lance]\nnumber=2") << 1
        << QList<QByteArray> {
               QStringLiteral("Lance 01 at %1: a simple record with %2 members, more than six.")
                   .arg(hex(gamefacts::blockEnd))
                   .arg(rom_.bytes.indexOf('\0', gamefacts::blockEnd) - gamefacts::blockEnd - 1)
                   .toUtf8()
           };
    // Brock's entry in the game's table says where he begins: the file's
    // offset is explained, not taken.
    QTest::newRow("offset one byte late")
        << edited("offset=$3A3B5", "offset=$3A3B6") << 0 << QList<QByteArray> {};
    // The row above passes because its "class=34" line lets check take Brock's start from the
    // game's table. Removing that line too leaves $3A3B6 as the only source, so the byte before it
    // counts as a gap after Bruno, the class before Brock.
    QTest::newRow("offset one byte late, no table entry named")
        << edited("offset=$3A3B5\nclass=34", "offset=$3A3B6") << 1
        << QList<QByteArray> { "Bruno: its 1 trainer ends at $3A3B5, 1 byte before Brock begins at $3A3B6." };
    // A class with number=0, inserted before Fisherman, is accepted with no findings.
    QTest::newRow("classes without parties listed")
        << edited("[Fisherman]", "[Juggler (unused)]\nnumber=0\noffset=$3A013\n\n[Fisherman]") << 0
        << QList<QByteArray> {};
}

void TestCliGameFacts::checkFindsAWrongFile()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, code);
    QFETCH(QList<QByteArray>, findings);

    const QString path = dir_.filePath(QStringLiteral("edited.ini"));
    QVERIFY(clitest::writeFile(path, ini));
    const Result result = clitest::run({ "check", romPath_, "--ini", path });
    QCOMPARE(result.findings(), findings);
    QCOMPARE(result.code, code);
    // Only the one-byte-late row also checks the information line that explains which offset was
    // used.
    if (QByteArray(QTest::currentDataTag()) == "offset one byte late")
        QVERIFY(
            result.outLines().contains("info: Brock: offsets.ini gives offset $3A3B6, trainer table entry 34 "
                                       "gives $3A3B5, which is used."));
}

// The header's global checksum stays as right as it was: one that matched
// matches after an edit; one already wrong is left as it is, and check tells.
void TestCliGameFacts::anEditKeepsTheChecksumAsItWas_data()
{
    QTest::addColumn<bool>("right");
    QTest::newRow("right before") << true;
    QTest::newRow("wrong before") << false;
}

void TestCliGameFacts::anEditKeepsTheChecksumAsItWas()
{
    QFETCH(bool, right);
    const QString path = dir_.filePath(QStringLiteral("edited.gb"));
    QByteArray bytes = rom_.bytes;
    // Raises the byte at 0x14F by one, so the stored checksum no longer matches the image.
    if (!right)
        bytes[0x14F] = char(bytes[0x14F] + 1);
    // Both rows write the same path, so any file left by the other row is removed first.
    QFile::remove(path);
    QVERIFY(clitest::writeFile(path, bytes));
    // Passes as many "Mew" as Rival 1 02 has members, joined by commas (chopped drops the last
    // one), so the party keeps its size; three members give "Mew,Mew,Mew".
    const Result set = clitest::run({ "set", path, "Rival 1", "02", "--level", "7", "--species",
        QStringLiteral("Mew,").repeated(recordOf(rom_, "Rival 1", 2).ids.size()).chopped(1), "--ini",
        iniPath_ });
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.code, 0);

    const QByteArray after = clitest::readFile(path);
    QByteArray fixed = after;
    gamefacts::fixChecksum(fixed);
    // The checksum in after matches a recomputed one exactly when it matched before the edit; a
    // wrong one must come out unchanged.
    QCOMPARE(after.mid(0x14E, 2) == fixed.mid(0x14E, 2), right);
    if (!right)
        QCOMPARE(after.mid(0x14E, 2), bytes.mid(0x14E, 2));
    const Result result = clitest::run({ "check", path, "--ini", iniPath_ });
    QCOMPARE(result.code, 0);
    QCOMPARE(result.findings(), QList<QByteArray>());
    const auto lines = result.outLines();
    QCOMPARE(std::any_of(lines.begin(), lines.end(),
                 [](const QByteArray &line) {
                     // Check reports a wrong checksum only as information, so the exit code and
                     // findings stay clean in both rows, and the line appears only in the wrong
                     // row.
                     return line.startsWith("info: the global checksum at 0x14E-0x14F reads $");
                 }),
        !right);
}

// Each of the 38 parties with a level for each member, set from the command
// line, dumps back exactly as set; the file differs only in their bytes and
// the checksum, kept right.
void TestCliGameFacts::everyPerMemberPartyIsEditable()
{
    const QString path = dir_.filePath(QStringLiteral("permember.gb"));
    QVERIFY(clitest::writeFile(path, rom_.bytes));
    // expected is the original image, patched by hand at the same bytes the CLI should write.
    QByteArray expected = rom_.bytes;
    QList<QByteArray> lines;
    int edited = 0;
    // Records stay in fixture order, and edited counts the per-member parties so far, so the
    // values differ from one party to the next.
    for (const auto &record : rom_.records) {
        gamefacts::Record changed = record;
        if (record.perMember) {
            QStringList levels;
            QStringList names;
            for (qsizetype m = 0; m < record.ids.size(); ++m) {
                // For example, party 4 (edited = 4), member 1, gets level 100 - 1 - 4 = 95 and
                // species number 151 - 1 - 4 = 146, given to the CLI by name and stored as its id.
                changed.levels[m] = 100 - int(m) - edited % 40;
                changed.ids[m] = corvelle::species::idOf(151 - int(m) - edited % 100);
                levels << QString::number(changed.levels[m]);
                names << QString::fromLatin1(corvelle::species::nameOf(151 - int(m) - edited % 100).data());
                // A per-member record stores the level and then the species for member m, at
                // offset + 1 + 2m and offset + 2 + 2m.
                expected[record.offset + 1 + 2 * m] = char(changed.levels[m]);
                expected[record.offset + 2 + 2 * m] = char(changed.ids[m]);
            }
            // The index is passed in unpadded hex, as QString::number(index, 16) gives it.
            const Result set
                = clitest::run({ "set", path, record.className, QString::number(record.index, 16), "--levels",
                    levels.join(','), "--species", names.join(','), "--ini", iniPath_ });
            QVERIFY2(set.code == 0, set.err.constData());
            ++edited;
        }
        // Every record gets a line, changed or not, since dump prints them all.
        lines.append(expectedLine(changed, "red-blue-en-trainer-locations.tsv"));
    }
    // 38 matches the per-member count in Red's check summary.
    QCOMPARE(edited, 38);
    gamefacts::fixChecksum(expected);
    // Once its checksum is recomputed, the whole file must equal the hand-patched image, so no
    // other byte moved.
    QCOMPARE(clitest::readFile(path), expected);
    QCOMPARE(clitest::run({ "dump", path, "--ini", iniPath_ }).outLines(), lines);
}

// With the game's table, set grows, shrinks and changes the kind of a party;
// afterwards every trainer dumps as before but for those (offsets aside), and
// check explains, as information, what moved.
void TestCliGameFacts::sizesAndKindsChange()
{
    const QString path = dir_.filePath(QStringLiteral("sizes.gb"));
    QVERIFY(clitest::writeFile(path, rom_.bytes));
    // Each set runs with the shipped offsets and must succeed; none passes --no-backup, so a .bak
    // is kept.
    const auto set = [&](QStringList args) {
        const Result result
            = clitest::run(QStringList { "set", path } + args + QStringList { "--ini", iniPath_ });
        QVERIFY2(result.code == 0, result.err.constData());
    };
    set({ "Youngster", "00", "--level", "9", "--species", "Pidgey,Pidgey,Pidgey,Pidgey,Pidgey,Pidgey" });
    set({ "Lance", "00", "--levels", "60", "--species", "Dragonite" });
    set({ "Lass", "03", "--kind", "per-member", "--levels", "10,11", "--species", "Oddish,Gloom" });
    set({ "Rival 1", "04", "--kind", "simple", "--level", "30", "--species", "Mew" });

    // The four sets give Youngster 00 six members, Lance 00 one member at level 60, Lass 03 a
    // per-member party and Rival 1 04 a simple one; the loop below writes those parties into the
    // expected records.
    QList<gamefacts::Record> expected = rom_.records;
    for (auto &record : expected) {
        // Joins the class name and decimal index with no separator, so "Rival 14" is Rival 1,
        // record 4.
        const QString key = record.className + QString::number(record.index);
        // Replacements take offset 0, since offsets move and are dropped before comparing; species
        // are given as the ids the CLI should store.
        if (key == "Youngster0")
            record = { record.className, 0, 0, false, { 9 }, QList<std::uint8_t>(6, 0x24) };
        else if (key == "Lance0")
            record = { record.className, 0, 0, true, { 60 }, { 0x42 } };
        else if (key == "Lass3")
            record = { record.className, 3, 0, true, { 10, 11 }, { 0xB9, 0xBA } };
        else if (key == "Rival 14")
            record = { record.className, 4, 0, false, { 30 }, { 0x15 } };
    }
    // Offsets aside, the dump is the parties asked for.
    const auto withoutOffsets = [](QList<QByteArray> lines) {
        for (QByteArray &line : lines) {
            QList<QByteArray> fields = line.split('\t');
            // Field 2 is the offset.
            fields.removeAt(2);
            line = fields.join('\t');
        }
        return lines;
    };
    QList<QByteArray> lines;
    for (const auto &record : expected)
        lines.append(expectedLine(record, "red-blue-en-trainer-locations.tsv"));
    const Result dump = clitest::run({ "dump", path, "--ini", iniPath_ });
    QCOMPARE(withoutOffsets(dump.outLines()), withoutOffsets(lines));

    const Result check = clitest::run({ "check", path, "--ini", iniPath_ });
    QCOMPARE(check.findings(), QList<QByteArray>());
    QCOMPARE(check.code, 0);
    const QList<QByteArray> info = check.outLines();
    QVERIFY(info.contains("info: party sizes can change."));
    QVERIFY(std::any_of(info.begin(), info.end(), [](const QByteArray &line) {
        // Youngster's growth moves Bug Catcher, and check explains that the game's table entry 2
        // now gives its own start in place of the file's $39DCE.
        return line.startsWith(
            "info: Bug Catcher: offsets.ini gives offset $39DCE, trainer table entry 2 gives $");
    }));
    QVERIFY(QFile::exists(path + ".bak"));
    // The backup holds the original bytes, so the later sets did not replace it with an edited
    // image.
    QCOMPARE(clitest::readFile(path + ".bak"), rom_.bytes);
}

QTEST_GUILESS_MAIN(TestCliGameFacts)
#include "tst_cli_gamefacts.moc"
