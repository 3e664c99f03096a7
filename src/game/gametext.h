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

// The character a byte draws, as UTF-8; none for a byte that draws none of
// the name characters.
std::optional<std::string_view> characterOf(std::uint8_t byte);

// Bytes as the game draws them, up to the end byte; a byte that is no name
// character shows as "?".
std::string decodeText(std::span<const std::uint8_t> bytes);

} // namespace corvelle
