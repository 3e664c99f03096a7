// SPDX-License-Identifier: GPL-3.0-or-later

// The picture decoder on random streams, and the picture lookups on random
// tables, must end, stay inside what they were given and give a picture of
// the format's sizes or a reason. Where a picture comes out, the test
// encoder's streams of it must decode back to it.
//
// Input: a kind byte, then
//   0: a stream;
//   1: a 25-byte header of table places (see checkTables), then bytes that fill
//      an image of two banks over and over;
//   2: a picture to encode: dimensions, mode, order, longer last runs, a cut
//      (5 bytes), then shades, four to a byte.

#include "finding.h"

#include "game/picture.h"
#include "game/picturefacts.h"
#include "rom/romimage.h"
#include "support/pictureencoder.h"

#include <cstdint>
#include <cstring>
#include <vector>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("picture", what);
}

bool wellFormed(const Picture &picture, int largest)
{
    if (picture.width < 8 || picture.width > largest || picture.width % 8 != 0 || picture.height < 8
        || picture.height > largest || picture.height % 8 != 0
        || picture.shades.size() != static_cast<std::size_t>(picture.width * picture.height))
        return false;
    for (const std::uint8_t shade : picture.shades) {
        if (shade > 3)
            return false;
    }
    return true;
}

// Every mode and order the test encoder writes gives the picture back.
void checkEncodings(const Picture &picture)
{
    for (int mode = 0; mode <= 2; ++mode) {
        for (int order = 0; order <= 1; ++order) {
            const std::vector<std::uint8_t> stream = pictureencoder::encode(picture, { mode, order, 0 });
            const PictureRead read = decodePicture(stream);
            if (!read.picture || *read.picture != picture)
                fail("an encoded picture does not decode back");
            if (read.length != static_cast<std::int32_t>(stream.size()))
                fail("an encoded stream's length differs");
        }
    }
}

void checkStream(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::uint8_t> stream(data, data + size); // exactly its size, for the sanitizers
    const PictureRead read = decodePicture(stream);
    if (read.length < 0 || static_cast<std::size_t>(read.length) > size)
        fail("the length is outside the stream");
    if (!read.picture) {
        if (read.problem.empty())
            fail("no picture and no reason");
        return;
    }
    if (!read.problem.empty() || !wellFormed(*read.picture, frameSide))
        fail("a malformed picture");
    // Nothing after the stream's length is read.
    const std::vector<std::uint8_t> exact(stream.begin(), stream.begin() + read.length);
    const PictureRead again = decodePicture(exact);
    if (again.picture != read.picture || again.length != read.length)
        fail("the stream cut to its length decodes otherwise");
    checkEncodings(*read.picture);
    const Picture frame = placeInFrame(*read.picture);
    if (!wellFormed(frame, frameSide) || frame.width != frameSide || frame.height != frameSide)
        fail("a malformed frame");
}

template <typename T> T take(const std::uint8_t *&p)
{
    T value;
    std::memcpy(&value, p, sizeof value);
    p += sizeof value;
    return value;
}

constexpr std::size_t tablesHeader = 25;

// Where the lookups may go: a frame, or a reason and nothing read outside.
void checkFrame(const PictureRead &read, const RomImage &image)
{
    if (!read.picture) {
        if (read.problem.empty())
            fail("a lookup gave no picture and no reason");
        return;
    }
    if (read.picture->width != frameSide || read.picture->height != frameSide
        || !wellFormed(*read.picture, frameSide))
        fail("a lookup gave something other than a frame");
    if (read.offset < 0 || read.length <= 0 || read.offset + read.length > image.size()
        || read.offset / 0x4000 != (read.offset + read.length - 1) / 0x4000)
        fail("a picture's stream lies outside the image or its bank");
}

