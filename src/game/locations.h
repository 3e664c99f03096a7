// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <cstdint>
#include <optional>
#include <string_view>

// What the program knows of each trainer of a release's game, by the
// class's entry in the game's trainer table and the trainer index: data it
// carries, read from the release's files of facts.
namespace corvelle {

// Where the player meets the trainer; "Unused" for a party that no trainer
// of the game uses. None for a class or index the release does not have.
std::optional<std::string_view> trainerLocation(const GameClass &trainerClass, std::int32_t index);

// The stage of the game at which the player usually meets the trainer: the
// number of badges the player holds then (0 to 8; the Elite Four and the
// Champion are 8). None for an unused party, and for a class or index the
// release does not have.
std::optional<int> trainerStage(const GameClass &trainerClass, std::int32_t index);

} // namespace corvelle
