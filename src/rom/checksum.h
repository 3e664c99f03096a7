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

// The header checksum at 0x14D, over 0x134-0x14C: a real Game Boy's boot
// ROM computes it after comparing Nintendo's logo at 0x104-0x133, and will
// not start a cartridge whose byte differs. (Emulators mostly skip both.)
inline constexpr std::int32_t headerChecksumOffset = 0x14D;

struct HeaderChecksum {
    std::uint8_t stored = 0;
    std::uint8_t computed = 0;
};

// The header's checksum where a real Game Boy would refuse to start the
// image for it: the logo is Nintendo's, so the boot ROM gets as far as the
// checksum, and the byte is not what the header sums to. None otherwise,
// and for an image too short to hold a header.
std::optional<HeaderChecksum> refusedHeaderChecksum(const RomImage &image);

} // namespace corvelle
