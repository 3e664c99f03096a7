// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/evolutions.h"
#include "game/movetables.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The game's evolutions seen from both ends: what each species becomes,
// what it comes from, and the lowest level at which evolving can give it.
// Every entry keeps its least level, which the game's evolution code
// checks for all three kinds: the releases' item and trade entries say 1.
namespace corvelle {

struct EvolutionStep {
    std::uint8_t from = 0;
    Evolution evolution; // into evolution.species
};

// The lowest level at which a species can come from evolving, and the
// steps from a species that evolves from none that reach it there.
struct Earliest {
    int level = 1;
    std::vector<EvolutionStep> path; // empty for a species that nothing becomes
};

class EvolutionPaths {
public:
    using Entries = std::array<std::vector<Evolution>, 256>;

    EvolutionPaths() = default;
    explicit EvolutionPaths(Entries entries);
    // The evolutions as the tables read them.
    static EvolutionPaths of(const MoveTables &tables);

    const std::vector<Evolution> &from(std::uint8_t id) const { return entries_[id]; }
    // Where nothing becomes the species, or only through a loop of
    // evolutions that nothing enters, none.
    const std::optional<Earliest> &earliest(std::uint8_t id) const { return earliest_[id]; }
    // The level evolution with the lowest level; none where it has none.
    std::optional<Evolution> nextByLevel(std::uint8_t id) const;
    // The species that becomes this one by a level evolution, and at which
    // level; none where none does.
    std::optional<EvolutionStep> previousByLevel(std::uint8_t id) const;

private:
    Entries entries_;
    std::array<std::optional<Earliest>, 256> earliest_;
};

} // namespace corvelle
