// SPDX-License-Identifier: GPL-3.0-or-later

// What the editor says beside what the game built: each way they can differ
// told in words, and nothing where they agree.

#include "check/partycompare.h"
#include "game/species.h"

#include <QTest>

using namespace corvelle;
using namespace corvelle::check;

// Registering these three types lets QTest::addColumn and QFETCH carry them as row data; without
// it the data columns below would not compile.
Q_DECLARE_METATYPE(EditorParty)
Q_DECLARE_METATYPE(CallResult)
Q_DECLARE_METATYPE(std::vector<PartyDifference>)

namespace {

// The ids come from species::idOf, not from written bytes, so the rows hold whatever id
// compareParty will itself be handed.
const std::uint8_t pidgey = species::idOf(16);
const std::uint8_t rattata = species::idOf(19);

// The fields are species, level, four move ids and five stats. The expected lines of the "moves
// and stats" row show the stat order HP, Attack, Defense, Speed, Special, and show that 0x21 and
// 0x27 print as Tackle and Tail Whip.
const GameMember builtPidgey { pidgey, 12, { 0x21, 0x1C, 0, 0 }, { 35, 20, 18, 25, 16 } };
const GameMember builtRattata { rattata, 13, { 0x21, 0x27, 0, 0 }, { 36, 24, 19, 30, 17 } };
// This is the game's side for most rows: a Built outcome with a count of 2 and both members in the
// order the editor lists them.
const CallResult builtTwo { { 6, 2 }, CallOutcome::Built, 2, { builtPidgey, builtRattata } };

// As the editor says it: species and levels, moves and stats where given.
EditorMember says(const GameMember &member, bool movesAndStats)
{
    // The four trailing fields start empty. An empty moves or stats field means "not given", and
    // the "species and level" row depends on such a field being left out of the comparison.
    EditorMember editor { member.species, member.level, {}, {}, {}, {} };
    if (movesAndStats) {
        editor.moves = member.moves;
        editor.stats = member.stats;
    }
    return editor;
}

// Every row's editor party is named "Lass 02", so each expected difference carries that name as
// its trainer.
EditorParty lass02(std::vector<EditorMember> members)
{
    return { "Lass 02", std::move(members) };
}

// Each member's description begins with this word, so the expected texts are built around it.
const std::string pokemon = "Pok\xC3\xA9mon";

} // namespace

