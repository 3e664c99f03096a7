// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <cstdint>
#include <optional>

// The Game Boy's global checksum at 0x14E-0x14F: the 16-bit sum of every
// byte of the ROM but its own two, stored high byte first. The console does
// not check it; some emulators warn when it does not match.
namespace corvelle {

inline constexpr std::int32_t checksumOffset = 0x14E;

std::uint16_t globalChecksum(const RomImage &image);
// What the header says it is; none for an image too short to hold it.
std::optional<std::uint16_t> storedChecksum(const RomImage &image);
// Whether the header's checksum matches the contents.
bool checksumMatches(const RomImage &image);
// Sets the edited image's checksum to match it where the image it was made
// from matched; one that did not is left as it is, as another tool left it.
void keepChecksum(const RomImage &before, RomImage &edited);

} // namespace corvelle
