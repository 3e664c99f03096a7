// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Where the player meets each trainer of Pokémon Red and Blue (English
// release): data the program carries, by the class's entry in the game's
// trainer table and the trainer index. "Unused" for a party that no trainer
// of the game uses.
namespace corvelle {

// None for a class or index the release does not have.
std::optional<std::string_view> trainerLocation(int classId, std::int32_t index);

} // namespace corvelle
