// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QString>

#include <iosfwd>

// Every trainer of every class with the party the window would show for it.
namespace corvelle::cli {

// One tab-separated line per trainer: class, index, offset, format, level,
// members, location.
void dumpText(const Document &document, std::ostream &out);

// The same as JSON, one trainer object per line, in the form export
// writes, with each record's offset; a trainer without a party gives the
// reason.
void dumpJson(const Document &document, std::ostream &out);

} // namespace corvelle::cli