void checkLookups(const RomImage &image, const PictureFacts &facts)
{
    for (int id = 0; id < 256; ++id) {
        const auto number = pokedexNumber(image, facts, static_cast<std::uint8_t>(id));
        if (number && (*number < 1 || *number > 255))
            fail("a Pokédex number outside 1 to 255");
        checkFrame(speciesPicture(image, facts, static_cast<std::uint8_t>(id)), image);
    }
    const std::int32_t from = facts.swap ? facts.swap->fromIndex : 0;
    for (int classId = -1; classId <= facts.trainerClasses + 1; ++classId) {
        for (const std::int32_t index : { 0, from - 1, from, 0x7FFFFFFF })
            checkFrame(trainerPicture(image, facts, classId, index), image);
        const auto perLevel = prizePerLevel(image, facts, classId);
        if (perLevel && (*perLevel < 0 || *perLevel > 9999))
            fail("a prize per level outside 0 to 9999");
        const auto prize = prizeMoney(image, facts, classId, 100);
        if (prize.has_value() != perLevel.has_value() || (prize && *prize != *perLevel * 100))
            fail("the prize is not the prize per level times the level");
    }
}

void checkTables(const std::uint8_t *data, std::size_t size)
{
    if (size < tablesHeader)
        return;
    const std::uint8_t *p = data;
    const auto imageSize = take<std::uint16_t>(p);
    const auto banks = take<std::uint8_t>(p); // bit k: the bank of rule k, 0 or 1
    const auto flags = take<std::uint8_t>(p);
    PictureFacts facts = yellowPictures;
    facts.dexOrder = take<std::uint16_t>(p);
    facts.baseStats = take<std::uint16_t>(p);
    facts.trainerTable = take<std::uint16_t>(p);
    facts.baseStatsEntries = take<std::uint8_t>(p);
    const auto mewEntry = take<std::uint16_t>(p);
    const auto swapPointer = take<std::uint16_t>(p);
    const auto swapFrom = take<std::uint8_t>(p);
    for (std::size_t k = 0; k < facts.banksBelow.size(); ++k)
        facts.banksBelow[k].bank = banks >> k & 1;
    facts.lastBank = banks >> 4 & 1;
    facts.trainerBank = banks >> 5 & 1;
    for (SpecialPicture &special : facts.specials) {
        special.pointer = take<std::uint16_t>(p);
        special.dimensions = take<std::uint8_t>(p);
        special.bank = banks >> 6 & 1;
    }
    facts.mew = (flags & 1) ? std::optional<MewApart>(MewApart { mewEntry, std::uint8_t(banks >> 7) })
                            : std::nullopt;
    facts.swap = (flags & 2)
        ? std::optional<TrainerPictureSwap>(TrainerPictureSwap { 30, swapFrom, swapPointer })
        : std::nullopt;

    // Two banks or less, the input repeated: any pointer lands on input.
    const std::size_t fill = size - tablesHeader;
    std::vector<std::uint8_t> bytes(0x4000 + imageSize % 0x4001);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = fill ? p[i % fill] : 0;
    const RomImage image(std::move(bytes));
    checkLookups(image, facts);
    checkLookups(image, redBluePictures);
}

void checkRoundTrip(const std::uint8_t *data, std::size_t size)
{
    if (size < 5)
        return;
    const int columns = 1 + (data[0] >> 4) % 7;
    const int rows = 1 + (data[0] & 0x0F) % 7;
    const pictureencoder::Options options { data[1] % 3, data[2] & 1, data[3] % 64 };
    const int cut = data[4];
    Picture picture { 8 * columns, 8 * rows, {} };
    for (std::size_t i = 0; i < static_cast<std::size_t>(picture.width * picture.height); ++i) {
        const std::size_t at = size > 5 ? 5 + i / 4 % (size - 5) : 0;
        picture.shades.push_back(size > 5 ? static_cast<std::uint8_t>(data[at] >> (2 * (i % 4)) & 3) : 0);
    }
    std::vector<std::uint8_t> stream = pictureencoder::encode(picture, options);
    const std::int32_t length = static_cast<std::int32_t>(stream.size());
    stream.push_back(0xFF); // never read
    const PictureRead read = decodePicture(stream);
    if (!read.picture || *read.picture != picture || read.length != length)
        fail("a round trip lost the picture");
    const std::vector<std::uint8_t> shorter(stream.begin(), stream.begin() + cut % length);
    if (decodePicture(shorter).picture)
        fail("a cut stream gave a picture");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    switch (data[0] % 3) {
    case 0:
        checkStream(data + 1, size - 1);
        break;
    case 1:
        checkTables(data + 1, size - 1);
        break;
    default:
        checkRoundTrip(data + 1, size - 1);
        break;
    }
    return 0;
}
