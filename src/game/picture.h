// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The games' compressed front pictures: a stream of bits that decodes to
// shades 0 (white) to 3 (black), and the 56×56 frame the game shows it in.
// Streams come from the user's ROM, so any of them may be broken: every
// read is checked and a broken one gives a reason, never a picture.
namespace corvelle {

inline constexpr int tileSize = 8;
inline constexpr int maxTiles = 7; // the game's buffers hold 7×7 tiles
inline constexpr int frameSide = maxTiles * tileSize;

// Shades row by row, width × height of them.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> shades;

    std::uint8_t at(int x, int y) const { return shades[static_cast<std::size_t>(y * width + x)]; }
    bool operator==(const Picture &) const = default;
};

// A picture, or a short reason in lower case why there is none. Where the
// stream began in the image and how many bytes it took, for either.
struct PictureRead {
    std::optional<Picture> picture;
    std::string problem;
    std::int32_t offset = 0;
    std::int32_t length = 0;
};

// Decodes one stream from the start of `bytes`, reading nothing past them.
// The picture is 8W × 8H, as the stream's first byte says.
PictureRead decodePicture(std::span<const std::uint8_t> bytes);

// The stream at `offset`, read no further than `limit` (the end of its bank)
// nor the image's end.
PictureRead decodePicture(const RomImage &image, std::int32_t offset, std::int32_t limit);

// The 56×56 frame: the picture bottom-aligned, its left edge at tile column
// (8 − w) ÷ 2, the rest shade 0. Blank for a picture that is not whole
// tiles wide or is larger than the frame.
Picture placeInFrame(const Picture &picture);

} // namespace corvelle
