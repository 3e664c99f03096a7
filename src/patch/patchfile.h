// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QString;

namespace corvelle {

// Applies the patch file to the ROM file and writes the result to output,
// the one way Corvelle writes files. The ROM patched is the user's
// original: an output that is the ROM, its backup or the patch, whatever
// path names it, is refused with ERefusedEdit and nothing is written.
void applyPatchFile(const QString &rom, const QString &patch, const QString &output);

} // namespace corvelle
