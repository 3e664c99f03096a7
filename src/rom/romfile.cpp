// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/romfile.h"

#include "messages/errors.h"
#include "rom/backup.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace corvelle {

namespace {

QByteArray digestOf(const char *data, qsizetype size)
{
    return QCryptographicHash::hash(QByteArrayView(data, size), QCryptographicHash::Sha256);
}

QByteArray digestOf(const RomImage &image)
{
    return digestOf(reinterpret_cast<const char *>(image.bytes().data()), image.size());
}

} // namespace

RomFile romFileOf(const RomImage &opened)
{
    return { opened.bytes(), opened.size(), digestOf(opened) };
}

bool changedOnDisk(const QString &path, const RomFile &file)
{
    // Another size is another file, without reading it.
    const QFileInfo info(path);
    QFile disk(path);
    if (!info.isFile() || info.size() != file.size || !disk.open(QIODevice::ReadOnly))
        return true;
    const QByteArray now = disk.readAll();
    return disk.error() != QFileDevice::NoError || digestOf(now.constData(), now.size()) != file.digest;
}

void saveRomFile(const RomImage &image, const QString &path, RomFile &file, const SaveOptions &options)
{
    if (!options.overwriteChanged && changedOnDisk(path, file))
        throw EChangedOnDisk(path.toStdString());
    if (options.backup)
        keepBackup(path, file.untouched);
    saveRom(image, path);
    file.size = image.size();
    file.digest = digestOf(image);
}

} // namespace corvelle
