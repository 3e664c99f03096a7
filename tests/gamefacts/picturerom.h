// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Made-up front pictures laid into a synthetic ROM image where the English
// Red/Blue or Yellow keep theirs: the dex-order table, the base stats
// entries' dimensions and pointers (Red/Blue's Mew apart in bank 0x01), the
// fossils and the ghost at the pointers the game's code holds, the trainer
// picture table with its prize money, Yellow's Jessie & James. Every number
// here is written from the games' facts, not taken from the editor's own
// tables, so that a wrong fact there fails a test. The pictures are shapes
// of a few hundred bytes each, as the games' are; none is game art.

#include "game/picture.h"
#include "game/species.h"
#include "support/pictureencoder.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace picturerom {

enum class Release { RedBlue, Yellow };

inline constexpr std::int32_t romSize = 0x100000;
inline constexpr std::int32_t bankSize = 0x4000;

struct Special {
    std::uint8_t id;
    int pointer;
    std::uint8_t dimensions;
    int bank;
};

struct Places {
    std::int32_t dexOrder;
    std::int32_t baseStats;
    int entries; // base stats entries in the table
    std::int32_t mewEntry; // Red/Blue: Mew's own entry; 0 in Yellow
    Special specials[3];
    std::int32_t trainerTable;
    int jessieJames; // pointer in bank 0x13; 0 in Red/Blue
};

inline const Places &placesOf(Release release)
{
    static const Places redBlue { 0x41024, 0x383DE, 150, 0x425B,
        { { 0xB6, 0x79E8, 0x66, 0x0B }, { 0xB7, 0x6536, 0x77, 0x0D }, { 0xB8, 0x66B5, 0x66, 0x0D } }, 0x39914,
        0 };
    static const Places yellow { 0x410B1, 0x383DE, 151, 0,
        { { 0xB6, 0x7B92, 0x66, 0x0B }, { 0xB7, 0x67A1, 0x77, 0x0D }, { 0xB8, 0x6920, 0x66, 0x0D } }, 0x39893,
        0x7C81 };
    return release == Release::RedBlue ? redBlue : yellow;
}

inline constexpr int mewId = 0x15;
inline constexpr int trainerBank = 0x13;
inline constexpr int rocketClass = 30;
inline constexpr int jessieJamesFrom = 0x29; // Rocket party index

// The game's own bank rule, as its code tests it.
inline int bankOf(Release release, int id)
{
    if (release == Release::RedBlue && id == mewId)
        return 0x01;
    if (id == 0xB6)
        return 0x0B;
    if (id < 0x1F)
        return 0x09;
    if (id < 0x4A)
        return 0x0A;
    if (id < 0x74)
        return 0x0B;
    if (id < 0x99)
        return 0x0C;
    return 0x0D;
}

// Both releases share two trainer pictures: the Juggler's and the Scientist's.
inline int pictureClassOf(int classId)
{
    return classId == 13 ? 21 : classId == 27 ? 28 : classId;
}

// What a class pays per level of the party's last Pokémon: made up, but for
// the Youngster's ¥15 and one figure with a hundreds digit.
inline int prizePerLevel(int classId)
{
    if (classId == 1)
        return 15;
    if (classId == 47)
        return 123;
    return classId * 7 % 99 + 1;
}

inline std::uint8_t bcd(int value)
{
    return static_cast<std::uint8_t>(value / 10 << 4 | value % 10);
}

