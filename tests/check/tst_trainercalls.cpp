// SPDX-License-Identifier: GPL-3.0-or-later

// The bytes a trainer's battle sets, from the release's facts: each gym
// leader's LoneMoves entry (Koga's 5, Sabrina's 6, Blaine's 7, Giovanni's 8
// only at his gym), the rival's starter for each champion party; none in
// Yellow, none for anyone else.

#include "check/trainercalls.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::check;

Q_DECLARE_METATYPE(TrainerCall)

class TestTrainerCalls : public QObject {
    Q_OBJECT

private slots:
    void calls_data()
    {
        QTest::addColumn<bool>("yellow");
        QTest::addColumn<TrainerCall>("call");
        const auto row
            = [](const char *name, bool yellow, TrainerCall call) { QTest::newRow(name) << yellow << call; };
        row("Brock 00", false, { 34, 0, 1, 0 });
        row("Koga 00", false, { 38, 0, 5, 0 });
        row("Sabrina 00", false, { 40, 0, 6, 0 });
        row("Blaine 00", false, { 39, 0, 7, 0 });
        row("Giovanni 02, at his gym", false, { 29, 2, 8, 0 });
        row("Giovanni 00, in the hideout", false, { 29, 0, 0, 0 });
        row("Rival 3 00: Squirtle", false, { 43, 0, 0, 0xB1 });
        row("Rival 3 01: Bulbasaur", false, { 43, 1, 0, 0x99 });
        row("Rival 3 02: Charmander", false, { 43, 2, 0, 0xB0 });
        row("Rival 3 03: no party the script picks", false, { 43, 3, 0, 0 });
        row("Rival 2 00", false, { 42, 0, 0, 0 });
        row("Lass 02", false, { 3, 2, 0, 0 });
        row("Yellow: Brock 00", true, { 34, 0, 0, 0 });
        row("Yellow: Rival 3 01", true, { 43, 1, 0, 0 });
    }

    void calls()
    {
        QFETCH(bool, yellow);
        QFETCH(TrainerCall, call);
        QCOMPARE(trainerCall(yellow ? yellowRelease : redBlueRelease, call.classId, call.index), call);
    }
};

QTEST_GUILESS_MAIN(TestTrainerCalls)
#include "tst_trainercalls.moc"
