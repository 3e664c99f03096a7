// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"

#include <QByteArray>
#include <QImage>
#include <QRgb>
#include <QString>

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

// The image as a PNG file's bytes. Throws EWriteError for an image that
// cannot be encoded (a null one).
QByteArray pngOf(const QImage &image);
// Writes it as a PNG file the one way Corvelle writes files (saveFile):
// encoded whole first, so that a failure leaves the old file as it was.
// Throws ERefusedEdit for a name that does not end in .png.
void savePng(const QImage &image, const QString &path);

} // namespace corvelle
