// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A trainer index as the game counts a class's trainers and as the user
// reads and types it everywhere: in hex, at least two digits.
namespace corvelle {

// "00", "0A", "FF", "100".
std::string indexText(std::int64_t index);

// An index written so, in either letter case and with or without leading
// zeros ("0a", "A", "100"): one to eight hex digits that make a
// non-negative 32-bit number; none for anything else.
std::optional<std::int32_t> parseIndex(std::string_view text);

} // namespace corvelle
