// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/romimage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// What the editor knows of the ROM file on disk behind an image: its bytes
// when opened, for the backup, and its contents when last read or written,
// so that a save notices another program's change instead of overwriting
// it.
namespace corvelle {

struct RomFile {
    std::vector<std::uint8_t> untouched; // as opened: what a backup keeps
    qint64 size = 0; // of the contents last read or written
    QByteArray digest; // of the same
};

// The file behind an image just read from it.
RomFile romFileOf(const RomImage &opened);

// True when the file at path no longer holds what was last read or written:
// changed, replaced by other contents, or gone.
bool changedOnDisk(const QString &path, const RomFile &file);

struct SaveOptions {
    bool backup = true; // keep the untouched ROM beside it, if no backup is there yet
    bool overwriteChanged = false; // write even over another program's change
};

// Saves the image to the file: refuses a file changed since it was last read
// or written (EChangedOnDisk) unless told to overwrite it; keeps the backup
// first (EBackupError); then replaces the file whole (EFCreateError,
// EWriteError). A refusal or failure writes nothing to the ROM file.
void saveRomFile(const RomImage &image, const QString &path, RomFile &file, const SaveOptions &options = {});

} // namespace corvelle
