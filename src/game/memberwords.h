// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/builtpokemon.h"
#include "game/movenames.h"

#include <cstdint>
#include <string>

// A built Pokémon in the words every listing uses for it: the window's
// panel, the overview, the command line.
namespace corvelle {

// "Geodude Lv12", the species by its label.
std::string memberLabel(std::uint8_t species, int level);
// A move slot's move by its label, a special move marked: "Tackle", "★ Bide".
std::string moveLabel(const MoveSlot &slot, const MoveNames &names);
// The moves in slot order, empty slots left out: "Tackle, Screech, ★ Bide";
// empty where there are none.
std::string movesLine(const MoveSlots &slots, const MoveNames &names);

} // namespace corvelle
