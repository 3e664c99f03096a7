// SPDX-License-Identifier: GPL-3.0-or-later

#include "rom/savefile.h"

#include "messages/errors.h"
#include "messages/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <utility>

namespace corvelle {

namespace {

// The system's words for what failed: Qt's, or where Qt has none for a
// failed write ("Unknown error"), the errno the failing call left.
std::string reasonOf(const QFileDevice &file, int error)
{
    const QString qt = file.errorString();
    if ((qt.isEmpty() || qt == QLatin1String("Unknown error")) && error != 0)
        return std::strerror(error);
    return qt.toStdString();
}

WritableProbe &installedProbe()
{
    static WritableProbe installed;
    return installed;
}

std::optional<std::string> fileSystemAnswer(const QString &path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return std::strerror(EISDIR);
    if (info.exists() && !info.isWritable())
        return std::strerror(EACCES);
    const QFileInfo folder(info.absolutePath());
    if (!folder.isDir())
        return std::strerror(ENOENT);
    // The new contents go to a temporary file in the same folder.
    if (!folder.isWritable())
        return std::strerror(EACCES);
    return std::nullopt;
}

void save(const QString &path, const char *data, qint64 size, const std::function<void()> &beforeCommit)
{
    // QSaveFile's own words for a file it may not replace name no cause;
    // the system's do.
    if (const auto why = whyNotWritable(path)) {
        throw EFCreateError(path.toStdString(),
            folderLocked(path)
                ? messages::folderNotWritable(QFileInfo(path).absolutePath().toStdString(), *why)
                : *why);
    }
    // The file keeps its mode: one its owner made read-only stays so, even
    // where a save as root could replace it. (QSaveFile copies the mode
    // with the caller's own rights added.)
    const QFileInfo old(path);
    const std::optional<QFileDevice::Permissions> mode = old.exists()
        ? std::optional(
            old.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser))
        : std::nullopt;
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw EFCreateError(path.toStdString(), reasonOf(file, errno));
    for (qint64 done = 0; done < size;) {
        errno = 0;
        const qint64 written = file.write(data + done, size - done);
        if (written <= 0)
            throw EWriteError(path.toStdString(), reasonOf(file, errno));
        done += written;
    }
    // Every byte is out of the buffer, and any error known, before what
    // beforeCommit does.
    errno = 0;
    if (!file.flush())
        throw EWriteError(path.toStdString(), reasonOf(file, errno));
    if (beforeCommit)
        beforeCommit(); // a throw here drops the temporary file with `file`
    errno = 0;
    if (!file.commit())
        throw EWriteError(path.toStdString(), reasonOf(file, errno));
    if (mode)
        QFile::setPermissions(path, *mode);
}

} // namespace

std::optional<std::string> whyNotWritable(const QString &path)
{
    return installedProbe() ? installedProbe()(path) : fileSystemAnswer(path);
}

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    return first.absoluteFilePath() == second.absoluteFilePath();
}

bool folderLocked(const QString &path)
{
    const QFileInfo folder(QFileInfo(path).absolutePath());
    // Asked of a name nothing has: only the folder can refuse it.
    return folder.isDir()
        && whyNotWritable(QDir(folder.filePath()).filePath(QStringLiteral(".corvelle-new")));
}

WritableProbe setWritableProbe(WritableProbe probe)
{
    return std::exchange(installedProbe(), std::move(probe));
}

void saveFile(
    const QString &path, const std::vector<std::uint8_t> &bytes, const std::function<void()> &beforeCommit)
{
    save(path, reinterpret_cast<const char *>(bytes.data()), static_cast<qint64>(bytes.size()), beforeCommit);
}

void saveFile(const QString &path, std::string_view bytes, const std::function<void()> &beforeCommit)
{
    save(path, bytes.data(), static_cast<qint64>(bytes.size()), beforeCommit);
}

} // namespace corvelle
