// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A class's prize money: the game reads two BCD bytes of the class's entry
// (the table writes a third, never read) as a multiplier, and pays it once
// for each level of the party's last Pokémon. Each addition stops at 9999,
// and past it the game writes into the RAM that follows.
namespace corvelle {

inline constexpr int maxPrize = 9999;

// The multiplier two BCD bytes give; none where a digit is not 0 to 9.
std::optional<int> multiplierOf(std::uint8_t high, std::uint8_t low);
// The two BCD bytes of a multiplier 0 to 9999.
std::array<std::uint8_t, 2> multiplierBytes(int multiplier);

// What beating a party pays, as the game pays it: multiplier × the level
// of its last Pokémon.
int prizeFor(int multiplier, int lastLevel);

// Why the multiplier cannot be written, or none.
std::optional<std::string> multiplierRefusal(int multiplier);
// That a party would pass the game's limit ("Brock 00 pays 99 × 120 =
// 11880, past 9999: the game stops at 9999 and writes over other RAM").
std::string prizeOverflow(const std::string &trainer, int multiplier, int lastLevel);

} // namespace corvelle
