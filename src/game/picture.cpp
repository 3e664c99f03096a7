// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/picture.h"

#include "messages/wording.h"

#include <algorithm>

namespace corvelle {

namespace {

// Bits from the most significant down, across bytes, never aligned. Reading
// past the end gives zeros and marks the reader spent; the plane loops still
// end, since every zero run writes at least one pair.
class BitReader {
public:
    // Holds a view of the bytes without copying them, so they must outlive the reader.
    explicit BitReader(std::span<const std::uint8_t> bytes)
        : bytes_(bytes)
    {
    }

    int bit()
    {
        if (position_ >= bytes_.size() * 8) {
            spent_ = true;
            return 0;
        }
        // Most significant bit first: position 10 is byte 1 shifted right by 7 − 2 = 5. A read
        // past the end returns before this line, so the position never moves beyond the last bit.
        const int value = (bytes_[position_ / 8] >> (7 - position_ % 8)) & 1;
        ++position_;
        return value;
    }

    int number(int bits)
    {
        // Appends bits high to low: reading 1, 0, 1 gives 5. Asking for 0 bits gives 0 and reads
        // nothing.
        int value = 0;
        for (int i = 0; i < bits; ++i)
            value = value << 1 | bit();
        return value;
    }

    bool spent() const { return spent_; }
    // Rounds a partly read byte up: 9 bits taken count as 2 bytes. A spent reader's position stops
    // at the end, so it reports the whole span.
    std::int32_t bytesTaken() const { return static_cast<std::int32_t>((position_ + 7) / 8); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t position_ = 0;
    bool spent_ = false;
};

enum class Fault { None, Ended, Dimensions, LongRun };

// A 1-bit plane, one byte a pixel, row by row.
using Plane = std::vector<std::uint8_t>;

// A prefix of 15 makes the run's number 16 bits plus 2 << 15, which still fits an int.
constexpr int longestPrefix = 15;

// Alternating packets of zero pairs and non-zero pairs, filling columns two
// pixels wide from the top. The plane ends with its last pair, whatever
// packet is under way: a closing 00 or the rest of a run is not read.
Fault readPlane(BitReader &reader, int width, int height, Plane &plane)
{
    // Counted in pairs, two pixels each: a 16×8 plane takes 64 pairs.
    const int total = width * height / 2;
    int written = 0;
    const auto put = [&](int pair) {
        // Pairs fill a two-pixel column top to bottom before moving right. With height 8, pair 9
        // lands at x 2, y 1.
        const int x = 2 * (written / height);
        const int y = written % height;
        plane[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>(pair >> 1);
        plane[static_cast<std::size_t>(y * width + x + 1)] = static_cast<std::uint8_t>(pair & 1);
        ++written;
    };
    // The first bit picks the first packet: 1 starts with pairs, 0 with a zero run.
    bool data = reader.bit() == 1;
    while (written < total) {
        if (data) {
            while (written < total) {
                const int pair = reader.number(2);
                if (pair == 0)
                    break;
                put(pair);
            }
        } else {
            int prefix = 0;
            // Counts the 1 bits up to the first 0, and this loop consumes that 0 too.
            while (reader.bit() == 1) {
                if (++prefix > longestPrefix)
                    return Fault::LongRun;
            }
            // The run's number takes prefix + 1 bits, so the prefixes cover lengths in turn:
            // prefix 0 gives 1 or 2, prefix 1 gives 3 to 6, prefix 2 gives 7 to 14.
            const int run = reader.number(prefix + 1) + (2 << prefix) - 1;
            written = std::min(total, written + run); // the plane starts all zeros
        }
        // Checked once per packet. A reader that ran dry returned zeros, and those would otherwise
        // pass for real pairs or runs.
        if (reader.spent())
            return Fault::Ended;
        data = !data;
    }
    return Fault::None;
}

// Each pixel becomes the parity of itself and every pixel left of it in its row.
void undelta(Plane &plane, int width)
{
    // Each row starts its running parity at 0: [0,1,1,0] becomes [0,1,0,0].
    for (std::size_t row = 0; row < plane.size(); row += static_cast<std::size_t>(width)) {
        std::uint8_t state = 0;
        for (std::size_t x = row; x < row + static_cast<std::size_t>(width); ++x) {
            state ^= plane[x];
            plane[x] = state;
        }
    }
}

struct Decoding {
    std::optional<Picture> picture;
    Fault fault = Fault::None;
    int dimensions = 0;
    std::int32_t length = 0;
};

Decoding decode(std::span<const std::uint8_t> bytes)
{
    Decoding result;
    BitReader reader(bytes);
    // High nibble is columns, low nibble is rows, so 0x57 is 5 tiles wide by 7 high, 40×56 pixels.
    result.dimensions = reader.number(8);
    const int columns = result.dimensions >> 4;
    const int rows = result.dimensions & 0x0F;
    if (reader.spent())
        result.fault = Fault::Ended;
    else if (columns < 1 || columns > maxTiles || rows < 1 || rows > maxTiles)
        result.fault = Fault::Dimensions;
    if (result.fault != Fault::None) {
        result.length = reader.bytesTaken();
        return result;
    }
    const int width = columns * tileSize;
    const int height = rows * tileSize;
    const std::size_t pixels = static_cast<std::size_t>(width * height);
    Plane first(pixels), second(pixels);

    // This bit says which decoded plane gives each shade its low bit. It comes before the first
    // plane.
    const int order = reader.bit();
    result.fault = readPlane(reader, width, height, first);
    int mode = 0;
    if (result.fault == Fault::None) {
        // The mode bits follow the first plane and are read only if that plane decoded: 0 gives
        // mode 0, 10 gives mode 1, 11 gives mode 2.
        mode = reader.bit() == 0 ? 0 : 1 + reader.bit();
        result.fault = readPlane(reader, width, height, second);
    }
    result.length = reader.bytesTaken();
    if (result.fault != Fault::None)
        return result;

    // Mode 0 only undeltas both planes. Mode 1 leaves the second plane as read and XORs the first
    // into it. Mode 2 undeltas the second plane and then XORs.
    undelta(first, width);
    if (mode != 1)
        undelta(second, width);
    if (mode != 0) {
        for (std::size_t i = 0; i < pixels; ++i)
            second[i] ^= first[i];
    }
    // With order 1 the planes swap roles, and the second supplies the low bit.
    const Plane &low = order == 0 ? first : second;
    const Plane &high = order == 0 ? second : first;
    // Shade = low | high << 1, so low 1 with high 1 gives 3.
    Picture picture { width, height, std::vector<std::uint8_t>(pixels) };
    for (std::size_t i = 0; i < pixels; ++i)
        picture.shades[i] = static_cast<std::uint8_t>(low[i] | high[i] << 1);
    result.picture = std::move(picture);
    return result;
}

std::string problemOf(const Decoding &decoding, const char *ended)
{
    switch (decoding.fault) {
    case Fault::None:
        return {};
    case Fault::Ended:
        return ended;
    case Fault::Dimensions:
        // Masked to one byte and shown as two hex digits, e.g. 0x08 for a header of 0 columns and
        // 8 rows.
        return "dimensions " + messages::hex(decoding.dimensions & 0xFF, 2, "0x")
            + " are not 1 to 7 tiles each way";
    case Fault::LongRun:
        return "a zero run's prefix is longer than 15 bits";
    }
    return {};
}

} // namespace

PictureRead decodePicture(std::span<const std::uint8_t> bytes)
{
    // This form reports offset 0, since it has no image to place the stream in.
    Decoding decoding = decode(bytes);
    return { std::move(decoding.picture), problemOf(decoding, "the stream ends before the picture does"), 0,
        decoding.length };
}

PictureRead decodePicture(const RomImage &image, std::int32_t offset, std::int32_t limit)
{
    if (offset < 0 || offset >= image.size())
        return { std::nullopt, "the picture would begin outside the ROM", offset, 0 };
    if (offset >= limit)
        return { std::nullopt, "the picture would begin past the end of its bank", offset, 0 };
    // Reading stops at whichever comes first, the bank's end or the image's end.
    const std::int32_t end = std::min(limit, image.size());
    const std::span<const std::uint8_t> bytes(
        image.bytes().data() + offset, static_cast<std::size_t>(end - offset));
    Decoding decoding = decode(bytes);
    // end < limit means the image ran out before the bank did, so the message names the ROM.
    const char *ended = end < limit ? "the picture runs past the end of the ROM"
                                    : "the picture runs past the end of its bank";
    return { std::move(decoding.picture), problemOf(decoding, ended), offset, decoding.length };
}

Picture placeInFrame(const Picture &picture)
{
    Picture frame { frameSide, frameSide, std::vector<std::uint8_t>(frameSide * frameSide) };
    if (picture.width <= 0 || picture.height <= 0 || picture.width > frameSide || picture.height > frameSide
        || picture.width % tileSize != 0
        || picture.shades.size() != static_cast<std::size_t>(picture.width * picture.height))
        return frame;
    const int columns = picture.width / tileSize;
    // Centred in whole tiles across an 8-column span. 5 columns give (8 − 5) ÷ 2 = 1, a left edge
    // of 8 pixels; 7 give 0; 4 give 2, a left edge of 16.
    const int left = (maxTiles + 1 - columns) / 2 * tileSize;
    // Bottom-aligned: a picture 40 pixels high starts at row 16.
    const int top = frameSide - picture.height;
    for (int y = 0; y < picture.height; ++y)
        std::copy_n(picture.shades.begin() + y * picture.width, picture.width,
            frame.shades.begin() + (top + y) * frameSide + left);
    return frame;
}

} // namespace corvelle
