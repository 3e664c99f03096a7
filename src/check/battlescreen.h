// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gameboy.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// What a battle screen says: the text box read from the tile map the
// screen shows, and whether the box holds anything drawn at all.
namespace corvelle::check {

inline constexpr int screenColumns = 20;
inline constexpr int textBoxTop = 12; // the box's first tile row
inline constexpr int textBoxRows = 6;

// The text box's tiles as the screen shows them (the background's tile map,
// scrolled as the screen is), row by row, 20 a row.
std::vector<std::uint8_t> textBoxTiles(const GameBoy &gameBoy);

// The text of those tiles with the games' character map: each row's
// letters, the box's border and the "▼" left out, the rows joined by a
// space. "BROCK wants to fight!"
std::string textBoxText(std::span<const std::uint8_t> tiles);

// True when the text box's pixels (rows 96 to 143) hold no pixel of the
// darkest shade: no letter, no border.
bool textBoxBlank(const ScreenPixels &pixels);

} // namespace corvelle::check
