// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A shape of the game's code, written as the facts about the game write one:
//   FA <link> A7 C0 21 <count> .. (D6 C9|3D) 87
// hex bytes; `..` any byte; `<name>` a little-endian 16-bit operand read
// out; `<name:1>` a one-byte operand; `(A|B)` either byte sequence (no
// nesting). A hack may move code anywhere, so its tables are found through
// the operands of the code that reads them, not at fixed addresses.
namespace corvelle {

struct CodeMatch {
    std::int32_t at = 0; // file offset of the first byte
    std::int32_t length = 0;
    std::vector<std::pair<std::string, int>> operands; // in pattern order
    std::vector<int> choices; // which alternative each `( | )` took, from 0

    // The operand of that name; none where the pattern has none.
    std::optional<int> operand(std::string_view name) const;
    int choice(std::size_t group) const { return group < choices.size() ? choices[group] : -1; }
};

// How a search that must give one result ended.
enum class Uniqueness { Unique, NotFound, Ambiguous };

struct UniqueMatch {
    Uniqueness found = Uniqueness::NotFound;
    std::optional<CodeMatch> match; // where found once
};

class CodePattern {
public:
    // Throws std::invalid_argument for a pattern written wrongly: patterns
    // are the program's own text.
    explicit CodePattern(std::string_view text);

    std::optional<CodeMatch> matchAt(const RomImage &image, std::int32_t offset) const;
    // Every match starting in [begin, end), at most `limit` of them.
    std::vector<CodeMatch> find(const RomImage &image, std::int32_t begin, std::int32_t end,
        std::size_t limit = static_cast<std::size_t>(-1)) const;
    UniqueMatch unique(const RomImage &image, std::int32_t begin, std::int32_t end) const;

private:
    struct Token {
        enum class Kind { Byte, Any, Operand, Choice } kind = Kind::Byte;
        std::uint8_t value = 0;
        std::string name; // an operand's
        int width = 0; // an operand's bytes
        std::vector<std::vector<std::uint8_t>> alternatives; // a choice's
    };
    std::vector<Token> tokens_;
};

// The file offset of an address that code in `bank` reads: bank 0 below
// 0x4000, the bank itself from 0x4000 to 0x7FFF; none above.
std::optional<std::int32_t> offsetInBank(int bank, int address);
// The bank a file offset lies in.
inline int bankOf(std::int32_t offset)
{
    return offset / 0x4000;
}
// The address code sees a file offset at, with its bank switched in.
inline int addressOf(std::int32_t offset)
{
    return offset < 0x4000 ? offset : 0x4000 + offset % 0x4000;
}

} // namespace corvelle
