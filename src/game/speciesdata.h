// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/evolutions.h"
#include "game/movefacts.h"
#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the game builds a trainer's Pokémon from, read from the ROM: the
// species' base stats and starting moves, its level-up learnset, and the
// DVs every trainer Pokémon gets. A hack's tables may be broken anywhere:
// every read is checked, and what cannot be read gives a reason (a
// sentence of src/messages), never a value.
namespace corvelle {

struct BaseStats {
    int hp = 0;
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int special = 0;

    bool operator==(const BaseStats &) const = default;
};

using MoveIds = std::array<std::uint8_t, 4>; // 0x00: no move

struct LevelMove {
    int level = 0;
    std::uint8_t move = 0;

    bool operator==(const LevelMove &) const = default;
};

struct SpeciesData {
    BaseStats base;
    MoveIds startingMoves {};
    // The (level, move) pairs in stored order, up to the 0x00 that ends
    // them or to where they can no longer be read.
    std::vector<LevelMove> learnset;
    // Why the pairs could not be read on from the last one given; empty
    // where they end as the game's do.
    std::string learnsetProblem;
    // The level of the pair after them where it could be read but not its
    // move: the game stops there at a lower level all the same.
    std::optional<int> cutLevel;
    // The evolution entries before the pairs, and why not all of them
    // could be read.
    std::vector<Evolution> evolutions;
    std::string evolutionsProblem;
};

struct SpeciesRead {
    std::optional<SpeciesData> data;
    std::string problem; // why there is none
};

// The data of a species id, as parties store the id (not the Pokédex
// number): its base-stats entry found as the game finds it, and its
// learnset after the evolutions.
SpeciesRead readSpecies(const RomImage &image, const MoveFacts &facts, std::uint8_t id);

// The DVs of every trainer Pokémon: Attack, Defense, Speed and Special;
// the HP DV is made of their lowest bits.
struct Dvs {
    int attack = 0;
    int defense = 0;
    int speed = 0;
    int special = 0;

    int hp() const { return (attack & 1) << 3 | (defense & 1) << 2 | (speed & 1) << 1 | (special & 1); }
    bool operator==(const Dvs &) const = default;
};

struct DvsRead {
    std::optional<Dvs> dvs;
    std::string problem;
};

// The DVs from the game's code: the same at every place it keeps them, or
// none.
DvsRead readDvs(const RomImage &image, const DvPlaces &places);

} // namespace corvelle
