// SPDX-License-Identifier: GPL-3.0-or-later

// The hint rules over small made-up parties: each fires where the game's
// logic is broken and is quiet where it is not (an item evolution, a level
// exactly at the evolution, one damaging move among status moves).
#include "balance/hintrules.h"
#include "game/bankreader.h"
#include "game/species.h"

#include <QTest>

using namespace corvelle;

// Declared so that TrainerRow values can travel through QVariant, as the test data columns carry
// them.
Q_DECLARE_METATYPE(corvelle::TrainerRow)

namespace {

// The name must be one species::positionOfName knows; its position is turned into the species id
// the rows and evolution entries use.
std::uint8_t id(const char *name)
{
    return species::idOf(*species::positionOfName(name));
}

// Move ids for members' move slots; gameScene gives each of them its move data.
constexpr std::uint8_t tackle = 0x21;
constexpr std::uint8_t harden = 0x6A;
constexpr std::uint8_t nightShade = 0x65;
constexpr std::uint8_t teleport = 0x64;

// Pidgey → Pidgeotto at 18 → Pidgeot at 36; Pikachu → Raichu with a
// Thunder Stone; Geodude → Graveler at 25 → Golem by trade; Caterpie →
// Metapod at 7.
HintScene gameScene()
{
    // Keyed by the species an evolution starts from, each with its list of evolutions in the order
    // given.
    EvolutionPaths::Entries entries;
    const auto evolves
        = [&](const char *from, EvolutionKind kind, int level, const char *into, int item = 0) {
              entries[id(from)].push_back({ kind, level, std::uint8_t(item), id(into) });
          };
    evolves("Pidgey", EvolutionKind::Level, 18, "Pidgeotto");
    evolves("Pidgeotto", EvolutionKind::Level, 36, "Pidgeot");
    evolves("Pikachu", EvolutionKind::Item, 1, "Raichu", 0x21);
    evolves("Geodude", EvolutionKind::Level, 25, "Graveler");
    // Geodude reaches Golem only through Graveler at 25, so a Golem's earliest level is 25, as the
    // trade case expects.
    evolves("Graveler", EvolutionKind::Trade, 1, "Golem");
    evolves("Caterpie", EvolutionKind::Level, 7, "Metapod");
    HintScene scene;
    scene.evolutions = EvolutionPaths(entries);
    // Only tackle gets a nonzero second field.
    scene.moves[tackle] = MoveData { 0x00, 35 };
    scene.moves[harden] = MoveData { 0x0B, 0 };
    // Night Shade also has 0 in its second field, yet the "one damaging move" case expects Gastly,
    // knowing only it, to draw no hint, so the rules judge a move by more than that field.
    scene.moves[nightShade] = MoveData { 0x29, 0 };
    scene.moves[teleport] = MoveData { 0x1C, 0 };
    return scene;
}

// One party member as the test data writes it: a name, a level, its moves (tackle unless given)
// and a stat total.
struct Member {
    const char *species;
    int level;
    std::vector<std::uint8_t> moves = { tackle };
    // Goes into the first Stats field; the weak-leader case compares members by these numbers, as
    // in "(200)" against "(300)".
    int total = 100; // of its stats
};

// Leader -1 marks a trainer that is no leader; every row's key has class 0, so only the index
// tells rows apart.
TrainerRow row(const char *className, int index, std::optional<int> stage, std::vector<Member> members,
    int leader = -1, PartyKind kind = PartyKind::PerMember)
{
    TrainerRow row;
    row.key = { 0, index };
    row.className = className;
    row.stage = stage;
    row.leader = leader;
    row.kind = kind;
    for (const Member &member : members) {
        // A name starting with '$' is a raw hex id, so the data can name an id that is no species:
        // "$1F" gives 0x1F, reported as "Unknown ($1F)".
        const std::uint8_t species = std::string_view(member.species).starts_with('$')
            ? std::uint8_t(std::stoi(member.species + 1, nullptr, 16))
            : id(member.species);
        row.members.push_back({ member.level, species });
        // Rattata 200 and $1F 30 give highest 200.
        row.highest = std::max(row.highest, member.level);
        BuiltMember built { species, member.level, MoveSlots {}, {}, Stats { member.total, 0, 0, 0, 0 }, {} };
        // Moves fill the slots from the first; the rest stay as MoveSlots {} made them.
        for (std::size_t k = 0; k < member.moves.size(); ++k)
            (*built.moves)[k].move = member.moves[k];
        row.built.members.push_back(built);
    }
    // Computed once all members are built, so it sees the whole party.
    row.strongest = strongestOf(row.built);
    return row;
}

// "Lass 01 #2 early-evolution: text", a hint a line.
QStringList listed(const std::vector<Hint> &hints, const HintScene &scene)
{
    QStringList lines;
    for (const Hint &hint : hints) {
        const TrainerRow *row = nullptr;
        // Looks through every row and keeps the last whose key matches.
        for (const TrainerRow &r : scene.rows)
            row = r.key == hint.key ? &r : row;
        // Member is printed plus one, so a hint with member -1 shows as "#0", as the odd-level and
        // off-curve cases expect; the index is printed unpadded ("Lass 4") though the hint text
        // may pad it ("Lass 04").
        lines << QString::fromStdString(row->className + " " + std::to_string(row->key.index) + " #"
            + std::to_string(hint.member + 1) + " " + std::string(ruleName(hint.rule)) + ": " + hint.text);
    }
    return lines;
}

} // namespace

