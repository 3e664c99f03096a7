// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The games' picture compression, written the other way round for tests:
// a picture of shades in, a stream the decoder must turn back into it out.
// Runs of zero pairs are as long as they can be and every packet as the
// format has it, so streams of this encoder are as short as the format
// allows for the chosen mode and order.

#include "game/picture.h"

#include <cstdint>
#include <vector>

namespace pictureencoder {

class BitWriter {
public:
    void bit(int value)
    {
        if (count_ % 8 == 0)
            bytes_.push_back(0);
        if (value)
            bytes_.back() |= static_cast<std::uint8_t>(0x80 >> count_ % 8);
        ++count_;
    }
    // The most significant of `bits` first.
    void number(int value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i)
            bit(value >> i & 1);
    }
    const std::vector<std::uint8_t> &bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
    long count_ = 0;
};

struct Options {
    int mode = 2; // 0, 1 or 2
    int order = 0; // 0: the low plane first; 1: the high plane first
    int longerLastRun = 0; // zero pairs past a plane's end, which the decoder must drop
};

using Plane = std::vector<std::uint8_t>;

// Each pixel the XOR of itself and its left neighbour: undone by the
// decoder's running parity.
inline Plane delta(const Plane &plane, int width)
{
    Plane stored(plane.size());
    for (std::size_t i = 0; i < plane.size(); ++i)
        stored[i] = plane[i] ^ (i % static_cast<std::size_t>(width) == 0 ? 0 : plane[i - 1]);
    return stored;
}

inline Plane exclusiveOr(const Plane &a, const Plane &b)
{
    Plane result(a.size());
    for (std::size_t i = 0; i < a.size(); ++i)
        result[i] = a[i] ^ b[i];
    return result;
}

// A run of n zero pairs: k ones and a zero, then n − 2^(k+1) + 1 in k + 1 bits.
inline void zeroRun(BitWriter &writer, int n)
{
    int k = 0;
    while ((4 << k) - 2 < n)
        ++k;
    for (int i = 0; i < k; ++i)
        writer.bit(1);
    writer.bit(0);
    writer.number(n - ((2 << k) - 1), k + 1);
}

// Pairs in columns two pixels wide, top to bottom, left to right.
inline void writePlane(BitWriter &writer, const Plane &plane, int width, int height, int longerLastRun)
{
    std::vector<int> pairs;
    for (int x = 0; x < width; x += 2) {
        for (int y = 0; y < height; ++y)
            pairs.push_back(plane[static_cast<std::size_t>(y * width + x)] << 1
                | plane[static_cast<std::size_t>(y * width + x + 1)]);
    }
    const std::size_t total = pairs.size();
    writer.bit(pairs[0] != 0);
    for (std::size_t i = 0; i < total;) {
        if (pairs[i] == 0) {
            std::size_t end = i;
            while (end < total && pairs[end] == 0)
                ++end;
            const int extra = end == total ? longerLastRun : 0;
            zeroRun(writer, static_cast<int>(end - i) + extra);
            i = end;
        } else {
            while (i < total && pairs[i] != 0)
                writer.number(pairs[i++], 2);
            if (i < total)
                writer.number(0, 2);
        }
    }
}

// The stream of a picture of whole tiles, 1 to 7 each way.
inline std::vector<std::uint8_t> encode(const corvelle::Picture &picture, Options options = {})
{
    const int width = picture.width;
    const int height = picture.height;
    Plane low(picture.shades.size()), high(picture.shades.size());
    for (std::size_t i = 0; i < picture.shades.size(); ++i) {
        low[i] = picture.shades[i] & 1;
        high[i] = picture.shades[i] >> 1 & 1;
    }
    const Plane &first = options.order == 0 ? low : high;
    const Plane &second = options.order == 0 ? high : low;
    Plane storedSecond;
    switch (options.mode) {
    case 0:
        storedSecond = delta(second, width);
        break;
    case 1:
        storedSecond = exclusiveOr(second, first);
        break;
    default:
        storedSecond = delta(exclusiveOr(second, first), width);
        break;
    }

    BitWriter writer;
    writer.number((width / 8) << 4 | height / 8, 8);
    writer.bit(options.order);
    writePlane(writer, delta(first, width), width, height, options.longerLastRun);
    if (options.mode == 0) {
        writer.bit(0);
    } else {
        writer.bit(1);
        writer.bit(options.mode == 2);
    }
    writePlane(writer, storedSecond, width, height, options.longerLastRun);
    return writer.bytes();
}

} // namespace pictureencoder
