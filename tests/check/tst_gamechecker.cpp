// SPDX-License-Identifier: GPL-3.0-or-later

// The check with the game on a tiny Game Boy program of our own: booted
// once per program, each trainer called from the snapshot with the RAM
// bytes and the bank set, the party read back; hangs, bad counts, ROMs whose
// code is not the release's, and cancelling.

#include "check/gamechecker.h"
#include "game/species.h"
#include "gamefacts/gamecheckrom.h"
#include "messages/errors.h"

#include <QTest>

#include <map>
#include <memory>

using namespace corvelle;
using namespace corvelle::check;
using gamecheckrom::Member;
using gamecheckrom::Program;
using gamecheckrom::Record;

Q_DECLARE_METATYPE(TrainerCall)
Q_DECLARE_METATYPE(std::vector<GameMember>)
Q_DECLARE_METATYPE(CallOutcome)
Q_DECLARE_METATYPE(Program)

namespace {

const std::uint8_t pidgey = species::idOf(16);
const std::uint8_t rattata = species::idOf(19);
const std::uint8_t geodude = species::idOf(74);
const std::uint8_t onix = species::idOf(95);

// Stats above 255, so that the byte order shows.
const std::vector<Record> records {
    { { { pidgey, 12, { 0x21, 0x1C, 0, 0 }, { 0x0123, 20, 18, 25, 16 } },
        { rattata, 13, { 0x21, 0x27, 0x62, 0 }, { 35, 0x0201, 22, 30, 17 } } } },
    { { { geodude, 20, { 0x21, 0, 0, 0 }, { 50, 40, 60, 20, 25 } }, { onix, 21 }, { onix, 22 }, { onix, 23 },
        { onix, 24 }, { onix, 25, { 0x59, 0x58, 0x57, 0x56 }, { 999, 998, 997, 996, 995 } } } },
    { { { onix, 14, { 0x21, 0x67, 0, 0 }, { 45, 30, 70, 40, 25 } } } },
    { {}, 0 },
    { { { pidgey, 5 }, { pidgey, 5 }, { pidgey, 5 }, { pidgey, 5 }, { pidgey, 5 }, { pidgey, 5 } }, 7 },
};

// Class 1 has records 0 and 1, class 2 record 2, class 3 the bad counts.
Program programOf(const gamecheckrom::Game &game)
{
    Program program;
    program.game = &game;
    program.records = records;
    program.classes = { { 0, 1 }, { 2 }, { 3, 4 } };
    return program;
}

RomImage imageOf(const Program &program)
{
    return RomImage(gamecheckrom::build(program));
}

// A record as the routine leaves it: member 1's moves stamped with the call
// counter and the RAM bytes it read.
std::vector<GameMember> built(const Record &record, const TrainerCall &call, const gamecheckrom::Game &game)
{
    std::vector<GameMember> members;
    for (const Member &member : record.members) {
        const auto &stats = member.stats;
        members.push_back({ member.species, member.level, member.moves,
            { stats[0], stats[1], stats[2], stats[3], stats[4] } });
    }
    members[0].moves = { gamecheckrom::firstCall(game), static_cast<std::uint8_t>(call.classId + 200),
        call.gymEntry, call.rivalStarter };
    return members;
}

const gamecheckrom::Game colourOnlyRed = [] {
    gamecheckrom::Game game = gamecheckrom::red;
    game.colour = 0xC0;
    return game;
}();

std::string refusal()
{
    return "This ROM's party code is not Pok\xC3\xA9mon Red/Blue/Yellow's: the check with the game cannot "
           "run";
}

} // namespace

class TestGameChecker : public QObject {
    Q_OBJECT

    // One booted machine per game, shared by the rows: every call starts
    // from the snapshot, whatever the calls before it did.
    std::map<const gamecheckrom::Game *, std::unique_ptr<GameChecker>> checkers_;

