// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"

#include <string>
#include <string_view>

// A hint: where a party breaks the game's own logic, in a sentence, for one
// member or for the whole party.
namespace corvelle {

enum class HintRule {
    EarlyEvolution, // a species below the lowest level evolving gives it
    LateEvolution, // far past its own level evolution
    NoDamage, // a Pokémon whose moves cannot hurt
    OffCurve, // a party far from its stage's other battles
    WeakLeader, // a leader weaker than a trainer met before
    OddLevel, // a stored level above 100
    OddSpecies, // a stored id that no species has
};

// A warning says the game's logic is broken; a note that it is stretched.
enum class HintLevel { Warning, Note };

struct Hint {
    TrainerKey key;
    int member = -1; // its place in the party; -1: the party
    HintRule rule = HintRule::EarlyEvolution;
    HintLevel level = HintLevel::Warning;
    std::string text;

    bool operator==(const Hint &) const = default;
};

// "early-evolution", as --json names the rule.
std::string_view ruleName(HintRule rule);
// "warning" or "note".
std::string_view levelName(HintLevel level);

} // namespace corvelle
