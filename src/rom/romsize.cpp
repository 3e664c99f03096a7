// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/romsize.h"

namespace corvelle {

std::optional<std::int64_t> headerRomSize(const RomImage &image)
{
    // Code 8 gives 0x8000 << 8 = 8 MiB, the largest ROM size, so higher codes are refused.
    constexpr std::uint8_t largestCode = 8;
    const std::optional<std::uint8_t> code = image.byteAt(romSizeCodeOffset);
    if (!code || *code > largestCode)
        return std::nullopt;
    // Example: code 5 gives 0x8000 << 5 = 1 MiB.
    return std::int64_t { 0x8000 } << *code;
}

std::optional<std::int64_t> cutShortOf(const RomImage &image, std::int64_t released)
{
    const std::optional<std::int64_t> claimed = headerRomSize(image);
    // None when the header gives no size, gives less than released, or the image is already at
    // least that long. Example: header 1 MiB, released 1 MiB, image 512 KiB gives 1 MiB.
    if (!claimed || *claimed < released || image.size() >= *claimed)
        return std::nullopt;
    return claimed;
}

} // namespace corvelle
