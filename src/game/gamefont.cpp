// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/gamefont.h"

#include "game/codepattern.h"

#include <algorithm>

namespace corvelle {

namespace {

// LoadFontTilePatterns: the font's address, its destination (vFont) and
// size (0x400 bytes), then its bank.
constexpr std::string_view fontCode = "21 <table> 11 00 88 01 00 04 3E <bank:1>";
constexpr int glyphs = 0x80;
constexpr int glyphBytes = tileSize;

} // namespace

TextPicture drawGameText(const RomImage &image, const std::vector<NameBytes> &lines)
{
    const UniqueMatch found
        = CodePattern(fontCode).unique(image, 0, std::min(image.size(), Release::bankSize));
    if (found.found != Uniqueness::Unique)
        return { std::nullopt, "no code of this ROM loads the game's font as the game's does" };
    const auto font = offsetInBank(*found.match->operand("bank"), *found.match->operand("table"));
    if (!font || *font + glyphs * glyphBytes > image.size())
        return { std::nullopt, "the game's font lies outside the ROM" };

    std::size_t columns = 0;
    for (const NameBytes &line : lines)
        columns = std::max(columns, line.size());
    Picture picture;
    picture.width = static_cast<int>(columns) * tileSize;
    picture.height = lines.empty() ? 0 : (2 * static_cast<int>(lines.size()) - 1) * tileSize;
    picture.shades.assign(std::size_t(picture.width * picture.height), 0);
    for (std::size_t row = 0; row < lines.size(); ++row) {
        for (std::size_t column = 0; column < lines[row].size(); ++column) {
            const std::uint8_t byte = lines[row][column];
            if (byte < 0x80)
                continue;
            const std::int32_t glyph = *font + (byte - 0x80) * glyphBytes;
            for (int y = 0; y < tileSize; ++y) {
                const std::uint8_t bits = *image.byteAt(glyph + y);
                for (int x = 0; x < tileSize; ++x) {
                    if (bits & (0x80 >> x))
                        picture.shades[std::size_t(
                            (int(row) * 2 * tileSize + y) * picture.width + int(column) * tileSize + x)]
                            = 3;
                }
            }
        }
    }
    return { std::move(picture), {} };
}

std::vector<NameBytes> meetingLines(const NameBytes &name)
{
    NameBytes first = name;
    first.push_back(0x7F);
    const NameBytes wants = encodeText("wants").bytes;
    first.insert(first.end(), wants.begin(), wants.end());
    return { first, encodeText("to fight!").bytes };
}

} // namespace corvelle
