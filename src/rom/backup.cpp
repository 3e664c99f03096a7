// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/backup.h"

#include "messages/errors.h"
#include "rom/romimage.h"

#include <QFileInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace corvelle {

QString backupPathOf(const QString &romPath)
{
    return romPath + QStringLiteral(".bak");
}

bool keepBackup(const QString &romPath, const std::vector<std::uint8_t> &untouched)
{
    const QString backup = backupPathOf(romPath);
    // A file there is the backup (or someone's own): kept. Anything else of
    // that name, a folder or a link to nowhere, leaves no place for one.
    const QFileInfo existing(backup);
    if (existing.isFile())
        return false;
    if (existing.exists() || existing.isSymLink())
        throw EBackupError(backup.toStdString());
    QTemporaryFile file(backup + QStringLiteral(".XXXXXX"));
    if (!file.open() || !writeAll(untouched, file) || !file.flush())
        throw EBackupError(backup.toStdString());
#ifdef Q_OS_UNIX
    // On disk before it has its name: a crash never leaves a short backup.
    if (::fsync(file.handle()) != 0)
        throw EBackupError(backup.toStdString());
#endif
    file.setPermissions(QFileInfo(romPath).permissions());
    // QTemporaryFile's rename never replaces an existing file, so a backup
    // made meanwhile by someone else stays.
    if (!file.rename(backup)) {
        if (QFileInfo(backup).isFile())
            return false;
        throw EBackupError(backup.toStdString());
    }
    file.setAutoRemove(false);
    return true;
}

} // namespace corvelle
