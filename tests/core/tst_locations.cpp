// SPDX-License-Identifier: GPL-3.0-or-later

// Where and when the player meets each trainer of each release:
// hand-checked entries of the shipped tables, one entry for every trainer
// the release has, and none for what it does not have.
#include "game/locations.h"
#include "game/release.h"

#include <QTest>

using namespace corvelle;

namespace {

// Any name other than "Yellow", including "Red", selects the Red/Blue release data.
const Release &releaseNamed(const QString &name)
{
    return name == QLatin1String("Yellow") ? yellowRelease : redBlueRelease;
}

} // namespace

class TestLocations : public QObject {
    Q_OBJECT
private slots:
    // Each row gives the expected lookup: a null location means trainerLocation returns nothing,
    // and a stage of -1 means trainerStage returns nothing. Rows marked "Unused" do have a
    // location but no stage.
    void trainers_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("location"); // null: none
        QTest::addColumn<int>("stage"); // -1: none
        QTest::newRow("Red, Youngster 00") << "Red" << 1 << 0x00 << "Route 3" << 1;
        QTest::newRow("Red, Youngster 0C, no trainer's") << "Red" << 1 << 0x0C << "Unused" << -1;
        QTest::newRow("Red, Jr. Trainer (m) 03") << "Red" << 5 << 0x03 << "Route 6" << 2;
        QTest::newRow("Red, Rival 1 03") << "Red" << 25 << 0x03 << "Route 22" << 0;
        QTest::newRow("Red, Giovanni 02") << "Red" << 29 << 0x02 << "Viridian Gym" << 7;
        QTest::newRow("Red, Brock") << "Red" << 34 << 0x00 << "Pewter Gym" << 0;
        QTest::newRow("Red, Lance") << "Red" << 47 << 0x00 << "Indigo Plateau, Elite Four" << 8;
        // Red's Youngsters end at 0x0C, so 0x0D finds nothing here, while Yellow has an entry at
        // that index (Route 9, stage 3).
        QTest::newRow("Red, past Youngster's last") << "Red" << 1 << 0x0D << QString() << -1;
        QTest::newRow("Red, a class without parties") << "Red" << 13 << 0x00 << QString() << -1;
        QTest::newRow("Red, no class 48") << "Red" << 48 << 0x00 << QString() << -1;
        // A negative index must find nothing rather than read before the table.
        QTest::newRow("Red, index -1") << "Red" << 1 << -1 << QString() << -1;

        QTest::newRow("Yellow, Youngster 0D, new") << "Yellow" << 1 << 0x0D << "Route 9" << 3;
        QTest::newRow("Yellow, Jr. Trainer (m) 03, no longer fought")
            << "Yellow" << 5 << 0x03 << "Unused" << -1;
        QTest::newRow("Yellow, Rival 1 02") << "Yellow" << 25 << 0x02 << "Cerulean City" << 1;
        QTest::newRow("Yellow, Rocket 29") << "Yellow" << 30 << 0x29 << "Mt. Moon B2F (Jessie & James)" << 1;
        QTest::newRow("Yellow, Rocket 30") << "Yellow" << 30 << 0x30 << "Unused" << -1;
        QTest::newRow("Yellow, Lance") << "Yellow" << 47 << 0x00 << "Indigo Plateau, Elite Four" << 8;
        QTest::newRow("Yellow, past Rocket's last") << "Yellow" << 30 << 0x31 << QString() << -1;
        // Red and Blue have nine; Yellow three.
        QTest::newRow("Yellow, Rival 1 03") << "Yellow" << 25 << 0x03 << QString() << -1;
        QTest::newRow("Yellow, a class without parties") << "Yellow" << 27 << 0x00 << QString() << -1;
    }
    // Checks that a location is present exactly when the row expects one, then checks its text.
    // The stage is compared through value_or(-1), so an empty stage matches the -1 rows.
    void trainers()
    {
        QFETCH(QString, release);
        QFETCH(int, classId);
        QFETCH(int, index);
        QFETCH(QString, location);
        QFETCH(int, stage);
        // The class refers to one of the static release objects through a pointer, and carries the
        // class id next to it.
        const GameClass trainerClass { &releaseNamed(release), classId };
        const auto found = trainerLocation(trainerClass, index);
        QCOMPARE(found.has_value(), !location.isNull());
        if (found)
            QCOMPARE(QString::fromUtf8(found->data(), qsizetype(found->size())), location);
        QCOMPARE(trainerStage(trainerClass, index).value_or(-1), stage);
    }

    // A location for each trainer of the release and for nothing else; a
    // stage for each that the game uses.
    void everyTrainer_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<int>("unused");
        QTest::newRow("Red") << "Red" << 39;
        QTest::newRow("Yellow") << "Yellow" << 53;
    }
    // For every class from 1 to trainerClassCount, each index below the class's trainer count must
    // have a location. A stage is missing exactly when that location is "Unused", and otherwise
    // lies in 0..8. The missing stages are counted against the row's expected total, for example
    // 39 for Red.
    void everyTrainer()
    {
        QFETCH(QString, release);
        QFETCH(int, unused);
        const Release &data = releaseNamed(release);
        int unusedCount = 0;
        for (int classId = 1; classId <= trainerClassCount; ++classId) {
            const GameClass trainerClass { &data, classId };
            // The loop assumes classFact gives a fact for every id in this range.
            const int trainers = data.classFact(classId)->trainers;
            for (int index = 0; index < trainers; ++index) {
                const auto location = trainerLocation(trainerClass, index);
                QVERIFY2(location, qPrintable(QString("class %1 index %2").arg(classId).arg(index)));
                const auto stage = trainerStage(trainerClass, index);
                QCOMPARE(!stage, *location == "Unused");
                QVERIFY(!stage || (*stage >= 0 && *stage <= 8));
                unusedCount += stage ? 0 : 1;
            }
            // Index equal to the count, one past the last trainer, must give no location, even for
            // classes with zero trainers (index 0).
            QVERIFY(!trainerLocation(trainerClass, trainers));
        }
        QCOMPARE(unusedCount, unused);
    }

    // A class with no release must give no location instead of dereferencing the null pointer.
    void noRelease() { QVERIFY(!trainerLocation(GameClass { nullptr, 1 }, 0)); }
};

// Runs the test with a non-GUI application object.
QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
