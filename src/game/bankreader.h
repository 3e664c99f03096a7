// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <algorithm>
#include <cstdint>
#include <optional>

// Bytes read in order the way the game's code reads a table of a switched
// bank: an address of 0x4000 to 0x7FFF leads into the bank, and nothing is
// read past the bank's end (where the code would read other memory) or
// the image's.
namespace corvelle {

class BankReader {
public:
    static constexpr std::int32_t bankSize = 0x4000;
    static constexpr int windowBegin = 0x4000;

    // At an address as the code holds it; none outside the bank's window.
    static std::optional<BankReader> at(const RomImage &image, int bank, int address)
    {
        if (address < windowBegin || address >= windowBegin + bankSize)
            return std::nullopt;
        return BankReader(image, bank, bank * bankSize + (address - windowBegin));
    }

    BankReader(const RomImage &image, int bank, std::int32_t offset)
        : image_(&image)
        , offset_(offset)
        , limit_(std::min((bank + 1) * bankSize, image.size()))
    {
    }

    // The next byte; none past the bank's end or the image's.
    std::optional<std::uint8_t> next() { return offset_ < limit_ ? image_->byteAt(offset_++) : std::nullopt; }
    std::int32_t offset() const { return offset_; } // of the next byte
    std::int32_t limit() const { return limit_; }

private:
    const RomImage *image_;
    std::int32_t offset_;
    std::int32_t limit_;
};

} // namespace corvelle
