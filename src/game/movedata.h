// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>

// The game's move table: six bytes a move from id 1 — the move's id
// again (its animation), its effect, its power, type, accuracy and PP.
// Read for one question: whether a move can hurt the foe at all.
namespace corvelle {

struct MoveDataPlaces {
    std::int32_t table = 0; // the entry of move id 1
    int moves = 165;
    int entrySize = 6;
};

struct MoveData {
    std::uint8_t effect = 0;
    int power = 0;
};

// The effects of moves of power 0 that still do damage or may: a fixed
// amount (Night Shade), Bide's stored damage, and the moves that use
// another move (Mirror Move, Mimic, Metronome, Transform's copied moves).
inline constexpr std::array<std::uint8_t, 6> damageOfItsOwn { 0x29, 0x1A, 0x09, 0x52, 0x53, 0x39 };

// True for a move that deals no damage whatever happens: power 0 and no
// effect above.
bool cannotDamage(const MoveData &move);

// Every move's entry by id (0 and ids past the table have none); none for
// every move where the table is not where the release keeps it (an entry
// whose first byte is not its own id).
std::array<std::optional<MoveData>, 256> readMoveData(const RomImage &image, const MoveDataPlaces &places);

} // namespace corvelle
