// SPDX-License-Identifier: GPL-3.0-or-later

// verify on a small ROM that Corvelle and the check can both read (the tiny
// Game Boy program stands in for the game's party code): its lines, its
// summary and its exit code when the game agrees, differs, hangs, when
// Corvelle could not compute moves or stats, or when the ROM's code is not
// the release's.

#include "check/checkedrom.h"
#include "clitestsupport.h"
#include "game/species.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

using clitest::Result;
using Change = std::function<void(gamecheckrom::Program &)>;
using Broken = std::function<void(QByteArray &)>;

// Declared as metatypes so that std::function values can be QTest data columns and be fetched with
// QFETCH.
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Broken)

namespace {

// Brock's one record, the last of the program's.
gamecheckrom::Record &brocks(gamecheckrom::Program &program)
{
    // Returns a reference, so a Change that edits it alters the program the ROM is written from.
    // The program's records must not be empty.
    return program.records.back();
}

} // namespace

// Each test writes a small ROM and its offsets file into one temporary directory, replacing what
// the previous test wrote, then runs the CLI on them.
class TestCliVerify : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // change edits the program before the ROM is built, and after edits the built bytes; either
    // may be empty. options go after the ROM and --ini.
    Result verify(const Change &change, const QStringList &options = {}, const Broken &after = {})
    {
        // A ROM that cannot be written stops the run, since no outcome could be checked.
        if (!checkedrom::writeRom(dir_.path(), change, after))
            qFatal("the ROM was not written");
        return clitest::run(
            QStringList { "verify", dir_.filePath("rom.gb"), "--ini", dir_.filePath("rom.ini") } + options);
    }

