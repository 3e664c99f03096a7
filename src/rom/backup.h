// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// The untouched ROM, kept beside it before its first save: "red.gb" gets
// "red.gb.bak". A backup once written is never replaced, so it always holds
// the file as it was before Corvelle first changed it. Where a file of that
// name holds another ROM, it is left as it is and the backup takes the next
// free name: "red.gb.bak.1", "red.gb.bak.2" ...
namespace corvelle {

// The backup's name at that turn: 0 "red.gb.bak", n "red.gb.bak.n".
QString backupPathOf(const QString &romPath, int turn = 0);
// How many names are tried before a backup is refused.
inline constexpr int backupNames = 100;

// A run of file offsets, end excluded.
struct ByteRange {
    std::int32_t begin = 0;
    std::int32_t end = 0;
};

// A backup is this ROM's when it has the ROM's size and differs from the
// ROM as opened only in `writable` (where the editor writes) and in the
// global checksum, which a save keeps right: an earlier state of the same
// ROM, not another game or another version.
bool isBackupOf(const std::vector<std::uint8_t> &backup, const std::vector<std::uint8_t> &opened,
    std::vector<ByteRange> writable);

// Tells whether a backup's bytes are of this ROM.
using BackupCheck = std::function<bool(const std::vector<std::uint8_t> &backup)>;

struct BackupFile {
    QString path;
    QDateTime modified;
};

struct Backup {
    enum State {
        Written, // by this call
        Kept, // there already (and, where checked, this ROM's)
    };
    QString path;
    State state = Kept;
    QDateTime modified; // of a backup found there
    // Files of the backup's names before it that hold another ROM: left as
    // they are.
    std::vector<BackupFile> foreign;
};

// This ROM's backup among the files of its names, read and checked in turn
// (without a check, the first file is taken).
struct BackupSearch {
    std::optional<BackupFile> own; // none where no file of its names is this ROM's
    std::vector<BackupFile> foreign; // the files passed over
    QString next; // where no own one was found: the name a new one takes
    std::string blocked; // why no backup can have that name (a folder has it), if so
};
BackupSearch findBackup(const QString &romPath, const BackupCheck &check = {});

// Writes the bytes as the backup of romPath, unless its backup is there
// already: through a temporary file beside it, renamed into place only once
// written whole and only where nothing of that name exists. Throws
// EBackupError, also where a folder or a broken link takes the backup's name.
Backup keepBackup(
    const QString &romPath, const std::vector<std::uint8_t> &untouched, const BackupCheck &check = {});

} // namespace corvelle