// A blob with an outline, bands of two shades and a few dark spots, of
// w × h tiles; the seed moves and shapes it. Level bands cost fewer bytes
// than slanted ones.
inline corvelle::Picture shape(int columns, int rows, std::uint32_t seed, bool level = false)
{
    const int width = columns * 8;
    const int height = rows * 8;
    corvelle::Picture picture { width, height, std::vector<std::uint8_t>(std::size_t(width * height)) };
    const double cx = width / 2.0 + double(seed % 5) - 2;
    const double cy = height / 2.0 + double(seed / 5 % 5) - 2;
    const double rx = width * 0.42;
    const double ry = height * 0.44;
    const int lobes = 3 + int(seed % 4);
    const double phase = double(seed % 17) / 3.0;
    const int band = 3 + int(seed % 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const double dx = (x - cx) / rx;
            const double dy = (y - cy) / ry;
            const double reach = 1.0 + 0.18 * std::sin(lobes * std::atan2(dy, dx) + phase);
            const double d = std::sqrt(dx * dx + dy * dy) / reach;
            std::uint8_t shade = 0;
            if (d <= 1.0)
                shade = d > 0.86 ? 3 : (((level ? 0 : x) + 2 * y + int(seed)) / band % 3 == 0 ? 2 : 1);
            picture.shades[std::size_t(y * width + x)] = shade;
        }
    }
    for (int spot = 0; spot < 3; ++spot) {
        const int sx = int(cx) - 6 + spot * 6;
        const int sy = int(cy) - 4 + (spot % 2) * 3;
        for (int y = sy; y < sy + 3; ++y) {
            for (int x = sx; x < sx + 2; ++x) {
                if (x >= 0 && y >= 0 && x < width && y < height)
                    picture.shades[std::size_t(y * width + x)] = 3;
            }
        }
    }
    return picture;
}

inline std::uint32_t seedOf(Release release, int what)
{
    return std::uint32_t(what * 2654435761u) >> 7 ^ (release == Release::Yellow ? 0x5A5u : 0u);
}

// The made-up picture of a species id (5 to 7 tiles square, like the
// games'), of a trainer class (always 7×7) and of Jessie & James.
inline corvelle::Picture speciesPicture(Release release, std::uint8_t id)
{
    // The fossils and the ghost must fit between the pointers the code holds.
    const bool special = id >= 0xB6 && id <= 0xB8;
    const int tiles = id == 0xB6 || id == 0xB8 ? 6 : id == 0xB7 ? 7 : 5 + id % 3;
    return shape(tiles, tiles, seedOf(release, id), special);
}

inline corvelle::Picture trainerPicture(Release release, int classId)
{
    return shape(7, 7, seedOf(release, 0x100 + pictureClassOf(classId)), true);
}

inline corvelle::Picture jessieJamesPicture()
{
    return shape(7, 7, seedOf(Release::Yellow, 0x200), true);
}

// Every mode and both orders in turn, so that lookups meet all of them.
inline pictureencoder::Options optionsFor(int what)
{
    return { what % 3, what / 3 % 2, 0 };
}

// Room in the banks: the fixed places first, then the rest first fit.
class Banks {
public:
    void take(int bank, int pointer, int size)
    {
        for (const auto &[begin, end] : used_[bank]) {
            if (pointer < end && begin < pointer + size)
                qFatal("bank 0x%02X: 0x%04X overlaps another picture", bank, pointer);
        }
        used_[bank].push_back({ pointer, pointer + size });
    }

    int place(int bank, int size)
    {
        int at = 0x4000;
        for (bool moved = true; moved;) {
            moved = false;
            for (const auto &[begin, end] : used_[bank]) {
                if (at < end && begin < at + size) {
                    at = end;
                    moved = true;
                }
            }
        }
        if (at + size > 0x8000)
            qFatal("bank 0x%02X is full", bank);
        take(bank, at, size);
        return at;
    }

private:
    std::map<int, QList<std::pair<int, int>>> used_;
};

inline std::int32_t offsetOf(int bank, int pointer)
{
    return bank * bankSize + pointer - 0x4000;
}

