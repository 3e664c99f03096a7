// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <cstdint>
#include <iosfwd>

// Validates an offsets file against a ROM: one plain line per finding, and
// lines starting "info: " for what is worth knowing but not wrong.
namespace corvelle {

// A class begins "back to back" after the one listed before it when it
// begins after that class begins and no further than this many bytes past
// where that class's records end. Within that distance a gap or an overlap
// means a wrong number or offsets for another release; further away the
// classes are taken to lie apart (a file that lists only some classes).
inline constexpr std::int32_t backToBackDistance = 256;

// Returns the number of findings; ends with a one-line summary. Tells, as
// information, whether the game's trainer table checks (and so whether
// party sizes can change), the room left for parties, and where offsets.ini
// and the table disagree.
int checkOffsets(const Document &document, std::ostream &out);

} // namespace corvelle
