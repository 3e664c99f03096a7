// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <cstdint>
#include <optional>

// The sizes a Game Boy ROM can have: no cartridge holds more than 8 MiB,
// and the header's byte 0x148 says how large the ROM is (32 KiB << code).
namespace corvelle {

inline constexpr std::int64_t largestRomSize = std::int64_t { 8 } << 20;
inline constexpr std::int32_t romSizeCodeOffset = 0x148;

// The size the header gives, for the codes 0 to 8; none for another code
// or an image too short to hold it.
std::optional<std::int64_t> headerRomSize(const RomImage &image);

// The size the header gives where the image is shorter and the header
// gives at least `released`, the size of the game it claims to be: a file
// cut short. (A header that gives less is none of that game's: it tells
// nothing of how long the file should be.)
std::optional<std::int64_t> cutShortOf(const RomImage &image, std::int64_t released);

} // namespace corvelle
