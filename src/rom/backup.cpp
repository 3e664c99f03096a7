// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/backup.h"

#include "messages/errors.h"
#include "rom/romimage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <optional>

#include <algorithm>
#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace corvelle {

QString backupPathOf(const QString &romPath)
{
    return romPath + QStringLiteral(".bak");
}

namespace {

// The backup's bytes; none where they cannot be read.
std::optional<std::vector<std::uint8_t>> bytesOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

} // namespace

Backup keepBackup(
    const QString &romPath, const std::vector<std::uint8_t> &untouched, const BackupCheck &check)
{
    const QString backup = backupPathOf(romPath);
    const auto failed
        = [&](const QString &reason) { return EBackupError(backup.toStdString(), reason.toStdString()); };
    // A file there is the backup (or someone's own): kept. Anything else of
    // that name, a folder or a link to nowhere, leaves no place for one.
    const QFileInfo existing(backup);
    if (existing.isFile()) {
        bool foreign = false;
        if (check) {
            const auto bytes = bytesOf(backup);
            foreign = !bytes || !check(*bytes);
        }
        return { backup, foreign ? Backup::Foreign : Backup::Kept, existing.lastModified() };
    }
    if (existing.exists() || existing.isSymLink())
        throw failed(existing.isDir() ? QStringLiteral("A folder has its name.")
                                      : QStringLiteral("A link to nothing has its name."));
    QTemporaryFile file(backup + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw failed(file.errorString());
    if (!writeAll(untouched, file) || !file.flush())
        throw failed(file.errorString());
#ifdef Q_OS_UNIX
    // On disk before it has its name: a crash never leaves a short backup.
    if (::fsync(file.handle()) != 0)
        throw failed(QString::fromLocal8Bit(std::strerror(errno)));
#endif
    // Readable and writable by its owner whatever the ROM's modes, so that
    // it can always be restored from and removed.
    file.setPermissions(QFileInfo(romPath).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    // QTemporaryFile's rename never replaces an existing file, so a backup
    // made meanwhile by someone else stays.
    if (!file.rename(backup)) {
        if (QFileInfo(backup).isFile())
            return { backup, Backup::Kept, QFileInfo(backup).lastModified() };
        throw failed(file.errorString());
    }
    file.setAutoRemove(false);
    return { backup, Backup::Written, {} };
}

} // namespace corvelle
