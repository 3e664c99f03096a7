// The CLI on an image laid out as the real game lays out its parties, with
// the shipped offsets.ini.

#include "clitestsupport.h"
#include "data/species.h"
#include "gamefacts/gamefactsrom.h"

#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using clitest::Result;

namespace {

QString hex(std::int32_t value)
{
    return QStringLiteral("$%1").arg(value, 0, 16).toUpper();
}

QByteArray shippedOffsets()
{
    return clitest::readFile(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"));
}

const gamefacts::Record &recordOf(const gamefacts::Rom &rom, const QString &className, int index)
{
    for (const auto &record : rom.records) {
        if (record.className == className && record.index == index)
            return record;
    }
    qFatal("no record %s %d", qPrintable(className), index);
}

// The line dump should print for a record, built from what the fixture put there.
QByteArray expectedLine(const gamefacts::Record &record)
{
    QStringList members;
    for (qsizetype m = 0; m < record.ids.size(); ++m) {
        QString member = QString::fromStdString(corvelle::species::labelOf(record.ids[m]));
        if (record.perMember)
            member += QStringLiteral(" Lv%1").arg(record.levels[m]);
        members.append(member);
    }
    const QStringList fields = {
        record.className,
        QStringLiteral("%1").arg(record.index, 2, 16, QLatin1Char('0')).toUpper(),
        hex(record.offset),
        record.perMember ? QStringLiteral("per-member") : QStringLiteral("simple"),
        record.perMember ? QStringLiteral("-") : QString::number(record.levels[0]),
        members.join(QStringLiteral(", ")),
    };
    return fields.join(QLatin1Char('\t')).toUtf8();
}

} // namespace

class TestCliGameFacts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void checkPassesTheShippedFile();
    void dumpShowsEveryTrainer();
    void checkFindsAWrongFile_data();
    void checkFindsAWrongFile();
    void anEditLeavesOnlyAStaleChecksum();
    void everyPerMemberPartyIsEditable();

private:
    QTemporaryDir dir_;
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
}

void TestCliGameFacts::checkPassesTheShippedFile()
{
    const Result result = clitest::run({ "check", romPath_, "--ini", iniPath_ });
    QCOMPARE(result.err, QByteArray());
    QCOMPARE(result.findings(), QList<QByteArray>());
    QCOMPARE(result.code, 0);
    const auto lines = result.outLines();
    QCOMPARE(lines.last(),
        QByteArray("OK: Pok\xC3\xA9mon Red, 45 classes, 391 trainers (353 simple, 38 per-member)."));
    QVERIFY(lines.contains("info: Rival 1: 6 of 9 records have a level per member (the game's own)."));
    QVERIFY(lines.contains("info: Brock: 1 of 1 record has a level per member (the game's own)."));
}

void TestCliGameFacts::dumpShowsEveryTrainer()
{
    const Result result = clitest::run({ "dump", romPath_, "--ini", iniPath_ });
    QCOMPARE(result.code, 0);
    QCOMPARE(result.err, QByteArray());
    QList<QByteArray> expected;
    for (const auto &record : rom_.records)
        expected.append(expectedLine(record));
    QCOMPARE(result.outLines(), expected);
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
    auto edited = [&](const char *from, const char *to) {
        QByteArray ini = shipped;
        if (!ini.contains(from))
            qFatal("the shipped offsets.ini holds no \"%s\"", from);
        return ini.replace(from, to);
    };
    const auto &youngster12 = recordOf(rom_, "Youngster", 12);
    const std::int32_t youngsterEnd = 0x39DCE;
    const std::int32_t bugCatcher0End = recordOf(rom_, "Bug Catcher", 1).offset;

    QTest::newRow("number one short")
        << edited("[Youngster]\nnumber=13", "[Youngster]\nnumber=12") << 1
        << QList<QByteArray> { QStringLiteral(
               "Youngster: its 12 trainers end at %1, %2 bytes before Bug Catcher "
               "begins at $39DCE.")
                                   .arg(hex(youngster12.offset))
                                   .arg(youngsterEnd - youngster12.offset)
                                   .toUtf8() };
    QTest::newRow("number one too many")
        << edited("[Youngster]\nnumber=13", "[Youngster]\nnumber=14") << 1
        << QList<QByteArray> { QStringLiteral(
               "Youngster: its 14 trainers end at %1, %2 bytes after Bug Catcher "
               "begins at $39DCE.")
                                   .arg(hex(bugCatcher0End))
                                   .arg(bugCatcher0End - youngsterEnd)
                                   .toUtf8() };
    // The code has no 0x00 in this image: the walk runs on to the bank's
    // unused space, whose first zero ends the "record".
    QTest::newRow("last class runs into the code")
        << edited("[Lance]\nnumber=1", "[Lance]\nnumber=2") << 1
        << QList<QByteArray> { QStringLiteral(
               "Lance 01 at %1: a simple record with %2 members, more than six.")
                                   .arg(hex(gamefacts::blockEnd))
                                   .arg(gamefacts::unusedBegin - gamefacts::blockEnd - 1)
                                   .toUtf8() };
    QTest::newRow("offset one byte late")
        << edited("offset=$3A3B5", "offset=$3A3B6") << 1
        << QList<QByteArray> { "Bruno: its 1 trainer ends at $3A3B5, 1 byte before Brock begins at $3A3B6." };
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
}

