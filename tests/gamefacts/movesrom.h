// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the English Red/Blue and Yellow build a trainer's Pokémon from, laid
// into a synthetic image where the releases keep it: the dex-order table,
// the base-stats entries (Red/Blue's Mew apart in bank 0x01), the
// evolutions-and-learnset pointers and records in id order, the move-name
// list and the operands that lead to it, the trainer DVs, and the special
// moves — Red/Blue's LoneMoves, TeamMoves and champion operands, Yellow's
// one table — as the facts give them. Every place is written from the
// games' facts, not taken from the editor's own tables.
//
// The species of the facts' worked examples hold their real base stats,
// starting moves and learnsets (Geodude's record at its real offset);
// every other species has made-up ones, sized so that the records fill
// their area exactly as the releases' do.

#include "game/movenames.h"
#include "game/species.h"

#include <QByteArray>
#include <QList>
#include <QtGlobal>

#include <array>
#include <cstdint>
#include <optional>

namespace movesrom {

struct Places {
    bool yellow;
    std::int32_t dexOrder;
    std::int32_t baseStats;
    int entries; // in the table
    std::int32_t mewEntry; // Red/Blue: Mew's own entry; 0 in Yellow
    std::int32_t pointers; // the records follow them directly
    std::int32_t recordsEnd; // past the last record's 0x00
    std::int32_t geodudeRecord;
    std::int32_t names;
    std::int32_t nameBankAt;
    std::int32_t nameAddressAt;
    std::array<std::int32_t, 2> dvs; // `3E AD 06 SS`, party build and battle
};

inline const Places red { false, 0x41024, 0x383DE, 150, 0x425B, 0x3B05C, 0x3B9EC, 0x3B8FC, 0xB0000, 0x3065,
    0x375F, { 0xF36E, 0x3EB26 } };
inline const Places yellow { true, 0x410B1, 0x383DE, 151, 0, 0x3B1E5, 0x3BBAB, 0x3BABB, 0xBC000, 0x2F5A,
    0x3756, { 0xF1EA, 0x3ECAC } };

inline constexpr std::int32_t bankSize = 0x4000;
inline constexpr std::uint8_t geodude = 0xA9;
inline constexpr std::uint8_t onix = 0x22;
inline constexpr std::uint8_t pidgeot = 0x97;
inline constexpr std::uint8_t mew = 0x15;
inline constexpr std::uint8_t chansey = 0x28;
inline constexpr std::uint8_t primeape = 0x75;

struct Species {
    std::uint8_t id;
    std::array<int, 5> base; // HP, Attack, Defense, Speed, Special
    std::array<std::uint8_t, 4> moves;
    QByteArray record; // evolutions, 0x00, pairs, 0x00
};

// The species whose data the tests check against the facts. Chansey's base
// stats are the facts'; its moves are Red/Blue's in both images. Yellow's
// Primeape has (46, Thrash) before (45, Screech).
inline QList<Species> realSpecies(const Places &at)
{
    QList<Species> known {
        { geodude, { 40, 80, 100, 20, 30 }, { 0x21, 0, 0, 0 },
            QByteArray::fromHex("01 19 27 00 0B 6F 10 58 15 78 1A 6A 1F 59 24 99 00") },
        { onix, { 35, 45, 160, 70, 30 }, { 0x21, 0x67, 0, 0 },
            QByteArray::fromHex("00 0F 14 13 58 19 63 21 15 2B 6A 00") },
        { pidgeot, { 83, 80, 75, 91, 70 }, { 0x10, 0x1C, 0x62, 0 },
            QByteArray::fromHex("00 05 1C 0C 62 15 12 1F 11 2C 61 36 77 00") },
        { mew, { 100, 100, 100, 100, 100 }, { 0x01, 0, 0, 0 },
            QByteArray::fromHex("00 0A 90 14 05 1E 76 28 5E 00") },
        { chansey, { 250, 5, 5, 50, 105 }, { 0x01, 0x03, 0, 0 },
            QByteArray::fromHex("00 18 2F 1E 2D 26 6B 2C 6F 30 71 36 26 00") },
    };
    if (at.yellow)
        known.append({ primeape, { 65, 105, 60, 95, 60 }, { 0x0A, 0x2B, 0x43, 0x02 },
            QByteArray::fromHex("00 09 43 0F 02 15 9A 1B 74 1C 63 25 45 2E 25 2D 67 00") });
    return known;
}

inline std::optional<Species> realOf(const Places &at, std::uint8_t id)
{
    for (const Species &species : realSpecies(at)) {
        if (species.id == id)
            return species;
    }
    return std::nullopt;
}

inline int dexOf(std::uint8_t id)
{
    const std::optional<int> position = corvelle::species::positionOf(id);
    return position && *position >= 1 && *position <= 151 ? *position : 0;
}

// Made-up stats and one to three starting moves.
inline Species madeUp(std::uint8_t id)
{
    const int dex = dexOf(id);
    Species species { id,
        { 30 + dex * 37 % 90, 20 + dex * 53 % 110, 25 + dex * 29 % 100, 15 + dex * 41 % 120,
            20 + dex * 31 % 105 },
        { 0, 0, 0, 0 }, {} };
    for (int k = 0; k <= dex % 3; ++k)
        species.moves[std::size_t(k)] = std::uint8_t(1 + (dex * 11 + k * 29) % 0xA5);
    return species;
}

// A made-up record of `pairs` level-move pairs, after a level evolution
// where `evolves`.
inline QByteArray madeUpRecord(std::uint8_t id, int pairs, bool evolves)
{
    const int dex = dexOf(id);
    QByteArray record;
    if (evolves)
        record.append('\x01')
            .append(char(16 + dex % 20))
            .append(char(corvelle::species::idOf(dex % 151 + 1)));
    record.append('\0');
    int level = 3 + dex % 5;
    for (int k = 0; k < pairs; ++k) {
        level += 2 + (dex + k) % 6;
        record.append(char(level)).append(char(1 + (dex * 7 + k * 13) % 0xA5));
    }
    return record.append('\0');
}

// The records of ids first to last, in order, filling `bytes` exactly.
inline QByteArray recordsFilling(const Places &at, int first, int last, int bytes)
{
    QList<int> free;
    int fixed = 0;
    for (int id = first; id <= last; ++id) {
        if (const std::optional<Species> real = realOf(at, std::uint8_t(id)))
            fixed += int(real->record.size());
        else if (dexOf(std::uint8_t(id)) == 0)
            fixed += 2; // `00 00`: not a Pokémon
        else
            free.append(id);
    }
    int left = bytes - fixed - 2 * int(free.size());
    const bool evolves = left % 2 != 0;
    if (evolves)
        left -= 3;
    const int pairs = left / 2;
    if (free.isEmpty() || left < 0 || pairs / free.size() > 12)
        qFatal("no made-up records fill %d bytes", bytes);
    QByteArray records;
    int turn = 0;
    for (int id = first; id <= last; ++id) {
        if (const std::optional<Species> real = realOf(at, std::uint8_t(id))) {
            records += real->record;
        } else if (dexOf(std::uint8_t(id)) == 0) {
            records += QByteArray(2, '\0');
        } else {
            const int mine = int(pairs / free.size()) + (turn < pairs % free.size() ? 1 : 0);
            records += madeUpRecord(std::uint8_t(id), mine, evolves && turn == 0);
            ++turn;
        }
    }
    return records;
}

inline void putWord(QByteArray &rom, std::int32_t offset, int value)
{
    rom[offset] = char(value & 0xFF);
    rom[offset + 1] = char(value >> 8);
}

inline int addressOf(std::int32_t offset)
{
    return 0x4000 + offset % bankSize;
}

// The game's letters for a name in capitals: A-Z, space, '-'.
inline QByteArray encodedName(std::string_view name)
{
    QByteArray bytes;
    for (const char c : name) {
        if (c >= 'a' && c <= 'z')
            bytes.append(char(0x80 + c - 'a'));
        else if (c >= 'A' && c <= 'Z')
            bytes.append(char(0x80 + c - 'A'));
        else if (c == ' ')
            bytes.append('\x7F');
        else
            bytes.append('\xE3');
    }
    return bytes;
}

// Yellow's special-move table, entry by entry as the facts list it.
inline QByteArray yellowSpecialMoves()
{
    return QByteArray::fromHex("02 0F 02 02 21 02 03 51 00"
                               "01 0E 01 04 5A 00"
                               "22 01 02 03 14 02 04 75 00"
                               "23 01 02 04 3D 00"
                               "24 01 01 01 55 01 02 05 01 03 19 01 04 2D 00"
                               "25 01 01 03 48 02 01 4B 03 01 50 00"
                               "26 01 01 01 5C 01 02 21 02 01 5C 02 03 30 03 01 5C 03 02 26"
                               " 04 01 8D 04 02 68 04 03 5E 04 04 5C 00"
                               "27 01 01 01 35 01 04 6D 03 01 35 03 02 7E 03 03 73 00"
                               "28 01 01 01 94 02 01 86 02 04 95 03 01 95 00"
                               "1D 03 01 03 5A 02 02 68 03 01 59 03 03 57 04 01 59 04 02 2B 04 03 57"
                               " 05 01 9D 05 04 59 00"
                               "2C 01 01 01 3D 02 03 3A 03 01 5E 03 02 39 04 03 8E 05 03 3B 00"
                               "21 01 01 01 9D 01 02 67 01 04 5B 02 03 07 02 04 68 03 01 18 03 02 19"
                               " 03 04 68 04 01 9D 04 02 67 04 04 59 05 02 02 05 03 46 00"
                               "2E 01 01 02 A4 01 03 7A 01 04 48 02 02 5C 02 04 8D 03 02 7A 04 01 23"
                               " 05 02 5E 00"
                               "2F 01 01 01 52 02 01 56 02 03 55 03 01 3D 03 02 23 03 03 3A 04 01 11"
                               " 04 02 81 04 03 13 05 01 3B 05 02 7E 05 03 57 00"
                               "2B 01 01 03 59 02 04 86 03 04 49 04 01 3A 05 01 6D 05 04 53 06 03 62 00"
                               "2B 02 01 03 59 02 04 86 03 04 49 04 01 55 05 01 3A 06 02 73 06 03 62 00"
                               "2B 03 01 03 59 02 04 86 03 04 49 04 01 6D 04 04 53 05 01 55 06 01 3E"
                               " 06 03 62 00"
                               "FF");
}

// Red/Blue's special moves: the tables before the trainer table and the
// operands of the party-reading code that lead to them.
inline void layRedBlueSpecialMoves(QByteArray &rom)
{
    // LoneMoves: (member from 0, move) for Brock ... Giovanni; TeamMoves:
    // (class, move) for the Elite Four, then 0xFF.
    const QByteArray lone = QByteArray::fromHex("01 75 01 3D 02 55 02 48 03 5C 03 95 03 7E 04 5A");
    const QByteArray team = QByteArray::fromHex("2C 3B 21 5A 2E 5C 2F 70 FF");
    rom.replace(0x39D22, lone.size(), lone);
    rom.replace(0x39D32, team.size(), team);
    rom.replace(0x39CB9, 3, QByteArray::fromHex("21 22 5D"));
    rom.replace(0x39CD1, 3, QByteArray::fromHex("21 32 5D"));
    // Sky Attack; Bulbasaur → Mega Drain, Charmander → Fire Blast, else Blizzard.
    rom.replace(0x39CE9, 2, QByteArray::fromHex("3E 8F"));
    rom.replace(0x39CF1, 4, QByteArray::fromHex("FE 99 06 48"));
    rom.replace(0x39CF7, 4, QByteArray::fromHex("FE B0 06 7E"));
    rom.replace(0x39CFD, 2, QByteArray::fromHex("06 3B"));
}

inline void layYellowSpecialMoves(QByteArray &rom)
{
    const QByteArray table = yellowSpecialMoves();
    if (table.size() != 0x39DD1 - 0x39C6B)
        qFatal("Yellow's special-move table is %d bytes", int(table.size()));
    rom.replace(0x39C6B, table.size(), table);
    rom.replace(0x39C19, 3, QByteArray::fromHex("21 6B 5C"));
}

// Lays a release's tables into `rom` (1 MiB at least); its other bytes
// stay as they are.
inline void layMoves(QByteArray &rom, const Places &at)
{
    for (int k = 0; k < 190; ++k)
        rom[at.dexOrder + k] = 0;
    for (int dex = 1; dex <= 151; ++dex) {
        const std::uint8_t id = corvelle::species::idOf(dex);
        rom[at.dexOrder + id - 1] = char(dex);
        if (dex > at.entries && !(id == mew && at.mewEntry))
            continue;
        const std::int32_t entry = id == mew && at.mewEntry ? at.mewEntry : at.baseStats + 28 * (dex - 1);
        const Species species = realOf(at, id).value_or(madeUp(id));
        // The picture's fields and the rest are another fixture's.
        rom[entry] = char(dex);
        for (int k = 0; k < 5; ++k)
            rom[entry + 1 + k] = char(species.base[std::size_t(k)]);
        for (int k = 0; k < 4; ++k)
            rom[entry + 15 + k] = char(species.moves[std::size_t(k)]);
    }

    const std::int32_t records = at.pointers + 2 * 190;
    const QByteArray before = recordsFilling(at, 1, geodude - 1, at.geodudeRecord - records);
    const QByteArray geodudeOn = realOf(at, geodude)->record
        + recordsFilling(at, geodude + 1, 190, at.recordsEnd - at.geodudeRecord - 17);
    rom.replace(records, before.size(), before);
    rom.replace(at.geodudeRecord, geodudeOn.size(), geodudeOn);
    // The pointers, by walking the records as they lie.
    std::int32_t record = records;
    for (int id = 1; id <= 190; ++id) {
        putWord(rom, at.pointers + 2 * (id - 1), addressOf(record));
        for (int zeros = 0; zeros < 2; ++record)
            zeros += rom[record] == '\0' ? 1 : 0;
    }

    QByteArray names;
    for (const std::string_view name : corvelle::carriedMoveNames())
        names += encodedName(name) + '\x50';
    const std::int32_t namesEnd = (at.names / bankSize + 1) * bankSize;
    rom.replace(at.names, namesEnd - at.names, names + QByteArray(namesEnd - at.names - names.size(), '\0'));
    rom[at.nameBankAt] = char(at.names / bankSize);
    putWord(rom, at.nameAddressAt, addressOf(at.names));

    for (const std::int32_t dvs : at.dvs)
        rom.replace(dvs, 4, QByteArray::fromHex("3E 98 06 88"));

    if (at.yellow)
        layYellowSpecialMoves(rom);
    else
        layRedBlueSpecialMoves(rom);
}

} // namespace movesrom
