// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/battlescreen.h"

#include "game/gametext.h"

#include <string_view>
#include <utility>

namespace corvelle::check {

namespace {

// The LCD control register, the background's scroll and the window's position, all read through
// the bus each time the tiles are fetched.
constexpr std::uint16_t lcdControl = 0xFF40;
constexpr std::uint16_t scrollY = 0xFF42;
constexpr std::uint16_t scrollX = 0xFF43;
constexpr std::uint16_t windowTop = 0xFF4A;
constexpr std::uint16_t windowLeft = 0xFF4B;
// A background or window map is 32 by 32 tile bytes, so a scrolled background column wraps around
// at 32.
constexpr int mapSize = 32; // tiles a side of a background map

// The font's tiles beyond the letters: two letters in one, a menu's
// cursors; a border, a picture's tile and the blinking "▼" read as a space.
std::string tileText(std::uint8_t tile)
{
    // These tiles are searched before letterOf, so their text is what they read as; a tile that
    // neither knows reads as a space.
    static constexpr std::pair<std::uint8_t, std::string_view> tiles[] = {
        { 0xBB, "'d" },
        { 0xBC, "'l" },
        { 0xBD, "'s" },
        { 0xBE, "'t" },
        { 0xBF, "'v" },
        { 0xE1, "PK" },
        { 0xE2, "MN" },
        { 0xE4, "'r" },
        { 0xE5, "'m" },
        { 0xEC, "\xE2\x96\xB7" }, // ▷
        { 0xED, "\xE2\x96\xB6" }, // ▶
        { 0xF2, "." },
    };
    for (const auto &[byte, text] : tiles) {
        if (byte == tile)
            return std::string(text);
    }
    if (const auto letter = letterOf(tile))
        return std::string(*letter);
    return " ";
}

// A line of nothing but spaces, or an empty one, gives an empty string, which textBoxText then
// skips.
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

} // namespace

std::vector<std::uint8_t> textBoxTiles(const GameBoy &gameBoy)
{
    // The window, where it is on and covers a tile, else the scrolled
    // background: the games draw their screens on the window.
    const std::uint8_t control = gameBoy.read(lcdControl);
    // LCD control bit 3 picks the background's map, bit 6 the window's, and bit 5 turns the window
    // on; each map starts at 0x9800 or 0x9C00.
    const std::uint16_t backgroundMap = control & 0x08 ? 0x9C00 : 0x9800;
    const std::uint16_t windowMap = control & 0x40 ? 0x9C00 : 0x9800;
    const bool window = control & 0x20;
    const int windowY = gameBoy.read(windowTop);
    // The register holds the window's left edge plus 7, so 7 puts the window at pixel column 0.
    const int windowX = gameBoy.read(windowLeft) - 7;
    const int top = gameBoy.read(scrollY);
    const int left = gameBoy.read(scrollX);
    std::vector<std::uint8_t> tiles;
    tiles.reserve(std::size_t(screenColumns) * textBoxRows);
    for (int row = 0; row < textBoxRows; ++row) {
        const int y = (textBoxTop + row) * 8;
        for (int column = 0; column < screenColumns; ++column) {
            const int x = column * 8;
            int at = 0;
            // Each tile is sampled at its top-left pixel: one at or below and right of the
            // window's corner comes from the window map, which is not scrolled.
            if (window && y >= windowY && x >= windowX)
                at = windowMap + (y - windowY) / 8 * mapSize + (x - windowX) / 8;
            else
                at = backgroundMap + (y + top) / 8 % mapSize * mapSize + (x + left) / 8 % mapSize;
            tiles.push_back(gameBoy.readVideo(static_cast<std::uint16_t>(at)));
        }
    }
    return tiles;
}

std::string textBoxText(std::span<const std::uint8_t> tiles)
{
    std::string text;
    // The tiles are cut every 20; a shorter last row is read up to the span's end.
    for (std::size_t row = 0; row * screenColumns < tiles.size(); ++row) {
        std::string line;
        for (std::size_t column = 0; column < screenColumns && row * screenColumns + column < tiles.size();
             ++column)
            line += tileText(tiles[row * screenColumns + column]);
        line = trimmed(line);
        // A run of spaces (between a menu's columns) reads as one.
        std::string squeezed;
        // Runs of spaces inside a trimmed line shrink to one: "FIGHT   PKMN" becomes "FIGHT PKMN".
        for (const char c : line) {
            if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ')
                continue;
            squeezed += c;
        }
        // A blank row adds nothing, not even a joining space.
        if (squeezed.empty())
            continue;
        if (!text.empty())
            text += ' ';
        text += squeezed;
    }
    return text;
}

bool textBoxBlank(const ScreenPixels &pixels)
{
    // Every pixel from tile row 12 (pixel row 96) to the bottom; the first with red, green and
    // blue all under 0x40 counts as dark and ends the scan.
    for (int y = textBoxTop * 8; y < screenHeight; ++y) {
        for (int x = 0; x < screenWidth; ++x) {
            const std::uint32_t c = pixels[std::size_t(y) * screenWidth + std::size_t(x)];
            if ((c >> 16 & 0xFF) < 0x40 && (c >> 8 & 0xFF) < 0x40 && (c & 0xFF) < 0x40)
                return false;
        }
    }
    return true;
}

} // namespace corvelle::check
