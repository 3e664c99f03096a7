// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/backup.h"
#include "rom/romimage.h"

#include <QString>

#include <cstdint>
#include <vector>

// What the editor knows of the ROM file on disk behind an image: its bytes
// when opened, for the backup, and its bytes when last read or written, so
// that a save notices another program's change instead of overwriting it.
namespace corvelle {

struct RomFile {
    QString path;
    RomImage untouched; // as opened: what a backup keeps
    RomImage held; // what the file held when last read or written
};

// The file behind an image just read from it.
RomFile romFileOf(const QString &path, const RomImage &opened);

// True when the file no longer holds what was last read or written:
// changed, replaced by other contents, or gone. A byte compare: nothing here
// is adversarial, and 1 MiB compares in microseconds.
bool changedOnDisk(const RomFile &file);

struct SaveOptions {
    bool backup = true; // keep the untouched ROM beside it, if no backup is there yet
    bool overwriteChanged = false; // write even over another program's change
    BackupCheck checkBackup; // where given, a backup found there is read and checked
};

struct SaveReport {
    std::optional<Backup> backup; // none when no backup was asked for
    QString keptChanged; // where another program's version was kept before it was overwritten
};

// Saves the image to the file: refuses a file changed since it was last read
// or written (EChangedOnDisk) unless told to overwrite it, and then first
// keeps what the file holds beside it ("red.gb.changed-2026-12-15T10-40");
// keeps the backup (EBackupError); replaces the file whole (EFCreateError,
// EWriteError). The new bytes are written before the backup is made, and a
// backup made by a save that then fails is removed again: a refusal or
// failure leaves the folder as it was, but for a kept changed version.
SaveReport saveRomFile(const RomImage &image, RomFile &file, const SaveOptions &options = {});

// Saves the image to another file, replacing any there (the user chose it),
// with the backup of the untouched ROM beside it as saveRomFile keeps one;
// the file is that one from then on. Throws what saveRomFile throws but
// EChangedOnDisk.
SaveReport saveRomFileAs(
    const RomImage &image, RomFile &file, const QString &path, const SaveOptions &options = {});

} // namespace corvelle
