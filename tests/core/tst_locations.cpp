// SPDX-License-Identifier: GPL-3.0-or-later

// Where each trainer stands: hand-checked entries of the shipped table, and
// what it does not hold.
#include "game/locations.h"

#include <QTest>

using corvelle::trainerLocation;

class TestLocations : public QObject {
    Q_OBJECT
private slots:
    void locations_data()
    {
        QTest::addColumn<int>("classId");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("location"); // null: none
        QTest::newRow("Youngster 00") << 1 << 0x00 << "Route 3";
        QTest::newRow("Youngster 0C, no trainer's") << 1 << 0x0C << "Unused";
        QTest::newRow("Rival 1 03") << 25 << 0x03 << "Route 22";
        QTest::newRow("Giovanni 02") << 29 << 0x02 << "Viridian Gym";
        QTest::newRow("Brock") << 34 << 0x00 << "Pewter Gym";
        QTest::newRow("Lance") << 47 << 0x00 << "Indigo Plateau, Elite Four";
        QTest::newRow("past Youngster's last") << 1 << 0x0D << QString();
        QTest::newRow("a class without parties") << 13 << 0x00 << QString();
        QTest::newRow("no class 48") << 48 << 0x00 << QString();
    }
    void locations()
    {
        QFETCH(int, classId);
        QFETCH(int, index);
        QFETCH(QString, location);
        const auto found = trainerLocation(classId, index);
        QCOMPARE(found.has_value(), !location.isNull());
        if (found)
            QCOMPARE(QString::fromUtf8(found->data(), qsizetype(found->size())), location);
    }

    // One location for each of the game's 391 trainers.
    void everyTrainer()
    {
        int count = 0;
        for (int classId = 1; classId <= 47; ++classId) {
            for (int index = 0; trainerLocation(classId, index); ++index)
                ++count;
        }
        QCOMPARE(count, 391);
    }
};

QTEST_GUILESS_MAIN(TestLocations)
#include "tst_locations.moc"