    GameChecker &checkerOf(const gamecheckrom::Game &game)
    {
        auto &checker = checkers_[&game];
        if (!checker)
            checker = std::make_unique<GameChecker>(imageOf(programOf(game)));
        return *checker;
    }

private slots:
    void partiesReadBack_data()
    {
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<TrainerCall>("call");
        QTest::addColumn<CallOutcome>("outcome");
        QTest::addColumn<int>("count");
        QTest::addColumn<std::vector<GameMember>>("members");

        const auto row = [](const char *name, bool yellow, TrainerCall call, int record) {
            QTest::newRow(name) << yellow << call << CallOutcome::Built << int(records[record].members.size())
                                << built(records[record], call,
                                       yellow ? gamecheckrom::yellow : gamecheckrom::red);
        };
        row("Red: class 1, trainer 00", false, { 1, 0 }, 0);
        row("Red: class 1, trainer 01, a gym leader's entry and the rival's starter", false,
            { 1, 1, 3, 0xB1 }, 1);
        row("Red: class 2, trainer 00", false, { 2, 0 }, 2);
        row("Red: class 1, trainer 00 again, from the snapshot", false, { 1, 0 }, 0);
        row("Yellow: class 1, trainer 01", true, { 1, 1, 0, 0x99 }, 1);
        row("Yellow: class 2, trainer 00", true, { 2, 0 }, 2);
        QTest::newRow("a count of 0")
            << false << TrainerCall { 3, 0 } << CallOutcome::CountOutside << 0 << std::vector<GameMember> {};
        QTest::newRow("a count of 7")
            << true << TrainerCall { 3, 1 } << CallOutcome::CountOutside << 7 << std::vector<GameMember> {};
    }

    void partiesReadBack()
    {
        QFETCH(bool, yellow);
        QFETCH(TrainerCall, call);
        QFETCH(CallOutcome, outcome);
        QFETCH(int, count);
        QFETCH(std::vector<GameMember>, members);

        GameChecker &checker = checkerOf(yellow ? gamecheckrom::yellow : gamecheckrom::red);
        const std::optional<CallResult> result = checker.call(call);
        QVERIFY(result);
        QCOMPARE(result->trainer, call);
        QCOMPARE(result->outcome, outcome);
        QCOMPARE(result->count, count);
        QCOMPARE(result->members.size(), members.size());
        for (std::size_t k = 0; k < members.size(); ++k) {
            QCOMPARE(result->members[k].species, members[k].species);
            QCOMPARE(result->members[k].level, members[k].level);
            QCOMPARE(result->members[k].moves, members[k].moves);
            QCOMPARE(result->members[k].stats, members[k].stats);
        }
    }

    // What the machine must be for the call to work: a hang is reported
    // within the limit, not waited for.
    void machine_data()
    {
        QTest::addColumn<Program>("program");
        QTest::addColumn<CallOutcome>("outcome");
        // Red's program with a Color-only header: run on the Color.
        Program colourOnly = programOf(colourOnlyRed);
        QTest::newRow("a Color-only header") << colourOnly << CallOutcome::Built;
        Program endless = programOf(gamecheckrom::red);
        endless.loopsForever = true;
        QTest::newRow("a routine that loops forever: a hang") << endless << CallOutcome::Hang;
        // The VBlank handler maps back the bank another HRAM byte names, so
        // the bank the check set is lost at the first interrupt.
        Program otherBankByte = programOf(gamecheckrom::yellow);
        otherBankByte.handlerBank = 0xFFB9;
        QTest::newRow("a handler that maps back another byte's bank: a hang")
            << otherBankByte << CallOutcome::Hang;
        // No handler maps the bank: the bank register alone does.
        Program noInterrupts = programOf(gamecheckrom::red);
        noInterrupts.interrupts = false;
        QTest::newRow("no interrupts") << noInterrupts << CallOutcome::Built;
        Program slowStart = programOf(gamecheckrom::yellow);
        slowStart.startupFrames = 1400;
        QTest::newRow("a start-up of 1,400 frames") << slowStart << CallOutcome::Built;
    }