class TestHintRules : public QObject {
    Q_OBJECT
private slots:
    void rules_data()
    {
        // Each case gives the rows and the hint lines expected, in the order allHints returns
        // them.
        QTest::addColumn<std::vector<TrainerRow>>("rows");
        QTest::addColumn<QStringList>("hints");
        const auto one
            = [](std::vector<Member> members) { return std::vector { row("Lass", 1, 2, members) }; };

        // Pidgeot can be reached no earlier than 36 (Pidgey to Pidgeotto at 18, then Pidgeot at
        // 36), so 12 is early.
        QTest::newRow("below the level evolving gives it")
            << one({ { "Pidgeot", 12 } })
            << QStringList {
                   "Lass 1 #1 early-evolution: Pidgeot at level 12: Pidgeotto becomes Pidgeot at 36"
               };
        QTest::newRow("exactly at the evolution level")
            << one({ { "Pidgeot", 36 }, { "Pidgeotto", 18 } }) << QStringList {};
        QTest::newRow("an item evolution at any level") << one({ { "Raichu", 5 } }) << QStringList {};
        QTest::newRow("a trade after a level evolution")
            << one({ { "Golem", 20 }, { "Golem", 25 } })
            << QStringList { "Lass 1 #1 early-evolution: Golem at level 20: Geodude becomes Graveler at 25, "
                             "then Golem by trade" };
        // Caterpie at 30 fires and at 21 does not, so the late rule allows some levels past 7;
        // Pikachu's item evolution draws no late hint even at 60.
        QTest::newRow("far past its evolution")
            << one({ { "Caterpie", 30 }, { "Caterpie", 21 }, { "Pikachu", 60 } })
            << QStringList { "Lass 1 #1 late-evolution: Caterpie at level 30: evolves at 7" };
        QTest::newRow("status moves only")
            << one({ { "Metapod", 10, { harden } }, { "Abra", 15, { teleport, harden } } })
            << QStringList {
                   "Lass 1 #1 no-damage: Metapod at level 10 knows only Harden, no attacking move",
                   "Lass 1 #2 no-damage: Abra at level 15 knows only Teleport and Harden, no attacking move"
               };
        QTest::newRow("one damaging move")
            << one({ { "Metapod", 10, { harden, tackle } }, { "Gastly", 20, { nightShade } } })
            << QStringList {};
        // An empty move list rather than the default tackle.
        QTest::newRow("no move at all")
            << one({ { "Magikarp", 5, {} } })
            << QStringList {
                   "Lass 1 #1 no-damage: Magikarp at level 5 knows no move: the game makes it use Struggle"
               };
        // A Simple party on stage 2: level 200 draws one odd-level hint and the raw $1F id one
        // odd-species hint.
        QTest::newRow("stored oddly")
            << std::vector { row("Lass", 1, 2, { { "Rattata", 200 }, { "$1F", 30 } }, -1, PartyKind::Simple) }
            << QStringList { "Lass 1 #0 odd-level: Level 200 is above 100: the game builds it by its "
                             "formula, but it was never tried in battle",
                   "Lass 1 #2 odd-species: Unknown ($1F) is no Pok\u00E9mon: the game builds it from "
                   "whatever data its id leads to" };
        // Lass 4's 25 is 13 above the 12 its stage's other battles are put at.
        QTest::newRow("off its stage's curve, and a leader weaker than it")
            << std::vector { row("Lass", 1, 1, { { "Rattata", 12, { tackle }, 90 } }),
                   row("Lass", 2, 1, { { "Rattata", 14, { tackle }, 95 } }),
                   row("Lass", 3, 1, { { "Rattata", 10, { tackle }, 80 } }),
                   row("Lass", 4, 1, { { "Rattata", 25, { tackle }, 300 } }),
                   // The leader's 200 is stronger by more than 5 % than the 95 met before,
                   // and weaker than Lass 4's 300.
                   row("Misty", 5, 1, { { "Rattata", 21, { tackle }, 200 } }, 1),
                   // Met after the leader: not compared.
                   row("Lass", 6, 2, { { "Rattata", 18, { tackle }, 900 } }) }
            << QStringList {
                   "Lass 4 #0 off-curve: Highest level 25, 13 above the other battles of stage 1 (12)",
                   "Misty 5 #1 weak-leader: Strongest Rattata Lv21 (200) is weaker than Lass 04's Rattata "
                   "Lv25 (300), met before"
               };
        // The leader's 100 is under 5 % below the 104 met before, so no weak-leader hint.
        QTest::newRow("a leader barely weaker is no hint")
            << std::vector { row("Lass", 1, 1, { { "Rattata", 12, { tackle }, 104 } }),
                   row("Misty", 2, 1, { { "Rattata", 12, { tackle }, 100 } }, 1) }
            << QStringList {};
    }

