// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "overview/search.h"
#include "overview/strongest.h"

#include <optional>
#include <string>
#include <vector>

// The whole game at a glance: one row per trainer whose party is found,
// with what the overview's table, filter and chart show of it.
namespace corvelle {

struct TrainerRow {
    TrainerKey key;
    std::string className;
    std::string shownClass; // as lists show it: a renamed class by its new name
    std::optional<int> prize; // what beating it pays now
    std::string ai; // the class's battle AI in a few words
    std::string location; // empty where the release's facts do not tell
    std::optional<int> stage; // the badges the player usually holds then
    PartyKind kind = PartyKind::Simple;
    std::vector<PartyMember> members;
    int lowest = 0; // of the members' levels (the shared one for a simple party)
    int highest = 0;
    bool changed = false; // holds an unsaved change
    // The battle in which a play-through meets a gym leader, one of the
    // Elite Four or the Champion (the parties of one battle share it); -1
    // for any other trainer.
    int leader = -1;
    // The party as the game builds it for battle: each member's moves
    // (special moves included) and stats.
    BuiltParty built;
    Strongest strongest;
    SearchFields search; // folded once, for the filter
};

// Every trainer with a party, in class and index order: as it is now, or
// as last saved (without the changes not saved yet).
std::vector<TrainerRow> trainerRows(const Document &document, bool saved = false);
TrainerRow trainerRowOf(const Document &document, const Trainer &trainer, bool saved = false);

// "12", or "12–14" where the members' levels differ; "-" for none.
std::string levelsText(const TrainerRow &row);
// "Rattata, Ekans" or "Geodude Lv12, Onix Lv14".
std::string membersText(const TrainerRow &row);
// A line a member with its moves, special ones starred: "Geodude Lv12:
// Tackle, Defense Curl", "Onix Lv14: Tackle, Screech, ★ Bide".
std::string movesText(const TrainerRow &row, const MoveNames &names);

} // namespace corvelle
