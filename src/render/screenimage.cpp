// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/screenimage.h"

#include <cstring>

namespace corvelle {

QImage screenImage(std::span<const std::uint32_t> pixels, int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // When the span is shorter than width × height, the image is returned without any pixels
    // copied into it.
    if (pixels.size() < std::size_t(width) * std::size_t(height))
        return image;
    // Each row is copied in one memcpy from offset y × width. A 32-bit source pixel matches
    // Format_RGB32's four bytes per pixel.
    for (int y = 0; y < height; ++y)
        std::memcpy(image.scanLine(y), pixels.data() + std::size_t(y) * std::size_t(width),
            std::size_t(width) * sizeof(std::uint32_t));
    return image;
}

} // namespace corvelle
