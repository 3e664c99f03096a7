// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/bankreader.h"

#include <cstdint>
#include <string>
#include <vector>

// The evolution entries at the head of a species' evolutions-and-learnset
// record: by level (`01 level species`), by item (`02 item level
// species`) or by trade (`03 level species`), up to the 0x00 before the
// learnset. The game's evolution code reads them with their minimum level;
// the code that gives moves skips them (speciesdata.h).
namespace corvelle {

enum class EvolutionKind : std::uint8_t { Level = 1, Item = 2, Trade = 3 };

struct Evolution {
    EvolutionKind kind = EvolutionKind::Level;
    int level = 1; // the least level at which it happens
    std::uint8_t item = 0; // for an item evolution
    std::uint8_t species = 0; // the id it gives

    bool operator==(const Evolution &) const = default;
};

struct EvolutionsRead {
    std::vector<Evolution> entries; // as far as they could be read
    std::string problem; // why the rest could not be; empty where they end as the game's do
};

// The entries from the record's first byte; the reader is left where it was.
EvolutionsRead readEvolutions(BankReader bytes, std::uint8_t id);

} // namespace corvelle
