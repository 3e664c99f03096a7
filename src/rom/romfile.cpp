// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/romfile.h"

#include "messages/errors.h"
#include "rom/savefile.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <optional>

namespace corvelle {

namespace {

// What the file holds now; none when it is gone or is no file.
std::optional<QByteArray> contentsOf(const QString &path)
{
    QFile disk(path);
    if (!QFileInfo(path).isFile() || !disk.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = disk.readAll();
    if (disk.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool same(const QByteArray &bytes, const std::vector<std::uint8_t> &held)
{
    return bytes.size() == static_cast<qsizetype>(held.size())
        && std::equal(held.begin(), held.end(), reinterpret_cast<const std::uint8_t *>(bytes.constData()));
}

// "red.gb.changed-2026-12-15T10-40", or with "-2" and on where that is taken.
QString changedPathOf(const QString &path)
{
    const QString stem = path + QStringLiteral(".changed-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH-mm"));
    QString name = stem;
    for (int n = 2; QFileInfo::exists(name) || QFileInfo(name).isSymLink(); ++n)
        name = stem + QLatin1Char('-') + QString::number(n);
    return name;
}

// Replaces the file with the image, the backup made once the new bytes are
// written and before they take the file's place; a backup made by a write
// that then fails is removed again.
std::optional<Backup> writeWithBackup(
    const RomImage &image, const QString &path, const RomImage &untouched, const SaveOptions &options)
{
    std::optional<Backup> backup;
    try {
        saveFile(path, image.bytes(), [&] {
            if (options.backup)
                backup = keepBackup(path, untouched.bytes(), options.checkBackup);
        });
    } catch (...) {
        if (backup && backup->state == Backup::Written)
            QFile::remove(backup->path);
        throw;
    }
    return backup;
}

} // namespace

RomFile romFileOf(const QString &path, const RomImage &opened)
{
    return { path, opened, opened };
}

bool changedOnDisk(const RomFile &file)
{
    const auto now = contentsOf(file.path);
    return !now || !same(*now, file.held.bytes());
}

SaveReport saveRomFile(const RomImage &image, RomFile &file, const SaveOptions &options)
{
    SaveReport report;
    const auto now = contentsOf(file.path);
    if (!now || !same(*now, file.held.bytes())) {
        if (!options.overwriteChanged)
            throw EChangedOnDisk(file.path.toStdString());
        // Their version is kept, never lost to the overwrite.
        if (now) {
            report.keptChanged = changedPathOf(file.path);
            saveFile(report.keptChanged, std::string_view(now->constData(), std::size_t(now->size())));
        }
    }
    report.backup = writeWithBackup(image, file.path, file.untouched, options);
    file.held = image;
    return report;
}

SaveReport saveRomFileAs(
    const RomImage &image, RomFile &file, const QString &path, const SaveOptions &options)
{
    SaveReport report;
    report.backup = writeWithBackup(image, path, file.untouched, options);
    file.path = path;
    file.held = image;
    return report;
}

} // namespace corvelle
