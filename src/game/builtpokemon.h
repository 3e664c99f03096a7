// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/speciesdata.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A trainer's Pokémon as the game builds it from species and level: its
// four moves and its five stats. No randomness: the same species at the
// same level always gets the same, whoever its trainer is, until the
// special moves of the party overwrite some moves (specialmoves.h).
namespace corvelle {

inline constexpr int maxStat = 999;

struct Stats {
    int hp = 0; // the maximum
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int special = 0;

    bool operator==(const Stats &) const = default;
};

// The game's formula with no stat experience, each stat limited to 999;
// levels above 100 take it as it is.
Stats statsAt(const BaseStats &base, const Dvs &dvs, int level);

struct MovesAt {
    std::optional<MoveIds> moves;
    std::string problem; // why there are none
};

// The starting moves, then each pair of the learnset in stored order up to
// the first whose level is above `level`: a move already known is skipped,
// a new one takes the first empty slot, or, all four full, the first
// drops out and the others move up. None where the learnset could not be
// read as far as the game reads it at this level.
MovesAt movesAt(const SpeciesData &data, int level);

struct MoveSlot {
    std::uint8_t move = 0; // 0x00: none
    // Where a special move came from, a sentence for a tooltip; empty for
    // a move the species learned.
    std::string special;

    bool operator==(const MoveSlot &) const = default;
};

using MoveSlots = std::array<MoveSlot, 4>;

struct BuiltMember {
    std::uint8_t species = 0;
    int level = 0;
    std::optional<MoveSlots> moves; // none: unknown
    std::string movesProblem; // why they are unknown
    std::optional<Stats> stats; // none: unknown
    std::string statsProblem;
    // The special moves the game writes over the moves, by slot (move 0:
    // none), known even where the moves it learned are not.
    MoveSlots special {};
};

struct BuiltParty {
    std::vector<BuiltMember> members; // in party order
};

// The member from what was read of its species and of the DVs.
BuiltMember buildMember(const SpeciesRead &species, const DvsRead &dvs, std::uint8_t id, int level);

} // namespace corvelle
