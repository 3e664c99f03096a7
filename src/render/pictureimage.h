// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"

#include <QImage>
#include <QRgb>

#include <array>

// A decoded picture as an image in four colours, grown only by whole
// pixels: the game's pictures are pixel art, never smoothed.
namespace corvelle {

enum class Palette { Greys, Green };

// The palette's colours for shades 0 (lightest) to 3 (darkest).
std::array<QRgb, 4> paletteColours(Palette palette);

// Each shade as a scale × scale square of its colour (scale below 1 counts
// as 1). Null for an empty picture.
QImage pictureImage(const Picture &picture, Palette palette, int scale = 1);

} // namespace corvelle
