// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/builtpokemon.h"

#include <string>

// A party's strongest member by one plain measure: the highest total of the
// five stats the game gives it for battle (max HP, Attack, Defense, Speed
// and Special), which weighs species and level alike; of equal totals, the
// first in party order. Moves are left out: their worth depends on the foe.
namespace corvelle {

int statTotal(const Stats &stats);

struct Strongest {
    int member = -1; // its place in the party; -1: none (no member, or stats unknown)
    std::uint8_t species = 0;
    int level = 0;
    Stats stats;
    int total = 0;
    // Why a member's stats are unknown, and so which is strongest; empty
    // where every member's are known.
    std::string unknown;
};

Strongest strongestOf(const BuiltParty &party);

// "Onix Lv14 (149)", "Stats unknown", or empty for a party with no member.
std::string strongestText(const Strongest &strongest);
// The member's stats and their total, for a tooltip; why they are unknown.
std::string strongestDetail(const Strongest &strongest);
// What sorting by the measure compares: the total; below every total,
// stats unknown, then no member.
int strongestSortKey(const Strongest &strongest);

} // namespace corvelle