    void rules()
    {
        QFETCH(std::vector<TrainerRow>, rows);
        QFETCH(QStringList, hints);
        HintScene scene = gameScene();
        scene.rows = rows;
        // Run after the rows are set, so whatever prepare works out covers these rows.
        scene.prepare();
        QCOMPARE(listed(allHints(scene), scene), hints);
    }

    // Evolution entries as the game reads them, up to the 0x00 before the
    // learnset; a kind the game does not know, or a bank's end, stops them.
    void evolutionEntries_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<int>("entries");
        QTest::addColumn<bool>("broken");
        QTest::newRow("by level, Geodude's") << QByteArray::fromHex("01 19 27 00 0B 6F 00") << 1 << false;
        QTest::newRow("by item, then by trade")
            << QByteArray::fromHex("02 21 01 55 03 01 31 00") << 2 << false;
        QTest::newRow("none") << QByteArray::fromHex("00 05 21 00") << 0 << false;
        QTest::newRow("a kind the game does not know")
            << QByteArray::fromHex("01 19 27 07 01 02 00") << 1 << true;
        // Only two bytes before the bank ends, so not even one entry is complete.
        QTest::newRow("cut by the bank's end") << QByteArray::fromHex("01 19") << 0 << true;
    }

    void evolutionEntries()
    {
        QFETCH(QByteArray, record);
        QFETCH(int, entries);
        QFETCH(bool, broken);
        // The record ends where bank 0x0E does.
        std::vector<std::uint8_t> bytes(0x40000, 0xC9);
        // Bank 0x0E spans 0x38000 up to 0x3C000, so the record's last byte is the bank's last.
        const std::int32_t at = 0x3C000 - std::int32_t(record.size());
        std::copy(record.begin(), record.end(), bytes.begin() + at);
        const RomImage image(std::move(bytes));
        const EvolutionsRead read = readEvolutions(BankReader(image, 0x0E, at), id("Geodude"));
        QCOMPARE(int(read.entries.size()), entries);
        QCOMPARE(!read.problem.empty(), broken);
        // The last entry's species is the byte just before the first zero in the record.
        if (entries > 0 && !broken)
            QCOMPARE(read.entries.back().species, std::uint8_t(record.at(record.indexOf('\0') - 1)));
    }

    // The move table is read only where each entry starts with its own id.
    void moveTable()
    {
        std::vector<std::uint8_t> bytes(0x40000, 0);
        for (int move = 1; move <= 165; ++move) {
            // Entries are 6 bytes from 0x38000: byte 0 the move's own id, byte 2 set to 40 for
            // every move but harden's 0.
            bytes[std::size_t(0x38000 + 6 * (move - 1))] = std::uint8_t(move);
            bytes[std::size_t(0x38000 + 6 * (move - 1) + 2)] = std::uint8_t(move == harden ? 0 : 40);
        }
        const auto read = readMoveData(RomImage(bytes), { 0x38000 });
        QVERIFY(read[tackle] && !cannotDamage(*read[tackle]));
        QVERIFY(read[harden] && cannotDamage(*read[harden]));
        // Only ids 1 through 165 were laid out, so 0 and 166 read as absent.
        QVERIFY(!read[0] && !read[166]);
        // 6 * 99 is the start of move 100's entry; with that one id wrong, no entry of the table
        // is read.
        bytes[0x38000 + 6 * 99] = 0x00; // move 100's own id
        const auto broken = readMoveData(RomImage(bytes), { 0x38000 });
        QVERIFY(
            std::none_of(broken.begin(), broken.end(), [](const auto &move) { return move.has_value(); }));
    }

    // The lowest level comes from the path that reaches it first, and a
    // table whose evolutions loop gives no level instead of hanging.
    void earliest()
    {
        const HintScene scene = gameScene();
        // Pidgeot is reached at 36 along a path of two evolutions, Pidgey to Pidgeotto, then
        // Pidgeotto to Pidgeot.
        QCOMPARE(scene.evolutions.earliest(id("Pidgeot"))->level, 36);
        QCOMPARE(scene.evolutions.earliest(id("Pidgeot"))->path.size(), std::size_t(2));
        // A species no entry evolves into is already there at level 1.
        QCOMPARE(scene.evolutions.earliest(id("Pidgey"))->level, 1);
        EvolutionPaths::Entries loop;
        loop[id("Ditto")].push_back({ EvolutionKind::Level, 10, 0, id("Mew") });
        loop[id("Mew")].push_back({ EvolutionKind::Level, 20, 0, id("Ditto") });
        const EvolutionPaths looping(loop);
        // Ditto and Mew evolve into each other, so earliest gives no result instead of following
        // the loop.
        QVERIFY(!looping.earliest(id("Mew")));
    }
};

QTEST_GUILESS_MAIN(TestHintRules)
#include "tst_hintrules.moc"