class TestPartyCompare : public QObject {
    Q_OBJECT

private slots:
    // Each row gives an editor party, what the game built, and the exact differences in the order
    // compareParty must return them. An empty list means the two sides agree.
    void differences_data()
    {
        QTest::addColumn<EditorParty>("editor");
        QTest::addColumn<CallResult>("game");
        QTest::addColumn<std::vector<PartyDifference>>("differences");

        // Both members copy the built ones field for field, so nothing is reported.
        const EditorParty same = lass02({ says(builtPidgey, true), says(builtRattata, true) });
        QTest::newRow("agree, moves and stats too") << same << builtTwo << std::vector<PartyDifference> {};

        // Only member 2 is changed, and in two ways, so the row also fixes the order: moves come
        // before stats. Each side is written out in full, which is why one changed HP still lists
        // all five stats.
        EditorParty otherMoves = same;
        otherMoves.members[1].moves = { { 0x21, 0, 0, 0 } };
        otherMoves.members[1].stats->hp = 37;
        QTest::newRow("moves and stats")
            << otherMoves << builtTwo
            << std::vector<PartyDifference> {
                   { "Lass 02", pokemon + " 2's moves: Tackle, \xE2\x80\x94, \xE2\x80\x94, \xE2\x80\x94",
                       pokemon + " 2's moves: Tackle, Tail Whip, \xE2\x80\x94, \xE2\x80\x94" },
                   { "Lass 02", pokemon + " 2's stats: HP 37, Attack 24, Defense 19, Speed 30, Special 17",
                       pokemon + " 2's stats: HP 36, Attack 24, Defense 19, Speed 30, Special 17" },
               };

        // Moves and stats not given are not compared; a member whose
        // species or level differs is told once, without them.
        EditorParty otherMembers = lass02({ says(builtRattata, false), says(builtRattata, true) });
        // Member 2 differs in level and member 1 in species. Each is told once, as species and
        // level alone, so member 2's all-zero moves never show, although its moves were given.
        otherMembers.members[1].level = 14;
        otherMembers.members[1].moves = { { 0, 0, 0, 0 } };
        QTest::newRow("species and level")
            << otherMembers << builtTwo
            << std::vector<PartyDifference> {
                   { "Lass 02", pokemon + " 1: Rattata Lv13", pokemon + " 1: Pidgey Lv12" },
                   { "Lass 02", pokemon + " 2: Rattata Lv14", pokemon + " 2: Rattata Lv13" },
               };

        // A party of one against two gives a single difference that lists both whole parties with
        // their counts, not one line per member.
        const EditorParty one = lass02({ says(builtPidgey, true) });
        QTest::newRow("party size") << one << builtTwo
                                    << std::vector<PartyDifference> { { "Lass 02",
                                           "1 " + pokemon + ": Pidgey Lv12",
                                           "2 " + pokemon + ": Pidgey Lv12, Rattata Lv13" } };
        // When the game's code hangs, the game side is a sentence about the failure and the editor
        // side is still written out.
        QTest::newRow("hang") << one << CallResult { { 6, 2 }, CallOutcome::Hang, 0, {} }
                              << std::vector<PartyDifference> { { "Lass 02", "1 " + pokemon + ": Pidgey Lv12",
                                     "no party: its code did not return" } };
        // A count of 7 is reported by its value, and the members list is empty.
        QTest::newRow("count outside 1 to 6")
            << one << CallResult { { 6, 2 }, CallOutcome::CountOutside, 7, {} }
            << std::vector<PartyDifference> { { "Lass 02", "1 " + pokemon + ": Pidgey Lv12",
                   "a party count of 7, outside 1 to 6" } };
        // An empty editor party is written as "no" plus the member word, which matches the game's
        // count of 0.
        QTest::newRow("a record of no member")
            << lass02({}) << CallResult { { 6, 2 }, CallOutcome::CountOutside, 0, {} }
            << std::vector<PartyDifference> { { "Lass 02", "no " + pokemon,
                   "a party count of 0, outside 1 to 6" } };
    }

    // The sizes are compared first so the loop can index both vectors within bounds. Each field is
    // then compared separately, so a failure names the field that differs.
    void differences()
    {
        QFETCH(EditorParty, editor);
        QFETCH(CallResult, game);
        QFETCH(std::vector<PartyDifference>, differences);
        const std::vector<PartyDifference> found = compareParty(editor, game);
        QCOMPARE(found.size(), differences.size());
        for (std::size_t k = 0; k < found.size(); ++k) {
            QCOMPARE(found[k].trainer, differences[k].trainer);
            QCOMPARE(found[k].editorSays, differences[k].editorSays);
            QCOMPARE(found[k].gameBuilt, differences[k].gameBuilt);
        }
    }

    // Move names come from the caller; the line is whole.
    void namedMovesAndSentence()
    {
        // The editor's second move is 0x2D where the built Pidgey has 0x1C, so exactly one
        // difference is expected, for member 1's moves.
        EditorParty editor = lass02({ says(builtPidgey, true) });
        editor.members[0].moves = { { 0x21, 0x2D, 0, 0 } };
        const CallResult game { { 6, 2 }, CallOutcome::Built, 1, { builtPidgey } };
        // Names come from this lambda instead of the built-in ones: 0x21 gives "Tackle", 0 gives
        // "-", and any other id is printed in decimal. So 0x2D becomes "move 45" and 0x1C becomes
        // "move 28".
        const auto names = [](std::uint8_t id) {
            return id == 0x21 ? std::string("Tackle")
                : id == 0     ? std::string("-")
                              : "move " + std::to_string(id);
        };
        const std::vector<PartyDifference> found = compareParty(editor, game, names);
        QCOMPARE(found.size(), std::size_t(1));
        // sentence() joins trainer, editor side and game side into one line ending in a full stop,
        // using the lambda's names on both sides.
        QCOMPARE(found[0].sentence(),
            "Lass 02: the editor says " + pokemon + " 1's moves: Tackle, move 45, -, -; the game built "
                + pokemon + " 1's moves: Tackle, move 28, -, -.");
    }
};

QTEST_GUILESS_MAIN(TestPartyCompare)
#include "tst_partycompare.moc"
