// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <cstdint>
#include <vector>

// The untouched ROM, kept beside it before its first save: "red.gb" gets
// "red.gb.bak". A backup once written is never replaced, so it always holds
// the file as it was before Corvelle first changed it.
namespace corvelle {

QString backupPathOf(const QString &romPath);

// Writes the bytes as the backup of romPath, unless a file of that name is
// there already: through a temporary file beside it, renamed into place only
// once written whole and only where nothing of that name exists. True when a
// backup was written, false when one was kept. Throws EBackupError, also
// where a folder or a broken link takes the backup's name.
bool keepBackup(const QString &romPath, const std::vector<std::uint8_t> &untouched);

} // namespace corvelle
