// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QImage>

#include <cstdint>
#include <span>

// A Game Boy's screen as the emulator drew it: 0xFFRRGGBB pixels, row by
// row, as an image of the same pixels.
namespace corvelle {

QImage screenImage(std::span<const std::uint32_t> pixels, int width, int height);

} // namespace corvelle
