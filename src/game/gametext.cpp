// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/gametext.h"

#include <algorithm>
#include <array>
#include <utility>

namespace corvelle {

namespace {

struct Glyph {
    std::uint8_t byte;
    std::string_view text;
};

// Besides the letters and digits, which lie in runs.
constexpr std::array<Glyph, 19> signs { {
    { 0x7F, " " },
    { 0xE8, "." },
    { 0xBA, "é" },
    { 0xEF, "♂" },
    { 0xF5, "♀" },
    { 0x9A, "(" },
    { 0x9B, ")" },
    { 0x9C, ":" },
    { 0x9D, ";" },
    { 0x9E, "[" },
    { 0x9F, "]" },
    { 0xE0, "'" },
    { 0xE3, "-" },
    { 0xE6, "?" },
    { 0xE7, "!" },
    { 0xF3, "/" },
    { 0xF4, "," },
    { 0xF0, "¥" },
    { 0xF1, "×" },
} };

constexpr std::array<std::string_view, 26> upper { "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L",
    "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z" };
constexpr std::array<std::string_view, 26> lower { "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l",
    "m", "n", "o", "p", "q", "r", "s", "t", "u", "v", "w", "x", "y", "z" };
constexpr std::array<std::string_view, 10> digits { "0", "1", "2", "3", "4", "5", "6", "7", "8", "9" };

// The length of the UTF-8 character that starts at text[at].
std::size_t characterLength(std::string_view text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return std::min(length, text.size() - at);
}

std::optional<std::uint8_t> byteOf(std::string_view character)
{
    if (character.size() == 1) {
        const char c = character[0];
        if (c >= 'A' && c <= 'Z')
            return static_cast<std::uint8_t>(0x80 + (c - 'A'));
        if (c >= 'a' && c <= 'z')
            return static_cast<std::uint8_t>(0xA0 + (c - 'a'));
        if (c >= '0' && c <= '9')
            return static_cast<std::uint8_t>(0xF6 + (c - '0'));
    }
    for (const Glyph &glyph : signs) {
        if (glyph.text == character)
            return glyph.byte;
    }
    return std::nullopt;
}

} // namespace

std::optional<std::string_view> letterOf(std::uint8_t byte)
{
    if (byte >= 0x80 && byte <= 0x99)
        return upper[byte - 0x80];
    if (byte >= 0xA0 && byte <= 0xB9)
        return lower[byte - 0xA0];
    if (byte >= 0xF6)
        return digits[byte - 0xF6];
    for (const Glyph &glyph : signs) {
        if (glyph.byte == byte)
            return glyph.text;
    }
    return std::nullopt;
}

EncodedText encodeText(std::string_view text)
{
    EncodedText encoded;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = characterLength(text, at);
        const std::string_view character = text.substr(at, length);
        if (const auto byte = byteOf(character))
            encoded.bytes.push_back(*byte);
        else if (std::find(encoded.unprintable.begin(), encoded.unprintable.end(), character)
            == encoded.unprintable.end())
            encoded.unprintable.emplace_back(character);
        at += length;
    }
    return encoded;
}

std::optional<std::vector<std::vector<std::uint8_t>>> readEndedList(
    std::span<const std::uint8_t> bytes, std::uint8_t end, int count)
{
    std::vector<std::vector<std::uint8_t>> items(1);
    for (const std::uint8_t byte : bytes) {
        if (static_cast<int>(items.size()) > count)
            break;
        if (byte == end)
            items.emplace_back();
        else
            items.back().push_back(byte);
    }
    if (static_cast<int>(items.size()) <= count)
        return std::nullopt;
    items.resize(std::size_t(count));
    return items;
}

std::string decodeText(std::span<const std::uint8_t> bytes)
{
    std::string text;
    for (const std::uint8_t byte : bytes) {
        if (byte == nameEnd)
            break;
        text += letterOf(byte).value_or("?");
    }
    return text;
}

} // namespace corvelle
