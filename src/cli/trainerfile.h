// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "offsets/classentries.h"
#include "rom/romimage.h"

#include <QByteArray>

#include <iosfwd>
#include <string>
#include <vector>

// The whole game's parties as one JSON file, to keep in version control and
// edit in a text editor: written by export, read back by apply.
namespace corvelle::cli {

// {"game": ..., "trainers": [ one object per line ]}: every trainer whose
// record is found, in class and index order, with its class, index,
// location, kind, level or levels and species by name.
void exportTrainers(const RomImage &image, const RomClasses &rom, std::ostream &out);

struct Applied {
    std::vector<std::string> changes; // "Youngster 00: Lv11 Rattata, Ekans -> Lv12 Rattata, Pidgey"
    std::vector<std::string> refusals; // "Youngster 00: ..." for each trainer refused
    RomImage image; // with every change, when there is no refusal
};

// Reads such a file and makes every change to a copy of the image, all or
// nothing: trainers whose entry equals what the ROM holds are not touched;
// any refusal (a rule of the window's Save, an unknown class or trainer, a
// malformed entry) leaves the image unchanged and is listed. Throws
// Exception for a file that is no such export at all.
Applied applyTrainers(const RomImage &image, const RomClasses &rom, const QByteArray &json);

} // namespace corvelle::cli
