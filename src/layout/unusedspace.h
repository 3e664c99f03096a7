// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <vector>

// Who may use the bank's unused space, and where. Parties fill it from its
// start (partylayout.h). A table that no longer fits its home — Yellow's
// special-move list, the class names, the move-choice lists — takes the
// highest run of it that lies above every party and clear of every other
// table; each is found again through the code that leads to it, so a table
// there is never taken for free bytes. That one rule serves every writer.
namespace corvelle {

// The tables besides parties that lie in the unused space now, each as far
// as the game reads it, in no order.
std::vector<Area> tablesInUnused(const RomImage &image, const Release &release);

// Where a table of `size` bytes goes: the highest run of the unused space
// that starts at `floor` or later (past the parties) and meets none of
// `taken`; none where no run is long enough.
std::optional<Area> spotInUnused(
    const std::vector<Area> &taken, std::int32_t floor, std::int32_t size, const Release &release);

// The tables without `own` (a table's place now, which its writer leaves).
std::vector<Area> without(std::vector<Area> areas, const std::optional<Area> &own);

// Where the parties' share ends: the lowest start of the tables, or the
// space's end.
std::int32_t partiesLimit(const std::vector<Area> &taken, const Release &release);

} // namespace corvelle
