// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The small words every message is built with, written once.
namespace corvelle::messages {

// As the games write it, for one Pokémon or many.
inline const std::string pokemon = "Pok\xC3\xA9mon";

// A number in upper-case hex, at least `digits` digits, after `mark`:
// "$39CBA" as offsets are shown, "0x1F" for a byte, "0A" with no mark.
// Offsets and bytes are 32-bit: a negative number shows as its 32 bits.
std::string hex(std::int64_t value, int digits = 1, std::string_view mark = "$");

// "1 trainer", "3 trainers".
std::string counted(std::int64_t count, std::string_view one, std::string_view many);

} // namespace corvelle::messages
