// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The game's characters for the names it prints: which byte draws which
// character, the same in every release. Bytes below 0x60 other than the
// name's end are control codes of the text engine (the player's name,
// "POKé"), so a name holds none of them.
namespace corvelle {

inline constexpr std::uint8_t nameEnd = 0x50;

struct EncodedText {
    std::vector<std::uint8_t> bytes; // without the end byte
    std::vector<std::string> unprintable; // each typed character the game has no byte for, once
};

// A typed name (UTF-8) in the game's bytes. Letters keep their case; the
// characters the game cannot print are listed and left out of the bytes.
EncodedText encodeText(std::string_view text);

// A byte's letter as text (UTF-8); none for any other byte (a control code,
// a tile of a picture or a box).
std::optional<std::string_view> letterOf(std::uint8_t byte);

// The game's lists kept without pointers, each item ended by `end` (names
// by 0x50, layer lists by 0x00), read as its code reads them: `count`
// items from the first byte, ends left out; none where the bytes end first.
std::optional<std::vector<std::vector<std::uint8_t>>> readEndedList(
    std::span<const std::uint8_t> bytes, std::uint8_t end, int count);

// Bytes as the game draws them, up to the end byte; a byte that is no name
// character shows as "?".
std::string decodeText(std::span<const std::uint8_t> bytes);

} // namespace corvelle
