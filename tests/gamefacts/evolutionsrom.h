// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Evolution entries added to a synthetic image laid out by movesrom.h: the
// entry goes at the head of the species' evolutions-and-learnset record,
// every record after it moves along, and their pointers with them, as the
// game's format has it (movesrom.h's made-up records have no evolutions).

#include "gamefacts/movesrom.h"

#include <QByteArray>

#include <cstdint>

namespace evolutionsrom {

inline int wordAt(const QByteArray &rom, std::int32_t offset)
{
    return std::uint8_t(rom[offset]) | std::uint8_t(rom[offset + 1]) << 8;
}

// `01 level into` at the head of the record of `id`.
inline void addLevelEvolution(
    QByteArray &rom, const movesrom::Places &at, std::uint8_t id, int level, std::uint8_t into)
{
    const QByteArray entry = QByteArray::fromHex("01") + char(level) + char(into);
    const int address = wordAt(rom, at.pointers + 2 * (id - 1));
    const std::int32_t record = at.pointers / movesrom::bankSize * movesrom::bankSize + address - 0x4000;
    // The records after it and the space past them, one entry further on:
    // the bytes past the last record are nobody's.
    const QByteArray rest = rom.mid(record, at.recordsEnd - record);
    rom.replace(record, entry.size() + rest.size(), entry + rest);
    for (int other = 1; other <= 190; ++other) {
        const std::int32_t pointer = at.pointers + 2 * (other - 1);
        const int to = wordAt(rom, pointer);
        if (to > address)
            movesrom::putWord(rom, pointer, to + int(entry.size()));
    }
}

} // namespace evolutionsrom