    void machine()
    {
        QFETCH(Program, program);
        QFETCH(CallOutcome, outcome);
        GameChecker checker(imageOf(program));
        const TrainerCall call { 1, 0 };
        const std::optional<CallResult> result = checker.call(call);
        QVERIFY(result);
        QCOMPARE(result->outcome, outcome);
        if (outcome == CallOutcome::Built)
            QCOMPARE(result->members, built(records[0], call, *program.game));
        else
            QVERIFY(result->members.empty());
    }

    void refusals_data()
    {
        QTest::addColumn<Program>("program");
        Program yellowBytes = programOf(gamecheckrom::red);
        yellowBytes.firstBytes = { 0xFA, 0x2A, 0xD1 };
        QTest::newRow("Red's routine beginning as Yellow's") << yellowBytes;
        Program redAsYellow = programOf(gamecheckrom::red);
        redAsYellow.letter = 'Y';
        QTest::newRow("Red's program with Yellow's letter") << redAsYellow;
        Program unknown = programOf(gamecheckrom::red);
        unknown.letter = 'X';
        QTest::newRow("no known release") << unknown;
        Program small = programOf(gamecheckrom::red);
        small.romSize = 0x20000;
        QTest::newRow("an image without bank 0x0E") << small;
    }

    void refusals()
    {
        QFETCH(Program, program);
        try {
            GameChecker checker(imageOf(program));
            QFAIL("the check ran");
        } catch (const EGameCheckRefused &error) {
            QCOMPARE(std::string(error.what()), refusal());
        }
    }

    // A game that never gets going is told once, at the start.
    void notStarted_data()
    {
        QTest::addColumn<Program>("program");
        QTest::addColumn<QString>("message");
        Program crash = programOf(gamecheckrom::red);
        crash.crashes = true;
        QTest::newRow("a crash to rst $38")
            << crash << "The game did not start in the emulator: it crashed (its code loops at rst $38).";
        Program dark = programOf(gamecheckrom::yellow);
        dark.screenOff = true;
        QTest::newRow("the screen off")
            << dark << "The game did not start in the emulator: its screen stayed off.";
    }

    void notStarted()
    {
        QFETCH(Program, program);
        QFETCH(QString, message);
        try {
            GameChecker checker(imageOf(program));
            QFAIL("the check ran");
        } catch (const EGameNotStarted &error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    void cancelAndProgress()
    {
        GameChecker &checker = checkerOf(gamecheckrom::red);
        const std::vector<TrainerCall> trainers { { 1, 0 }, { 1, 1 }, { 2, 0 } };
        std::atomic<bool> cancel = false;
        std::vector<std::pair<std::size_t, std::size_t>> progress;
        RunControl control { &cancel,
            [&](std::size_t done, std::size_t total) { progress.emplace_back(done, total); } };

        RunResults all = checker.run(trainers, control);
        QVERIFY(!all.cancelled);
        QCOMPARE(all.results.size(), std::size_t(3));
        QCOMPARE(all.results[2].members, built(records[2], trainers[2], gamecheckrom::red));
        QCOMPARE(
            progress, (std::vector<std::pair<std::size_t, std::size_t>> { { 1, 3 }, { 2, 3 }, { 3, 3 } }));

        // Between trainers: the flag set after the first.
        progress.clear();
        control.progress = [&](std::size_t done, std::size_t total) {
            progress.emplace_back(done, total);
            cancel = true;
        };
        RunResults first = checker.run(trainers, control);
        QVERIFY(first.cancelled);
        QCOMPARE(first.results.size(), std::size_t(1));
        QCOMPARE(progress.size(), std::size_t(1));

        // While the game runs: the call stops without a result.
        QVERIFY(!checker.call({ 1, 0 }, &cancel));
        cancel = false;
        QVERIFY(checker.call({ 1, 0 }, &cancel));
    }
};

QTEST_GUILESS_MAIN(TestGameChecker)
#include "tst_gamechecker.moc"