void TestCliGameFacts::anEditLeavesOnlyAStaleChecksum()
{
    const QString path = dir_.filePath(QStringLiteral("edited.gb"));
    QVERIFY(QFile::copy(romPath_, path));
    const Result set = clitest::run({ "set", path, "Rival 1", "02", "--level", "7", "--species",
        QStringLiteral("Mew,").repeated(recordOf(rom_, "Rival 1", 2).ids.size()).chopped(1), "--ini",
        iniPath_ });
    QCOMPARE(set.err, QByteArray());
    QCOMPARE(set.code, 0);

    const Result result = clitest::run({ "check", path, "--ini", iniPath_ });
    QCOMPARE(result.code, 0);
    QCOMPARE(result.findings(), QList<QByteArray>());
    const auto lines = result.outLines();
    QVERIFY(std::any_of(lines.begin(), lines.end(), [](const QByteArray &line) {
        return line.startsWith("info: the global checksum at 0x14E-0x14F reads $");
    }));
}

// Each of the 38 parties with a level for each member, set from the command
// line, dumps back exactly as set; the file differs only in their bytes.
void TestCliGameFacts::everyPerMemberPartyIsEditable()
{
    const QString path = dir_.filePath(QStringLiteral("permember.gb"));
    QVERIFY(clitest::writeFile(path, rom_.bytes));
    QByteArray expected = rom_.bytes;
    QList<QByteArray> lines;
    int edited = 0;
    for (const auto &record : rom_.records) {
        gamefacts::Record changed = record;
        if (record.perMember) {
            QStringList levels;
            QStringList names;
            for (qsizetype m = 0; m < record.ids.size(); ++m) {
                changed.levels[m] = 100 - int(m) - edited % 40;
                changed.ids[m] = corvelle::species::idOf(151 - int(m) - edited % 100);
                levels << QString::number(changed.levels[m]);
                names << QString::fromLatin1(corvelle::species::nameOf(151 - int(m) - edited % 100).data());
                expected[record.offset + 1 + 2 * m] = char(changed.levels[m]);
                expected[record.offset + 2 + 2 * m] = char(changed.ids[m]);
            }
            const Result set
                = clitest::run({ "set", path, record.className, QString::number(record.index, 16), "--levels",
                    levels.join(','), "--species", names.join(','), "--ini", iniPath_ });
            QVERIFY2(set.code == 0, set.err.constData());
            ++edited;
        }
        lines.append(expectedLine(changed));
    }
    QCOMPARE(edited, 38);
    QCOMPARE(clitest::readFile(path), expected);
    QCOMPARE(clitest::run({ "dump", path, "--ini", iniPath_ }).outLines(), lines);
}

QTEST_GUILESS_MAIN(TestCliGameFacts)
#include "tst_cli_gamefacts.moc"
