// SPDX-License-Identifier: GPL-3.0-or-later

// The battle runner on a tiny Game Boy program of our own that takes the
// battle's path: the intro pressed through to the overworld loop, the
// party added by the game's routine, the battle's screens captured at the
// text wait, the send-out and the menu, each battle from the snapshot; and
// what it says when the game does not get there.

#include "check/battlerunner.h"
#include "gamefacts/battlerom.h"
#include "messages/errors.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::check;

Q_DECLARE_METATYPE(battlerom::Program)

namespace {

RomImage imageOf(const battlerom::Program &program)
{
    return RomImage(battlerom::build(program));
}

BattleSetup setup(int classId, int index, std::size_t members)
{
    return { { classId, index }, std::vector<PlayerMember>(members, PlayerMember { 0x54, 20 }) };
}

std::string notReachedText(const std::string &why)
{
    return "The game did not reach a battle in the emulator: " + why + ".";
}

} // namespace

class TestBattleRunner : public QObject {
    Q_OBJECT

private slots:
    // Each preview from the snapshot: the party counted afresh, the
    // trainer's bytes as asked, the screens in the game's order.
    void previewsFromTheSnapshot()
    {
        BattleRunner runner(imageOf({}));
        const auto first = runner.preview(setup(1, 0, 2));
        QVERIFY(first);
        QCOMPARE(first->size(), std::size_t(3));
        QCOMPARE((*first)[0].event, ScreenEvent::text);
        QCOMPARE((*first)[1].event, ScreenEvent::sendOut);
        QCOMPARE((*first)[2].event, ScreenEvent::menu);
        QCOMPARE((*first)[0].text, std::string("2 1 A"));
        QVERIFY((*first)[0].frame < (*first)[2].frame);
        QCOMPARE((*first)[0].pixels.size(), std::size_t(screenWidth * screenHeight));

        const auto second = runner.preview(setup(3, 2, 1));
        QVERIFY(second);
        QCOMPARE(second->size(), std::size_t(3));
        QCOMPARE((*second)[0].text, std::string("1 3 C"));
        QCOMPARE((*second)[0].frame, (*first)[0].frame);
    }

    void notReached_data()
    {
        QTest::addColumn<battlerom::Program>("program");
        QTest::addColumn<QString>("message");
        battlerom::Program stuck;
        stuck.introNeedsStart = true;
        QTest::newRow("an intro the button script cannot press through")
            << stuck
            << QString::fromStdString(
                   notReachedText("its intro did not reach the overworld within 20000 frames (a "
                                  "ROM whose title screen or new-game text is not the game's)"));
        battlerom::Program crash;
        crash.crashes = true;
        QTest::newRow("a game that crashes at once")
            << crash << QString::fromStdString(notReachedText("it crashed (its code loops at rst $38)"));
        battlerom::Program blank;
        blank.blank = true;
        QTest::newRow("a blank battle screen")
            << blank << QString::fromStdString(notReachedText("the battle screen stayed blank"));
        battlerom::Program stalls;
        stalls.stalls = true;
        QTest::newRow("a battle that never waits")
            << stalls
            << QString::fromStdString(notReachedText("the battle showed no text to wait on for 900 frames"));
        battlerom::Program hangs;
        hangs.partyHangs = true;
        QTest::newRow("an add-Pokémon routine that never returns")
            << hangs
            << QString::fromStdString(
                   notReachedText("the game's own code did not add the player's Pok\xC3\xA9mon"));
    }

    void notReached()
    {
        QFETCH(battlerom::Program, program);
        QFETCH(QString, message);
        try {
            BattleRunner runner(imageOf(program));
            runner.preview(setup(1, 0, 1));
            QFAIL("the battle ran");
        } catch (const EBattleNotReached &error) {
            QCOMPARE(QString::fromStdString(error.what()), message);
        }
    }

    // Played a frame at a time: the end is seen once the game is back in
    // the overworld, a win with the prize, a loss without.
    void playedToTheEnd_data()
    {
        QTest::addColumn<bool>("faints");
        QTest::newRow("won") << false;
        QTest::newRow("lost") << true;
    }

    void playedToTheEnd()
    {
        QFETCH(bool, faints);
        battlerom::Program program;
        program.ends = true;
        program.faints = faints;
        BattleRunner runner(imageOf(program));
        runner.start(setup(1, 0, 1));
        for (int frame = 0; frame < 600 && !runner.outcome(); ++frame)
            runner.runFrame(frame % 8 < 4 ? keys::a : 0);
        QVERIFY(runner.outcome());
        QCOMPARE(runner.outcome()->won, !faints);
        QCOMPARE(runner.outcome()->prize, faints ? 0L : 1386L);
    }
};

QTEST_GUILESS_MAIN(TestBattleRunner)
#include "tst_battlerunner.moc"
