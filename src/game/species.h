// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The 152 species choices of each species list, and the id byte the ROM
// stores for each. A list position is an index into both tables.
namespace corvelle::species {

inline constexpr int count = 152;

extern const std::array<std::string_view, count> speciesnames;
extern const std::array<std::uint8_t, count> speciesids;

// The id stored for a list position; the position must be 0 to 151.
std::uint8_t idOf(int position);

// The list position of an id byte, or none when no species has that id.
std::optional<int> positionOf(std::uint8_t id);

std::string_view nameOf(int position);

// The list position of a species named in any letter case ("nidoran (m)");
// none for a text that is no species' whole name.
std::optional<int> positionOfName(std::string_view name);

// The species name of an id byte, or "Unknown ($1F)" for an id that no
// species has: how an id is named wherever it is shown.
std::string labelOf(std::uint8_t id);

} // namespace corvelle::species
