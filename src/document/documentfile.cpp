// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/documentfile.h"

#include "messages/errors.h"
#include "messages/messages.h"
#include "rom/savefile.h"

#include <QFileInfo>

namespace corvelle {

namespace {

std::string utf8(const QString &text)
{
    // QString::toStdString gives UTF-8, the encoding the messages take.
    return text.toStdString();
}

} // namespace

DocumentFile::DocumentFile(const QString &path, const RomImage &image, const std::string &gameName,
    std::optional<std::int64_t> claimed, std::vector<ByteRange> writable)
    : file_(romFileOf(path, image))
    , opened_(path)
    , writable_(std::move(writable))
{
    // Both cut-short texts exist only when the header's size was given. checkWritable runs last
    // because it reads cutShort_.
    if (claimed) {
        cutShort_ = messages::romCutShort(utf8(path), gameName, image.size(), *claimed);
        cutShortReason_ = messages::cutShortReason(image.size(), *claimed);
    }
    checkWritable();
}

// A cut-short ROM is read-only whatever whyNotWritable says. In a locked folder, the notice is
// built from the plain reason before readOnly_ is replaced by the folder's message, so this order
// must hold.
void DocumentFile::checkWritable()
{
    readOnlyNotice_.clear();
    readOnly_ = whyNotWritable(file_.path);
    if (cutShort_) {
        readOnly_ = cutShortReason_;
        readOnlyNotice_ = messages::openedCutShort(*cutShort_);
    } else if (readOnly_ && folderLocked(file_.path)) {
        readOnlyNotice_ = messages::openedInReadOnlyFolder(
            utf8(QFileInfo(file_.path).absolutePath()), utf8(file_.path), *readOnly_);
        readOnly_ = messages::folderReadOnly(*readOnly_);
    } else if (readOnly_) {
        readOnlyNotice_ = messages::openedReadOnly(utf8(file_.path), *readOnly_);
    }
}

BackupCheck DocumentFile::backupCheck() const
{
    // The lambda captures copies of the untouched ROM and the writable ranges, so the check does
    // not depend on this object later.
    return [untouched = file_.untouched, writable = writable_](const std::vector<std::uint8_t> &backup) {
        return isBackupOf(backup, untouched.bytes(), writable);
    };
}

SaveOptions DocumentFile::withBackupCheck(SaveOptions options) const
{
    options.checkBackup = backupCheck();
    return options;
}

QString DocumentFile::backupPath() const
{
    const std::optional<BackupFile> own = findBackup(file_.path, backupCheck()).own;
    // Gives an empty QString when no file of a backup's name holds this ROM.
    return own ? own->path : QString();
}

bool DocumentFile::isFile(const QString &path) const
{
    return sameFile(path, file_.path);
}

void DocumentFile::checkSaveAsTarget(const QString &path) const
{
    // Save As may not overwrite this ROM's own backup, which checkWritable and patchSource rely
    // on.
    if (const QString own = backupPath(); !own.isEmpty() && sameFile(path, own))
        throw ERefusedEdit(messages::saveAsOwnBackup(utf8(own)));
}

SaveReport DocumentFile::save(const RomImage &image, const SaveOptions &options)
{
    SaveReport report = saveRomFile(image, file_, withBackupCheck(options));
    // Writability is asked anew after writing, since the save may change the file or its folder.
    checkWritable();
    return report;
}

SaveReport DocumentFile::saveAs(const QString &path, const RomImage &image, const SaveOptions &options)
{
    SaveReport report = saveRomFileAs(image, file_, path, withBackupCheck(options));
    checkWritable();
    return report;
}

// With an own backup, its bytes are read from disk and no foreign files are reported. Otherwise
// the patch is made against the bytes as first opened, and foreign files of the backup's names are
// passed on.
DocumentFile::PatchSource DocumentFile::patchSource() const
{
    const BackupSearch backup = findBackup(file_.path, backupCheck());
    if (backup.own)
        return { backup.own->path, false, loadRom(backup.own->path).bytes(), {} };
    return { opened_, true, file_.untouched.bytes(), backup.foreign };
}

} // namespace corvelle
