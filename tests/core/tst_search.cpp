// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's filter: folding for search, and a query against a
// trainer's class, location, species and moves.
#include "overview/search.h"

#include <QTest>

using namespace corvelle;

class TestSearch : public QObject {
    Q_OBJECT
private slots:
    void fold_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::newRow("accent and case") << "Pokémon"
                                         << "POKEMON";
        QTest::newRow("capital with accent") << "ÉLITE"
                                             << "elite";
        QTest::newRow("already decomposed") << QString("Poke\u0301mon") << "pokemon";
        // Its decomposition is I and a combining dot: no stray mark is left.
        QTest::newRow("dotted capital I") << QString("\u0130stanbul") << "istanbul";
        QTest::newRow("several marks") << QString("\u1EC7") << "e"; // e with circumflex and dot below
        QTest::newRow("symbols stay") << "Farfetch'd (F)"
                                      << "farfetch'd (f)";
    }
    void fold()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QCOMPARE(foldForSearch(a), foldForSearch(b));
        QCOMPARE(foldForSearch(b), b.toLower());
    }

    void matches_data()
    {
        QTest::addColumn<QString>("query");
        QTest::addColumn<bool>("matches");
        // Fields of one trainer, below.
        QTest::newRow("species") << "pikachu" << true;
        QTest::newRow("species in capitals") << "PIKACHU" << true;
        QTest::newRow("part of a species") << "chu" << true;
        QTest::newRow("second species") << "raichu" << true;
        QTest::newRow("class") << "jr. trainer (f)" << true;
        QTest::newRow("location, accent typed") << "pokémon tower" << true;
        QTest::newRow("location, accent left out") << "POKEMON TOWER 3" << true;
        QTest::newRow("part of a location") << "ower 3f" << true;
        QTest::newRow("spaces around") << "  tower\t" << true;
        QTest::newRow("empty") << "" << true;
        QTest::newRow("only spaces") << "   " << true;
        QTest::newRow("two spaces within") << "pokemon  tower" << false;
        QTest::newRow("across class and location") << "(f) pokemon" << false;
        QTest::newRow("across two species") << "pikachuraichu" << false;
        QTest::newRow("other floor") << "tower 4f" << false;
        QTest::newRow("other species") << "mew" << false;
        QTest::newRow("a move") << "earthquake" << true;
        QTest::newRow("part of a move, capitals") << "QUAKE" << true;
        QTest::newRow("part of several moves' names, one known") << "thunder" << true;
        QTest::newRow("a move no member knows") << "surf" << false;
        QTest::newRow("across two moves") << "earthquakethunderbolt" << false;
        QTest::newRow("a move of no name, as shown") << "unknown move ($f0)" << true;
    }
    void matches()
    {
        QFETCH(QString, query);
        QFETCH(bool, matches);
        MoveSet moves;
        for (const int id : { 0x59, 0x55, 0xF0 }) // Earthquake, Thunderbolt, an id of no name
            moves.set(std::size_t(id));
        const SearchFields fields
            = searchFieldsOf("Jr. Trainer (f)", "Pokémon Tower 3F", { "Pikachu", "Raichu" }, moves);
        QCOMPARE(SearchQuery(query, SearchMoveNames(MoveNames())).matches(fields), matches);
    }

    // A trainer without members, as an unused party may be, still matches
    // by class and location; the default query matches anything.
    void noMembers()
    {
        const SearchFields fields = searchFieldsOf("Brock", "Pewter Gym", {});
        QVERIFY(SearchQuery("brock").matches(fields));
        QVERIFY(SearchQuery("Pewter").matches(fields));
        QVERIFY(!SearchQuery("onix").matches(fields));
        QVERIFY(SearchQuery().matches(fields));
        QVERIFY(SearchQuery(" ").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