private slots:
    void outcomes_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<QByteArray>>("lines");

        // An empty Change leaves the program as written, so all four trainers agree and the exit
        // code is 0.
        QTest::newRow("the game agrees") << Change {} << 0
                                         << QList<QByteArray> {
                                                "4 of 4 trainers built by the game as Corvelle reads them.",
                                            };
        // The game builds Geodude at 15 while the editor reads 14. This gives one difference line
        // and a summary naming Brock 00.
        QTest::newRow("a level differs")
            << Change([](gamecheckrom::Program &program) { brocks(program).members[1].level = 15; }) << 1
            << QList<QByteArray> {
                   "Brock 00: the editor says Pok\xC3\xA9mon 2: Geodude Lv14; the game built Pok\xC3\xA9mon "
                   "2: "
                   "Geodude Lv15.",
                   "3 of 4 trainers built by the game as Corvelle reads them; Brock 00 differs.",
               };
        // Dropping the last member makes the game's party one Pokémon against the editor's two.
        QTest::newRow("another party size")
            << Change([](gamecheckrom::Program &program) { brocks(program).members.pop_back(); }) << 1
            << QList<QByteArray> {
                   "Brock 00: the editor says 2 Pok\xC3\xA9mon: Onix Lv12, Geodude Lv14; the game built 1 "
                   "Pok\xC3\xA9mon: Onix Lv12.",
                   "3 of 4 trainers built by the game as Corvelle reads them; Brock 00 differs.",
               };
        // A count of 0 is reported as outside 1 to 6, not as a list of members.
        QTest::newRow("a count outside 1 to 6")
            << Change([](gamecheckrom::Program &program) { brocks(program).count = 0; }) << 1
            << QList<QByteArray> {
                   "Brock 00: the editor says 2 Pok\xC3\xA9mon: Onix Lv12, Geodude Lv14; the game built a "
                   "party "
                   "count of 0, outside 1 to 6.",
                   "3 of 4 trainers built by the game as Corvelle reads them; Brock 00 differs.",
               };
    }

    void outcomes()
    {
        QFETCH(Change, change);
        QFETCH(int, code);
        QFETCH(QList<QByteArray>, lines);
        const Result result = verify(change);
        // Differences go to stdout; stderr stays empty.
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.outLines(), lines);
        QCOMPARE(result.code, code);
    }

    // What Corvelle could not compute is not compared, and a trainer so
    // compared is not counted as agreeing: a line each, then the summary
    // names them by what they were compared on.
    void inPart_data()
    {
        QTest::addColumn<Change>("change");
        QTest::addColumn<Broken>("broken");
        QTest::addColumn<QList<QByteArray>>("lines");

        // Expected reason when Geodude's learnset pointer is broken; it ends the line of each
        // trainer whose moves were not computed.
        const QByteArray geodude
            = "as Corvelle could not compute the moves: The learnset pointer of Geodude, "
              "$3000, points outside its bank.";
        // Brock 00, whose party holds Geodude, is compared without moves and is left out of the
        // agreeing count, giving 3 of 4.
        QTest::newRow("a learnset broken")
            << Change {} << Broken([](QByteArray &rom) { checkedrom::breakLearnset(rom, movesrom::geodude); })
            << QList<QByteArray> {
                   "Brock 00: compared on species, levels and stats only, " + geodude,
                   "3 of 4 trainers built by the game as Corvelle reads them; 1 compared on species, levels "
                   "and stats only: Brock 00.",
               };
        const QByteArray dvs = "as Corvelle could not compute the stats: The trainers' DVs are not where the "
                               "game's code keeps them ($F36E).";
        // With the DVs broken, the three Giovannis are compared without stats. Brock 00 also
        // differs in level, so he is listed as differing rather than as compared in part, and none
        // of the four agrees.
        QTest::newRow("the DVs not found, and a level differs")
            << Change([](gamecheckrom::Program &program) { brocks(program).members[1].level = 15; })
            << Broken(checkedrom::breakDvs)
            << QList<QByteArray> {
                   "Giovanni 00: compared on species, levels and moves only, " + dvs,
                   "Giovanni 01: compared on species, levels and moves only, " + dvs,
                   "Giovanni 02: compared on species, levels and moves only, " + dvs,
                   "Brock 00: the editor says Pok\xC3\xA9mon 2: Geodude Lv14; the game built "
                   "Pok\xC3\xA9mon 2: Geodude Lv15.",
                   "0 of 4 trainers built by the game as Corvelle reads them; Brock 00 differs; 3 "
                   "compared on species, levels and moves only: Giovanni 00, Giovanni 01 and Giovanni 02.",
               };
        // Grouped by what was left out; each reason once.
        QTest::newRow("both")
            << Change {} << Broken([](QByteArray &rom) {
                   // Both of Brock 00's reasons are joined on one line, and the summary groups
                   // trainers by what was left out.
                   checkedrom::breakDvs(rom);
                   checkedrom::breakLearnset(rom, movesrom::geodude);
               })
            << QList<QByteArray> {
                   "Giovanni 00: compared on species, levels and moves only, " + dvs,
                   "Giovanni 01: compared on species, levels and moves only, " + dvs,
                   "Giovanni 02: compared on species, levels and moves only, " + dvs,
                   "Brock 00: compared on species and levels only, as Corvelle could not compute the "
                   "moves and stats: The trainers' DVs are not where the game's code keeps them ($F36E). "
                   "The learnset pointer of Geodude, $3000, points outside its bank.",
                   "0 of 4 trainers built by the game as Corvelle reads them; 1 compared on species and "
                   "levels only: Brock 00; 3 compared on species, levels and moves only: Giovanni 00, "
                   "Giovanni 01 and Giovanni 02.",
               };
    }

    void inPart()
    {
        QFETCH(Change, change);
        QFETCH(Broken, broken);
        QFETCH(QList<QByteArray>, lines);
        const Result result = verify(change, {}, broken);
        QCOMPARE(result.err, QByteArray());
        QCOMPARE(result.outLines(), lines);
        // A trainer compared only in part is never counted as agreeing, so every row ends with
        // exit code 1.
        QCOMPARE(result.code, 1);
    }

    // Every trainer named, each line a hang; the last line sums them up.
    void hang()
    {
        // loopsForever keeps the party code from returning for every trainer.
        const Result result = verify([](gamecheckrom::Program &program) { program.loopsForever = true; });
        QCOMPARE(result.code, 1);
        const QList<QByteArray> lines = result.outLines();
        // Four trainer lines, then the summary.
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].startsWith(
                     "Giovanni 00: the editor says 1 Pok\xC3\xA9mon: Bulbasaur Lv25; the game built "),
            lines[0]);
        // Every line ends with the same hang reason, after the editor's party.
        for (qsizetype k = 0; k < 4; ++k)
            QVERIFY2(lines[k].endsWith("no party: its code did not return."), lines[k]);
        QCOMPARE(lines[4],
            "0 of 4 trainers built by the game as Corvelle reads them; Giovanni 00, Giovanni 01, Giovanni 02 "
            "and Brock 00 differ.");
    }

    void notTheReleasesCode()
    {
        // firstBytes replaces the start of the program's code; verify then refuses the whole check
        // with one stderr line and no stdout.
        const Result result = verify([](gamecheckrom::Program &program) {
            program.firstBytes = { 0xFA, 0x2A, 0xD1 };
        });
        QCOMPARE(result.code, 1);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.err,
            "This ROM's party code is not Pok\xC3\xA9mon Red/Blue/Yellow's: the check with the game cannot "
            "run.\n");
    }

    // Said once for the whole ROM, not once per trainer.
    void gameDidNotStart()
    {
        // A crash is reported once for the ROM on stderr, with no line for each trainer.
        const Result result = verify([](gamecheckrom::Program &program) { program.crashes = true; });
        QCOMPARE(result.code, 1);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(
            result.err, "The game did not start in the emulator: it crashed (its code loops at rst $38).\n");
    }

    // preview, on the same ROM: its program never leaves its start, so no
    // intro reaches the overworld; a party it cannot read is refused first.
    void preview_data()
    {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("code");
        QTest::addColumn<QByteArray>("err");
        // Pikachu at 20 is accepted, but the intro never reaches the overworld within 20000
        // frames, so the run fails with code 1.
        QTest::newRow("no battle reached")
            << QStringList { "--party", "pikachu:20" } << 1
            << QByteArray(
                   "The game did not reach a battle in the emulator: its intro did not reach the overworld "
                   "within 20000 frames (a ROM whose title screen or new-game text is not the game's).\n");
        // "pikachu" with no level is a usage error, code 2, with a pointer to preview's help.
        QTest::newRow("a member with no level")
            << QStringList { "--party", "pikachu" } << 2
            << QByteArray(
                   "corvelle-cli: \"pikachu\" is not SPECIES:LEVEL (a species the ROM names, a level from "
                   "1 to 100)\nTry 'corvelle-cli preview --help'.\n");
        // Seven members exceed the six that the player's party holds.
        QTest::newRow("seven members")
            << QStringList { "--party", "pidgey:5,pidgey:5,pidgey:5,pidgey:5,pidgey:5,pidgey:5,pidgey:5" }
            << 2
            << QByteArray(
                   "corvelle-cli: The player's party holds at most six Pok\xC3\xA9mon.\nTry 'corvelle-cli "
                   "preview --help'.\n");
    }

    void preview()
    {
        QFETCH(QStringList, options);
        QFETCH(int, code);
        QFETCH(QByteArray, err);
        // Written with no changes, the same ROM serves every row.
        if (!checkedrom::writeRom(dir_.path()))
            qFatal("the ROM was not written");
        const QString out = dir_.filePath("screens");
        // The trainer index is given as "0"; options carry the --party under test.
        const Result result = clitest::run(QStringList { "preview", dir_.filePath("rom.gb"), "Brock", "0",
                                               "-o", out, "--ini", dir_.filePath("rom.ini") }
            + options);
        QCOMPARE(result.err, err);
        QCOMPARE(result.out, QByteArray());
        QCOMPARE(result.code, code);
        // No screen is saved in any row, whether the run was refused at parsing or ran in the
        // emulator.
        QVERIFY(QDir(out).isEmpty());
    }

    void json()
    {
        const Result result = verify(
            [](gamecheckrom::Program &program) { brocks(program).members[1].level = 15; }, { "--json" });
        QCOMPARE(result.code, 1);
        const QJsonObject root = QJsonDocument::fromJson(result.out).object();
        // trainers counts all four; agree counts those that match in full.
        QCOMPARE(root["trainers"].toInt(), 4);
        QCOMPARE(root["agree"].toInt(), 3);
        const QJsonArray results = root["results"].toArray();
        QCOMPARE(results.size(), 4);
        // Results keep the order of the text lines: Giovanni first and Brock 00 last, at index 3.
        QCOMPARE(results[0]["class"].toString(), "Giovanni");
        QCOMPARE(results[0]["agrees"].toBool(), true);
        const QJsonObject brock = results[3].toObject();
        QCOMPARE(brock["class"].toString(), "Brock");
        QCOMPARE(brock["index"].toString(), "00");
        QCOMPARE(brock["outcome"].toString(), "built");
        QCOMPARE(brock["agrees"].toBool(), false);
        // Each difference carries the game's built text as gameBuilt.
        QCOMPARE(brock["differences"][0]["gameBuilt"].toString(),
            QString::fromUtf8("Pok\xC3\xA9mon 2: Geodude Lv15"));
        // A trainer compared in full has an empty notCompared.
        QCOMPARE(brock["notCompared"].toArray(), QJsonArray());
    }

    // A trainer compared in part does not agree, and says what was left out.
    void jsonInPart()
    {
        const Result result = verify(
            {}, { "--json" }, [](QByteArray &rom) { checkedrom::breakLearnset(rom, movesrom::geodude); });
        QCOMPARE(result.code, 1);
        const QJsonObject root = QJsonDocument::fromJson(result.out).object();
        // inPart counts trainers compared only in part, apart from agree.
        QCOMPARE(root["agree"].toInt(), 3);
        QCOMPARE(root["inPart"].toInt(), 1);
        const QJsonArray results = root["results"].toArray();
        QCOMPARE(results[0]["agrees"].toBool(), true);
        // notComparedWhy appears only when something was left out.
        QVERIFY(!results[0].toObject().contains("notComparedWhy"));
        const QJsonObject brock = results[3].toObject();
        QCOMPARE(brock["agrees"].toBool(), false);
        QCOMPARE(brock["differences"].toArray(), QJsonArray());
        // The learnset break leaves out moves only; Brock has no differences, yet he does not
        // agree.
        QCOMPARE(brock["notCompared"].toArray(), QJsonArray { "moves" });
        QCOMPARE(brock["notComparedWhy"].toString(),
            "The learnset pointer of Geodude, $3000, points outside its bank.");
    }
};

QTEST_GUILESS_MAIN(TestCliVerify)
#include "tst_cli_verify.moc"
