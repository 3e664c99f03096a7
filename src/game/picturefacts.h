// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"
#include "rom/romimage.h"

#include <array>
#include <cstdint>
#include <optional>

// Where a release keeps its Pokémon and trainer pictures and the trainers'
// prize money, as data: one instance per release. The pictures themselves
// are always read from the user's ROM, so a hack's own pictures show.
namespace corvelle {

// A picture the game's code names itself, with no base stats entry.
struct SpecialPicture {
    std::uint8_t id = 0;
    std::uint16_t pointer = 0;
    std::uint8_t dimensions = 0; // as the code places it: low nibble = width
    std::uint8_t bank = 0;
};

// Ids below `below` that no earlier rule took keep their pictures in `bank`.
struct BankBelow {
    std::uint8_t below = 0;
    std::uint8_t bank = 0;
};

// Mew's base stats entry and picture bank where the release keeps them
// apart from the table and the bank rule.
struct MewApart {
    std::int32_t entry = 0;
    std::uint8_t bank = 0;
};

// The game's code shows another picture for a class from a trainer index on.
struct TrainerPictureSwap {
    int classId = 0;
    std::int32_t fromIndex = 0; // counted from 0 within the class
    std::uint16_t pointer = 0;
};

struct PictureFacts {
    std::int32_t dexOrder = 0; // a Pokédex number for each internal id 1 to 190; 0: not a Pokémon
    int dexOrderSize = 190;
    std::int32_t baseStats = 0; // the entry of Pokédex number 1
    int baseStatsEntries = 0;
    int baseStatsEntrySize = 28;
    int dimensionsAt = 10; // within an entry
    int frontPointerAt = 11; // within an entry, little-endian
    std::uint8_t mewId = 0x15;
    std::optional<MewApart> mew;
    std::array<BankBelow, 4> banksBelow {}; // tried in order
    std::uint8_t lastBank = 0;
    std::array<SpecialPicture, 3> specials {}; // the fossils and the ghost
    std::int32_t trainerTable = 0; // per class: picture pointer, prize money in BCD
    int trainerEntrySize = 5;
    int trainerClasses = 47;
    std::uint8_t trainerBank = 0;
    std::uint8_t trainerDimensions = 0x77; // trainers are always placed as 7×7
    std::optional<TrainerPictureSwap> swap; // Yellow's Jessie & James
};

extern const PictureFacts redBluePictures;
extern const PictureFacts yellowPictures;

// The Pokédex number the ROM's own table gives a species id; none for an
// id that is not a Pokémon.
std::optional<int> pokedexNumber(const RomImage &image, const PictureFacts &facts, std::uint8_t id);

// The 56×56 frame of the front picture of a species id, as parties store
// the id (not the Pokédex number).
PictureRead speciesPicture(const RomImage &image, const PictureFacts &facts, std::uint8_t id);

// Whether the game's code shows another picture than the class's own for
// the party at that index within its class (Yellow's Jessie & James).
bool swapsPicture(const PictureFacts &facts, int classId, std::int32_t trainerIndex);

// The 56×56 frame of a trainer class's picture (class 1 to 47), for the
// party at that index within its class.
PictureRead trainerPicture(
    const RomImage &image, const PictureFacts &facts, int classId, std::int32_t trainerIndex);

// What a class pays for each level of the party's last Pokémon: the
// table's money ÷ 100, the only digits the game reads. None for a class
// outside 1 to 47 or digits that are not BCD.
std::optional<int> prizePerLevel(const RomImage &image, const PictureFacts &facts, int classId);

// What beating the party pays: prizePerLevel × the level of its last Pokémon.
std::optional<int> prizeMoney(const RomImage &image, const PictureFacts &facts, int classId, int lastLevel);

} // namespace corvelle
