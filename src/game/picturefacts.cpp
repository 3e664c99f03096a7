// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/picturefacts.h"

#include "messages/wording.h"

#include <string>

namespace corvelle {

namespace {

// The same bank rule in both releases, past their own exceptions.
constexpr std::array<BankBelow, 4> banksByRange { { { 0x1F, 0x09 }, { 0x4A, 0x0A }, { 0x74, 0x0B },
    { 0x99, 0x0C } } };

} // namespace

// Red and Blue's table stops at 150 entries, so Mew's entry and bank are given apart from it.
const PictureFacts redBluePictures {
    .dexOrder = 0x41024,
    .baseStats = 0x383DE,
    .baseStatsEntries = 150,
    .mew = MewApart { 0x425B, 0x01 },
    .banksBelow = banksByRange,
    .lastBank = 0x0D,
    .specials
    = { { { 0xB6, 0x79E8, 0x66, 0x0B }, { 0xB7, 0x6536, 0x77, 0x0D }, { 0xB8, 0x66B5, 0x66, 0x0D } } },
    .trainerTable = 0x39914,
    .trainerBank = 0x13,
    .swap = std::nullopt,
};

// Yellow reaches Mew through its table. Class 30 is Rocket in the releases' class lists, and with
// Yellow's 49 Rocket parties, indexes 41 to 48 take the swapped pointer.
const PictureFacts yellowPictures {
    .dexOrder = 0x410B1,
    .baseStats = 0x383DE,
    .baseStatsEntries = 151, // Mew is the last entry
    .mew = std::nullopt,
    .banksBelow = banksByRange,
    .lastBank = 0x0D,
    .specials
    = { { { 0xB6, 0x7B92, 0x66, 0x0B }, { 0xB7, 0x67A1, 0x77, 0x0D }, { 0xB8, 0x6920, 0x66, 0x0D } } },
    .trainerTable = 0x39893,
    .trainerBank = 0x13,
    // Rocket trainers from index 0x29 on are Jessie & James.
    .swap = TrainerPictureSwap { 30, 0x29, 0x7C81 },
};

namespace {

constexpr std::int32_t bankSize = 0x4000;
constexpr std::int32_t windowBegin = 0x4000; // where a switched bank is seen

// Offset and length are 0 because no stream was read.
PictureRead none(std::string problem)
{
    return { std::nullopt, std::move(problem), 0, 0 };
}

// Little-endian: bytes 0x36 then 0x65 give 0x6536. Gives none if either byte lies outside the
// image.
std::optional<int> word(const RomImage &image, std::int32_t offset)
{
    const auto low = image.byteAt(offset);
    const auto high = image.byteAt(offset + 1);
    if (!low || !high)
        return std::nullopt;
    return *low | *high << 8;
}

// The game places a picture by its table byte, low nibble as the width:
// only the stream's header with its nibbles swapped comes out whole.
PictureRead framed(const RomImage &image, int bank, int pointer, std::uint8_t placedAs)
{
    // Banked pointers are CPU addresses in the switched window; any other value cannot be turned
    // into a file offset here.
    if (pointer < windowBegin || pointer >= windowBegin + bankSize)
        return none("pointer " + messages::hex(pointer, 4, "0x") + " is outside 0x4000-0x7FFF");
    // Bank 0x0B with pointer 0x79E8 gives 0x2C000 + 0x39E8 = 0x2F9E8. The read then stops at the
    // bank's end.
    const std::int32_t offset = bank * bankSize + (pointer - windowBegin);
    PictureRead read = decodePicture(image, offset, (bank + 1) * bankSize);
    if (read.picture) {
        const int columns = read.picture->width / tileSize;
        const int rows = read.picture->height / tileSize;
        // The stream's header puts columns high, but the game's byte puts them low. A 5×7-tile
        // stream (header 0x57) is whole only when placed as 0x75.
        if (placedAs == (rows << 4 | columns)) {
            read.picture = placeInFrame(*read.picture);
        } else {
            // A mismatch keeps the offset and length but drops the picture, so callers get a
            // reason in place of a misplaced image.
            read.problem = "the picture is " + std::to_string(columns) + "×" + std::to_string(rows)
                + " tiles, but the game places it as " + messages::hex(placedAs, 2, "0x");
            read.picture.reset();
        }
    }
    return read;
}

std::uint8_t bankOf(const PictureFacts &facts, std::uint8_t id)
{
    // The first rule whose bound exceeds the id wins. With banksByRange, id 0x1E is in bank 0x09,
    // id 0x1F in bank 0x0A, and 0x99 or above falls to lastBank.
    for (const BankBelow &rule : facts.banksBelow) {
        if (id < rule.below)
            return rule.bank;
    }
    return facts.lastBank;
}

std::optional<int> bcd(std::uint8_t byte)
{
    // Each nibble must be a decimal digit: 0x25 gives 25, and 0x3A gives none.
    if ((byte >> 4) > 9 || (byte & 0x0F) > 9)
        return std::nullopt;
    return (byte >> 4) * 10 + (byte & 0x0F);
}

} // namespace

std::optional<int> pokedexNumber(const RomImage &image, const PictureFacts &facts, std::uint8_t id)
{
    // Ids run from 1 to dexOrderSize, so id 0 has no entry in the table.
    if (id == 0 || id > facts.dexOrderSize)
        return std::nullopt;
    const auto number = image.byteAt(facts.dexOrder + id - 1);
    if (!number || *number == 0)
        return std::nullopt;
    return *number;
}

PictureRead speciesPicture(const RomImage &image, const PictureFacts &facts, std::uint8_t id)
{
    // Special ids are tried first, and they skip both the dex table and the bank rule.
    for (const SpecialPicture &special : facts.specials) {
        if (special.id == id)
            return framed(image, special.bank, special.pointer, special.dimensions);
    }
    std::int32_t entry = 0;
    // Computed before the Mew check, which may replace it.
    std::uint8_t bank = bankOf(facts, id);
    if (facts.mew && id == facts.mewId) {
        entry = facts.mew->entry;
        bank = facts.mew->bank;
    } else {
        const std::optional<int> number = pokedexNumber(image, facts, id);
        if (!number)
            return none("species " + messages::hex(id, 2, "0x") + " is not a Pokémon");
        if (*number > facts.baseStatsEntries)
            return none("Pokédex number " + std::to_string(*number) + " has no base stats entry");
        // Entries are 28 bytes each, counted from Pokédex number 1, so number 4 is at baseStats +
        // 84.
        entry = facts.baseStats + facts.baseStatsEntrySize * (*number - 1);
    }
    const auto dimensions = image.byteAt(entry + facts.dimensionsAt);
    const auto pointer = word(image, entry + facts.frontPointerAt);
    // Both fields must lie in the image. framed then checks the pointer against the bank window.
    if (!dimensions || !pointer)
        return none("the base stats entry lies outside the ROM");
    return framed(image, bank, *pointer, *dimensions);
}

bool swapsPicture(const PictureFacts &facts, int classId, std::int32_t trainerIndex)
{
    return facts.swap && classId == facts.swap->classId && trainerIndex >= facts.swap->fromIndex;
}

PictureRead trainerPicture(
    const RomImage &image, const PictureFacts &facts, int classId, std::int32_t trainerIndex)
{
    if (classId < 1 || classId > facts.trainerClasses)
        return none(
            "class " + std::to_string(classId) + " is not 1 to " + std::to_string(facts.trainerClasses));
    // Five bytes per class, starting at class 1. Class 30's entry is at trainerTable + 145, and
    // its picture pointer comes first.
    std::optional<int> pointer = word(image, facts.trainerTable + facts.trainerEntrySize * (classId - 1));
    if (!pointer)
        return none("the trainer picture table lies outside the ROM");
    // Only the pointer changes; the bank and the 7×7 placement stay those of the class.
    if (swapsPicture(facts, classId, trainerIndex))
        pointer = facts.swap->pointer;
    return framed(image, facts.trainerBank, *pointer, facts.trainerDimensions);
}

std::optional<int> prizePerLevel(const RomImage &image, const PictureFacts &facts, int classId)
{
    if (classId < 1 || classId > facts.trainerClasses)
        return std::nullopt;
    // The money's two BCD bytes follow the 2-byte pointer; the entry's fifth byte is not read.
    const std::int32_t money = facts.trainerTable + facts.trainerEntrySize * (classId - 1) + 2;
    const auto high = image.byteAt(money);
    const auto low = image.byteAt(money + 1);
    if (!high || !low)
        return std::nullopt;
    const auto hundreds = bcd(*high);
    const auto units = bcd(*low);
    if (!hundreds || !units)
        return std::nullopt;
    // The high byte gives hundreds and the low byte units: 0x01, 0x50 give 150.
    return *hundreds * 100 + *units;
}

std::optional<int> prizeMoney(const RomImage &image, const PictureFacts &facts, int classId, int lastLevel)
{
    const std::optional<int> perLevel = prizePerLevel(image, facts, classId);
    if (!perLevel)
        return std::nullopt;
    // Not capped at maxPrize here: 99 × 120 gives 11880.
    return *perLevel * lastLevel;
}

} // namespace corvelle
