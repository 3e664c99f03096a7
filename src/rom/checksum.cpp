// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/checksum.h"

#include <algorithm>
#include <array>

namespace corvelle {

namespace {

constexpr std::int32_t logoOffset = 0x104;
// The 48 bytes are compared byte for byte against the image at logoOffset.
constexpr std::array<std::uint8_t, 48> nintendoLogo { 0xCE, 0xED, 0x66, 0x66, 0xCC, 0x0D, 0x00, 0x0B, 0x03,
    0x73, 0x00, 0x83, 0x00, 0x0C, 0x00, 0x0D, 0x00, 0x08, 0x11, 0x1F, 0x88, 0x89, 0x00, 0x0E, 0xDC, 0xCC,
    0x6E, 0xE6, 0xDD, 0xDD, 0xD9, 0x99, 0xBB, 0xBB, 0x67, 0x63, 0x6E, 0x0E, 0xEC, 0xCC, 0xDD, 0xDC, 0x99,
    0x9F, 0xBB, 0xB9, 0x33, 0x3E };
// The header checksum covers 0x134 up to 0x14D, that byte itself not included.
constexpr std::int32_t headerBegin = 0x134;

} // namespace

std::uint16_t globalChecksum(const RomImage &image)
{
    std::uint16_t sum = 0;
    const auto &data = image.bytes();
    // The cast wraps the sum modulo 65536, and the two stored checksum bytes are skipped. Example:
    // bytes 0xFF and 0x02 add up to 0x0101.
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (i != checksumOffset && i != checksumOffset + 1)
            sum = static_cast<std::uint16_t>(sum + data[i]);
    }
    return sum;
}

std::optional<std::uint16_t> storedChecksum(const RomImage &image)
{
    const auto high = image.byteAt(checksumOffset);
    const auto low = image.byteAt(checksumOffset + 1);
    // None when the image is too short to hold either checksum byte.
    if (!high || !low)
        return std::nullopt;
    // High byte first: 0x12 at 0x14E and 0x34 at 0x14F read as 0x1234.
    return static_cast<std::uint16_t>(*high << 8 | *low);
}

bool checksumMatches(const RomImage &image)
{
    const std::optional<std::uint16_t> stored = storedChecksum(image);
    return stored && *stored == globalChecksum(image);
}

void keepChecksum(const RomImage &before, RomImage &edited)
{
    // Changes nothing when the original did not match, or when the edited image already matches.
    if (!checksumMatches(before) || checksumMatches(edited))
        return;
    const std::uint16_t sum = globalChecksum(edited);
    // The sum leaves out the checksum bytes, so writing them does not change it. The one value
    // computed above stays right after both writes.
    edited.setByte(checksumOffset, static_cast<std::uint8_t>(sum >> 8));
    edited.setByte(checksumOffset + 1, static_cast<std::uint8_t>(sum & 0xFF));
}

std::optional<HeaderChecksum> refusedHeaderChecksum(const RomImage &image)
{
    const auto &data = image.bytes();
    // A size above 0x14D also covers the logo at 0x104–0x133, so the comparison and the loop below
    // stay in bounds.
    if (data.size() <= static_cast<std::size_t>(headerChecksumOffset)
        || !std::equal(nintendoLogo.begin(), nintendoLogo.end(), data.begin() + logoOffset))
        return std::nullopt;
    // x = x - byte - 1 over the header, as the boot ROM sums it.
    std::uint8_t computed = 0;
    for (std::int32_t at = headerBegin; at < headerChecksumOffset; ++at)
        computed = static_cast<std::uint8_t>(computed - data[static_cast<std::size_t>(at)] - 1);
    const std::uint8_t stored = data[static_cast<std::size_t>(headerChecksumOffset)];
    // Only a mismatch is reported, and it carries both the stored and the computed byte.
    if (stored == computed)
        return std::nullopt;
    return HeaderChecksum { stored, computed };
}

} // namespace corvelle
