// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "offsets/classentries.h"
#include "rom/romimage.h"

#include <QString>

#include <iosfwd>

// Every trainer of every class with the party the window would show for it.
namespace corvelle::cli {

// One tab-separated line per trainer: class, index, offset, format, level,
// members, location.
void dumpText(const RomImage &image, const RomClasses &rom, std::ostream &out);

// The same as JSON, one trainer object per line.
void dumpJson(const RomImage &image, const RomClasses &rom, const QString &romPath, std::ostream &out);

} // namespace corvelle::cli
