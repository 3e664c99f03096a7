// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "rom/backup.h"
#include "rom/romfile.h"
#include "rom/romimage.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The file behind an open document, apart from what it holds, as Tiled's
// Document and KeePassXC's Database keep it: its name, whether it can be
// written and why not, whether it is cut short, this ROM's backup, and what
// a patch is made against. Writing goes through it; what is written is the
// document's.
namespace corvelle {

class DocumentFile {
public:
    DocumentFile() = default;
    // The file at `path`, just read into `image`. `gameName` and `claimed`
    // (the size its header gives, where the file is shorter) tell of a ROM
    // cut short; `writable` is where the editor writes, where a backup may
    // differ from the ROM as opened.
    DocumentFile(const QString &path, const RomImage &image, const std::string &gameName,
        std::optional<std::int64_t> claimed, std::vector<ByteRange> writable);

    const QString &path() const { return file_.path; }
    // Why the file cannot be saved ("Permission denied"); none where it can.
    const std::optional<std::string> &readOnly() const { return readOnly_; }
    // What the user is told of a read-only ROM when it is opened, in full.
    const std::string &readOnlyNotice() const { return readOnlyNotice_; }
    // That the file is shorter than its header says, in a sentence; none
    // for a whole one. Such a ROM is never saved.
    const std::optional<std::string> &cutShort() const { return cutShort_; }

    // This ROM's backup, where there is one: a file of a backup's name that
    // holds this ROM as it was before its parties were changed.
    QString backupPath() const;
    // Whether `path` names this file.
    bool isFile(const QString &path) const;
    // Throws ERefusedEdit where Save As may not write `path`: this ROM's own backup.
    void checkSaveAsTarget(const QString &path) const;

    // Writes the image over the file, the backup checked to be this ROM's
    // (see saveRomFile); then whether it can be written is asked anew.
    SaveReport save(const RomImage &image, const SaveOptions &options);
    // Writes it to another file, which this is from then on (see saveRomFileAs).
    SaveReport saveAs(const QString &path, const RomImage &image, const SaveOptions &options);

    // What a patch is made against: this ROM's backup where there is one,
    // else the file as it was opened (its bytes then).
    struct PatchSource {
        QString path;
        bool asOpened = false;
        std::vector<std::uint8_t> bytes;
        std::vector<BackupFile> foreign; // files of the backup's names that hold another ROM
    };
    PatchSource patchSource() const;

private:
    void checkWritable(); // readOnly_ and its notice, for the file now
    BackupCheck backupCheck() const; // whether a backup is of the untouched ROM
    SaveOptions withBackupCheck(SaveOptions options) const;

    RomFile file_;
    QString opened_; // the file the untouched ROM was read from
    std::vector<ByteRange> writable_;
    std::optional<std::string> readOnly_;
    std::string readOnlyNotice_;
    std::optional<std::string> cutShort_;
    std::string cutShortReason_;
};

} // namespace corvelle
