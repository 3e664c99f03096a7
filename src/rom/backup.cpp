// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/backup.h"

#include "messages/errors.h"
#include "messages/messages.h"
#include "rom/checksum.h"
#include "rom/romimage.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace corvelle {

QString backupPathOf(const QString &romPath, int turn)
{
    const QString first = romPath + QStringLiteral(".bak");
    return turn == 0 ? first : first + QLatin1Char('.') + QString::number(turn);
}

bool isBackupOf(const std::vector<std::uint8_t> &backup, const std::vector<std::uint8_t> &opened,
    std::vector<ByteRange> writable)
{
    if (backup.size() != opened.size())
        return false;
    writable.push_back({ checksumOffset, checksumOffset + 2 });
    std::sort(writable.begin(), writable.end(),
        [](const ByteRange &a, const ByteRange &b) { return a.begin < b.begin; });
    const auto at = [&](std::int32_t offset) {
        return std::min(static_cast<std::size_t>(std::max(offset, 0)), opened.size());
    };
    std::size_t from = 0;
    for (const ByteRange &range : writable) {
        const std::size_t to = at(range.begin);
        if (from < to
            && !std::equal(opened.begin() + std::ptrdiff_t(from), opened.begin() + std::ptrdiff_t(to),
                backup.begin() + std::ptrdiff_t(from)))
            return false;
        from = std::max(from, at(range.end));
    }
    return std::equal(
        opened.begin() + std::ptrdiff_t(from), opened.end(), backup.begin() + std::ptrdiff_t(from));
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

BackupSearch findBackup(const QString &romPath, const BackupCheck &check)
{
    BackupSearch search;
    for (int turn = 0; turn < backupNames; ++turn) {
        const QString name = backupPathOf(romPath, turn);
        // A file there is a backup (or someone's own). Anything else of that
        // name, a folder or a link to nowhere, leaves no place for one.
        const QFileInfo existing(name);
        if (!existing.isFile()) {
            search.next = name;
            if (existing.exists() || existing.isSymLink())
                search.blocked
                    = existing.isDir() ? messages::backupNameIsFolder() : messages::backupNameIsBrokenLink();
            return search;
        }
        const BackupFile found { name, existing.lastModified() };
        if (!check) {
            search.own = found;
            return search;
        }
        const auto bytes = bytesOf(name);
        if (bytes && check(*bytes)) {
            search.own = found;
            return search;
        }
        search.foreign.push_back(found);
    }
    search.next = backupPathOf(romPath, backupNames - 1);
    search.blocked = messages::backupNamesTaken(QFileInfo(search.next).fileName().toStdString());
    return search;
}

Backup keepBackup(
    const QString &romPath, const std::vector<std::uint8_t> &untouched, const BackupCheck &check)
{
    const BackupSearch search = findBackup(romPath, check);
    if (search.own)
        return { search.own->path, Backup::Kept, search.own->modified, search.foreign };
    const QString &backup = search.next;
    const auto failed = [&](const std::string &reason) { return EBackupError(backup.toStdString(), reason); };
    if (!search.blocked.empty())
        throw failed(search.blocked);
    QTemporaryFile file(backup + QStringLiteral(".XXXXXX"));
    if (!file.open())
        throw failed(file.errorString().toStdString());
    if (!writeAll(untouched, file) || !file.flush())
        throw failed(file.errorString().toStdString());
#ifdef Q_OS_UNIX
    // On disk before it has its name: a crash never leaves a short backup.
    if (::fsync(file.handle()) != 0)
        throw failed(std::strerror(errno));
#endif
    // Readable and writable by its owner whatever the ROM's modes, so that
    // it can always be restored from and removed.
    file.setPermissions(QFileInfo(romPath).permissions() | QFile::ReadOwner | QFile::WriteOwner);
    // QTemporaryFile's rename never replaces an existing file, so a backup
    // made meanwhile by someone else stays.
    if (!file.rename(backup)) {
        if (QFileInfo(backup).isFile())
            return { backup, Backup::Kept, QFileInfo(backup).lastModified(), search.foreign };
        throw failed(file.errorString().toStdString());
    }
    file.setAutoRemove(false);
    return { backup, Backup::Written, {}, search.foreign };
}

} // namespace corvelle
