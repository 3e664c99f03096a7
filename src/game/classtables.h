// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/classfacts.h"
#include "game/codepattern.h"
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

} // namespace corvelle
