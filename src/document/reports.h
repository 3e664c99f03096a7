// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QString>

#include <string>

// What the user is told once a save or an export is done: one text, for the
// window's message and the command line's output alike (lines "\n").
namespace corvelle {

// "Trainer Battle data saved successfully!", then where it was saved to
// (Save As), the backup written beside backups of another ROM, and another
// program's version kept before it was overwritten.
std::string savedReport(const SaveResult &result);

// What the patch written to target was made against and what it holds, and
// the backups of another ROM passed over.
std::string patchReport(const PatchResult &result, const QString &target);

} // namespace corvelle
