// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"
#include "game/trainerclass.h"
#include "rom/romimage.h"

#include <vector>

// The class tables written back where the game reads them. The money and
// AI entries keep their sizes and are written in place. The names and the
// move-choice lists are written at their home while they fit there, and
// otherwise in the bank's unused space (unusedspace.h), the code's pointer
// to them rewritten; their home is then left as it was. A renamed class
// whose defeat speech prints a string of its own has its word pointed at
// the name the battle already chose, so the speech says the new name.
namespace corvelle {

// Writes every class as given (classes[id - 1], all 47), then reads every
// class back the game's way. Throws ERefusedEdit for a value the game's
// rules refuse, tables the code does not lead to, no room left, or a
// result that does not read back as asked; the image is then as it was
// only where nothing was written (callers write into a copy).
void writeClasses(RomImage &image, const std::vector<ClassProperties> &classes, const Release &release);

// Why the class's properties cannot be written, or none; the AI must be one
// of `aiRoutines` (ClassesRead's).
std::optional<std::string> classRefusal(
    const ClassProperties &properties, const std::vector<std::uint16_t> &aiRoutines);

// The bytes a writer of classes may change for the release: the homes of
// the tables, the pointers to the moved ones, the defeat-speech words (the
// unused space is the parties' writer's too).
std::vector<Area> classTableAreas(const Release &release, const RomImage &image);

} // namespace corvelle
