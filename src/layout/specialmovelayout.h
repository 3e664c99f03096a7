// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/movefacts.h"
#include "game/release.h"
#include "game/specialmoves.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <vector>

// The special moves written back where the game reads them. Red and
// Blue's tables and operands keep their sizes and are written in place.
// Yellow's list is written at its home while it fits there, and otherwise
// in the bank's unused space as every table there is (unusedspace.h), the
// parties keeping to its start; the code's one operand leads to wherever
// it lies.
namespace corvelle {

// The list as the game reads it: each entry's class, number, triples and
// 0x00, then the 0xFF that ends the list.
std::vector<std::uint8_t> moveListBytes(const TrainerMoveList &list);

// Where a list of `size` bytes goes: its home while it fits, else the spot
// of the unused space past `floor` (the parties' end) clear of `others`;
// none where no spot is long enough.
std::optional<Area> moveListSpot(std::int32_t size, const TrainerMoveFacts &facts, const Release &release,
    const std::vector<Area> &others, std::int32_t floor);

// Writes the list at its spot, past the parties that lie in the unused
// space now, and points the operand there; the bytes of its home that it
// leaves, and of its old place in the unused space, become 0x00. Throws
// ERefusedEdit where the list lies elsewhere (bytes that may be anyone's),
// ENoRoom where no spot is long enough.
void writeMoveList(
    RomImage &image, const TrainerMoveList &list, const TrainerMoveFacts &facts, const Release &release);
// The same at a spot moveListSpot chose; its home becomes 0x00 where the
// list leaves it (its old place is the caller's).
void writeMoveListAt(RomImage &image, const TrainerMoveList &list, const TrainerMoveFacts &facts,
    const Release &release, const Area &spot);

// Yellow's list where it lies in the release's unused space (a layout put
// it there); none where it lies elsewhere, cannot be walked to its end,
// or the release keeps no list.
std::optional<Area> moveListInUnused(const RomImage &image, const Release &release);

// Writes every special move, each kind as above, and reads them back the
// game's way. Throws ERefusedEdit where Red/Blue's tables are not where
// the image's code leads or have other sizes, or where what was written
// does not read back as asked.
void writeSpecialMoves(RomImage &image, const SpecialMoves &moves, const Release &release);

} // namespace corvelle
