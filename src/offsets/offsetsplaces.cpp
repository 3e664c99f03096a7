// SPDX-License-Identifier: GPL-3.0-or-later

#include "offsets/offsetsplaces.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace corvelle {

// The name the release gives is used three ways: as it stands, relative to the working folder;
// under the configuration folder; and under the installed sample folder. Only the first is always
// set. The other two stay empty when their folder or file is missing, and both searches below skip
// an empty place.
OffsetsPlaces offsetsPlaces(const Release &release)
{
    OffsetsPlaces places;
    // Latin-1 turns each byte into one character, so the name keeps the file's own bytes.
    places.working = QString::fromLatin1(release.offsetsFile.data(), qsizetype(release.offsetsFile.size()));
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty())
        places.user = config + QStringLiteral("/corvelle/") + places.working;
    // Installed, the sample lies at this path from the program's folder.
    const QString sample = QCoreApplication::applicationDirPath()
        + QStringLiteral("/" CORVELLE_SAMPLE_FROM_BIN "/") + places.working;
    // The sample is kept only when a file already stands there, so a build run from its own folder
    // gets no sample place.
    if (QFileInfo(sample).isFile())
        places.sample = QDir::cleanPath(sample);
    return places;
}

QString findOffsetsFile(const OffsetsPlaces &places)
{
    for (const QString &place : { places.working, places.user, places.sample }) {
        const QFileInfo info(place);
        // A broken link counts as found: exists() follows the link and fails, but isSymLink()
        // holds. The search therefore stops at that place rather than falling through to a later
        // one.
        if (!place.isEmpty() && (info.exists() || info.isSymLink()) && !info.isDir())
            return place;
    }
    return QString();
}

QStringList searchedFolders(const OffsetsPlaces &places)
{
    QStringList folders;
    for (const QString &place : { places.working, places.user, places.sample }) {
        if (!place.isEmpty())
            folders << QDir::toNativeSeparators(QFileInfo(place).absolutePath());
    }
    return folders;
}

QString editableOffsetsFile(const OffsetsPlaces &places, bool *copied)
{
    const QString found = findOffsetsFile(places);
    if (found.isEmpty())
        return places.working;
    // Only the installed sample is copied, and only when there is a user place; a working or user
    // file is edited where it is.
    if (found != places.sample || places.user.isEmpty())
        return found;
    // The steps run in order and stop at the first failure. QFile::copy does not overwrite an
    // existing file, and the copy is made owner-writable, since the sample's own permissions come
    // along with it.
    const bool made = QDir().mkpath(QFileInfo(places.user).absolutePath()) && QFile::copy(found, places.user)
        && QFile::setPermissions(
            places.user, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    // On the earlier returns *copied is never written, so the caller's value stands.
    if (copied)
        *copied = made;
    return made ? places.user : found;
}

} // namespace corvelle
