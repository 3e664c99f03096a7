// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/species.h"

#include <QTest>

#include <set>

using namespace corvelle;

class TestSpecies : public QObject {
    Q_OBJECT
private slots:
    // Every position from 0 to count - 1 must give a unique id that maps back to it; position 0 is
    // exempt from the range check, its id being 0x00.
    void everyIdMapsBackToItsPosition()
    {
        std::set<std::uint8_t> seen;
        for (int p = 0; p < species::count; ++p) {
            const auto id = species::idOf(p);
            QVERIFY2(seen.insert(id).second, "ids must be unique");
            QCOMPARE(species::positionOf(id), std::optional<int>(p));
            if (p > 0)
                QVERIFY(id >= 0x01 && id <= 0xBE);
        }
    }

    // Of the ids 0x01 to 0xBE, 39 belong to no species; 0x1F and 0xB8 are such ids inside the
    // range, and 0xBF and 0xFF lie beyond it.
    void idsWithoutSpeciesGiveNone()
    {
        int none = 0;
        for (int id = 0x01; id <= 0xBE; ++id)
            none += !species::positionOf(static_cast<std::uint8_t>(id));
        QCOMPARE(none, 39);
        for (int id : { 0x1F, 0xB8, 0xBF, 0xFF })
            QCOMPARE(species::positionOf(static_cast<std::uint8_t>(id)), std::nullopt);
    }

    void handCheckedPairs_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("name");
        QTest::newRow("Missingno.") << 0 << 0x00 << "Missingno.";
        QTest::newRow("Bulbasaur") << 1 << 0x99 << "Bulbasaur";
        QTest::newRow("Nidoran (f)") << 29 << 0x0F << "Nidoran (f)";
        QTest::newRow("Farfetch'd") << 83 << 0x40 << "Farfetch'd";
        QTest::newRow("Rhydon") << 112 << 0x01 << "Rhydon";
        QTest::newRow("Kangaskhan") << 115 << 0x02 << "Kangaskhan";
        QTest::newRow("Mr. Mime") << 122 << 0x2A << "Mr. Mime";
        QTest::newRow("Mew") << 151 << 0x15 << "Mew";
    }
    void handCheckedPairs()
    {
        QFETCH(int, position);
        QFETCH(int, id);
        QFETCH(QString, name);
        QCOMPARE(int(species::idOf(position)), id);
        // The name is built from its data and size, so it does not depend on a terminating zero.
        QCOMPARE(
            QString::fromUtf8(species::nameOf(position).data(), qsizetype(species::nameOf(position).size())),
            name);
    }
};

QTEST_GUILESS_MAIN(TestSpecies)
#include "tst_species.moc"
