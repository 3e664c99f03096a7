// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classfacts.h"
#include "game/release.h"
#include "rom/romimage.h"

#include <cstdint>
#include <optional>
#include <string>

// The class tables of a ROM, found as the game finds them: through the code
// that reads each one (classfacts.h), so a hack whose tables moved is read
// where its own code leads.
namespace corvelle {

// A table found through an operand of the game's code.
struct FoundTable {
    std::int32_t offset = 0; // the table's first byte in the file
    std::int32_t operand = 0; // the file offset of the 2-byte address that leads there
    bool atHome = false; // where the release keeps it
};

struct ClassTables {
    FoundTable moveChoice;
    FoundTable layerPointers;
    FoundTable money;
    FoundTable names;
    int namesBank = 0;
    FoundTable ai;
    FoundTable speech;
};

struct ClassTablesRead {
    std::optional<ClassTables> tables;
    std::string problem; // why none, in lower case ("no code reads the class names")
};

// Every class table of the image, or why not.
ClassTablesRead findClassTables(const RomImage &image, const Release &release);

// The file offset an address of a bank leads to; none outside 0x4000 to
// 0x7FFF (or 0x0000 to 0x3FFF for bank 0).
std::optional<std::int32_t> offsetInBank(int bank, std::uint16_t address);

// The operands of every place the pattern matches in the bank (all banks
// where bank is -1), each operand by its name: `<name>` is a 2-byte
// little-endian word, `<name:1>` one byte; `..` matches any byte.
struct PatternMatch {
    std::int32_t at = 0; // the first byte matched
    std::vector<std::pair<std::string, std::int32_t>> operands; // name, file offset of its first byte
};
std::vector<PatternMatch> findCode(const RomImage &image, int bank, std::string_view pattern);

} // namespace corvelle