inline void put(QByteArray &rom, std::int32_t offset, const std::vector<std::uint8_t> &bytes)
{
    rom.replace(offset, qsizetype(bytes.size()),
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

inline void putWord(QByteArray &rom, std::int32_t offset, int value)
{
    rom[offset] = char(value & 0xFF);
    rom[offset + 1] = char(value >> 8);
}

// The stream written at a bank's pointer, with its pointer.
inline int placeStream(QByteArray &rom, Banks &banks, int bank, const std::vector<std::uint8_t> &stream)
{
    const int pointer = banks.place(bank, int(stream.size()));
    put(rom, offsetOf(bank, pointer), stream);
    return pointer;
}

// The fields of the base stats entry the pictures use; its stats and
// moves are another fixture's (movesrom.h).
inline void putEntry(QByteArray &rom, std::int32_t entry, int dex, std::uint8_t dimensions, int pointer)
{
    rom[entry] = char(dex);
    rom[entry + 10] = char(dimensions);
    putWord(rom, entry + 11, pointer);
}

// The nibbles of a stream's first byte the other way round: how the game's
// placement reads the table byte.
inline std::uint8_t placedAs(const std::vector<std::uint8_t> &stream)
{
    return std::uint8_t(stream[0] >> 4 | stream[0] << 4);
}

// Lays a release's picture tables and pictures into `rom` (1 MiB at least);
// its other bytes stay as they are, the header's checksum included.
inline void layPictures(QByteArray &rom, Release release)
{
    const Places &at = placesOf(release);
    Banks banks;
    for (const Special &special : at.specials) {
        const std::vector<std::uint8_t> stream
            = pictureencoder::encode(speciesPicture(release, special.id), optionsFor(special.id));
        if (placedAs(stream) != special.dimensions)
            qFatal("special picture 0x%02X: wrong size", special.id);
        banks.take(special.bank, special.pointer, int(stream.size()));
        put(rom, offsetOf(special.bank, special.pointer), stream);
    }
    if (at.jessieJames) {
        const std::vector<std::uint8_t> stream = pictureencoder::encode(jessieJamesPicture(), optionsFor(2));
        banks.take(trainerBank, at.jessieJames, int(stream.size()));
        put(rom, offsetOf(trainerBank, at.jessieJames), stream);
    }
    if (at.mewEntry)
        banks.take(1, at.mewEntry, 28);

    for (int k = 0; k < 190; ++k)
        rom[at.dexOrder + k] = 0;
    for (int dex = 1; dex <= 151; ++dex) {
        const std::uint8_t id = corvelle::species::idOf(dex);
        rom[at.dexOrder + id - 1] = char(dex);
        const std::vector<std::uint8_t> stream
            = pictureencoder::encode(speciesPicture(release, id), optionsFor(id));
        const int pointer = placeStream(rom, banks, bankOf(release, id), stream);
        const std::int32_t entry = id == mewId && at.mewEntry ? at.mewEntry : at.baseStats + 28 * (dex - 1);
        putEntry(rom, entry, dex, placedAs(stream), pointer);
    }

    std::map<int, int> pointers; // by the class whose picture it is
    for (int classId = 1; classId <= 47; ++classId) {
        const int owner = pictureClassOf(classId);
        if (!pointers.count(owner))
            pointers[owner] = placeStream(rom, banks, trainerBank,
                pictureencoder::encode(trainerPicture(release, owner), optionsFor(owner)));
        const std::int32_t entry = at.trainerTable + 5 * (classId - 1);
        putWord(rom, entry, pointers[owner]);
        const int perLevel = prizePerLevel(classId);
        rom[entry + 2] = char(bcd(perLevel / 100));
        rom[entry + 3] = char(bcd(perLevel % 100));
        rom[entry + 4] = 0;
    }
}

// A 1 MiB image of code-like filler with the release's title and its pictures.
inline QByteArray build(Release release)
{
    QByteArray rom(romSize, '\xC9');
    const QByteArray title = release == Release::RedBlue ? "POKEMON RED" : "POKEMON YELLOW";
    rom.replace(0x134, title.size(), title);
    layPictures(rom, release);
    return rom;
}

} // namespace picturerom
