// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classnames.h"
#include "game/picture.h"
#include "game/release.h"
#include "rom/romimage.h"

#include <optional>
#include <string>
#include <vector>

// The game's own font as the ROM holds it: one bit a pixel, an 8×8 tile for
// each character byte from 0x80 on, found through the code that loads it
// into video memory. Text drawn with it looks as the battle screen shows it.
namespace corvelle {

inline constexpr int textBoxColumns = 18; // characters a battle text line holds

// Lines of the game's bytes drawn in its font, each a tile high with a tile
// row between them, shade 3 on shade 0; a byte without a glyph (the space,
// a control code) stays blank. None, with why, where the code that loads
// the font is not found.
struct TextPicture {
    std::optional<Picture> picture;
    std::string problem;
};
TextPicture drawGameText(const RomImage &image, const std::vector<NameBytes> &lines);

// The battle screen's greeting for a class name: "BROCK wants" over
// "to fight!", as the game breaks it.
std::vector<NameBytes> meetingLines(const NameBytes &name);

} // namespace corvelle
