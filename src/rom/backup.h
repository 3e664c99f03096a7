// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

// The untouched ROM, kept beside it before its first save: "red.gb" gets
// "red.gb.bak". A backup once written is never replaced, so it always holds
// the file as it was before Corvelle first changed it.
namespace corvelle {

QString backupPathOf(const QString &romPath);

struct Backup {
    enum State {
        Written, // by this call
        Kept, // there already (and, where compared, this ROM's)
        Foreign, // there already, but not this ROM as it was opened
    };
    QString path;
    State state = Kept;
    QDateTime modified; // of a backup found there
};

// Tells whether a backup's bytes are of this ROM.
using BackupCheck = std::function<bool(const std::vector<std::uint8_t> &backup)>;

// Writes the bytes as the backup of romPath, unless a file of that name is
// there already: through a temporary file beside it, renamed into place only
// once written whole and only where nothing of that name exists. With a
// check, a backup found there is read and checked. Throws EBackupError, also
// where a folder or a broken link takes the backup's name.
Backup keepBackup(
    const QString &romPath, const std::vector<std::uint8_t> &untouched, const BackupCheck &check = {});

} // namespace corvelle
