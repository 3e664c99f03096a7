// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/checksum.h"

namespace corvelle {

std::uint16_t globalChecksum(const RomImage &image)
{
    std::uint16_t sum = 0;
    const auto &data = image.bytes();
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
    if (!high || !low)
        return std::nullopt;
    return static_cast<std::uint16_t>(*high << 8 | *low);
}

bool checksumMatches(const RomImage &image)
{
    const std::optional<std::uint16_t> stored = storedChecksum(image);
    return stored && *stored == globalChecksum(image);
}

void keepChecksum(const RomImage &before, RomImage &edited)
{
    if (!checksumMatches(before) || checksumMatches(edited))
        return;
    const std::uint16_t sum = globalChecksum(edited);
    edited.setByte(checksumOffset, static_cast<std::uint8_t>(sum >> 8));
    edited.setByte(checksumOffset + 1, static_cast<std::uint8_t>(sum & 0xFF));
}

} // namespace corvelle
