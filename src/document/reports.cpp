// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/reports.h"

#include "messages/messages.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace corvelle {

namespace {

// Reports name a file by its last part only, never by its folder.
std::string nameOf(const QString &path)
{
    return QFileInfo(path).fileName().toStdString();
}

// "red.gb.bak (2026-12-15 10:40)": a date read the same everywhere.
std::string named(const BackupFile &file)
{
    return nameOf(file.path) + " (" + file.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm")).toStdString()
        + ")";
}

} // namespace

std::string savedReport(const SaveResult &result)
{
    // The report's lines in order, the saved sentence first. `messages::lines` joins them with
    // "\n".
    std::vector<std::string> parts { messages::saved() };
    if (!result.savedAs.isEmpty())
        parts.push_back(messages::savedAs(QDir::toNativeSeparators(result.savedAs).toStdString()));
    // A backup is told of only when one was written by this save.
    if (const std::optional<Backup> &backup = result.report.backup;
        backup && backup->state == Backup::Written) {
        // Backups of another ROM lying beside the new one are named with their times, so they can
        // be told apart. Without any, the backup's name is told only after a Save As.
        if (!backup->foreign.empty()) {
            std::vector<std::string> foreign;
            for (const BackupFile &file : backup->foreign)
                foreign.push_back(named(file));
            parts.push_back(messages::foreignBackups(foreign, nameOf(backup->path)));
        } else if (!result.savedAs.isEmpty()) {
            parts.push_back(messages::backupWritten(nameOf(backup->path)));
        }
    }
    // An empty path means that no other program's version was kept.
    if (!result.report.keptChanged.isEmpty())
        parts.push_back(messages::keptChanged(nameOf(result.report.keptChanged)));
    return messages::lines(parts);
}

std::string patchReport(const PatchResult &result, const QString &target)
{
    // When the patch was made against the ROM as it was opened, the message wraps the original's
    // name. Otherwise the bare name is used.
    const std::string original
        = result.asOpened ? messages::patchAgainstOpened(nameOf(result.original)) : nameOf(result.original);
    // The second line always says whether unsaved changes went into the patch.
    std::vector<std::string> parts { messages::patchWritten(original, nameOf(target)),
        messages::patchHoldsUnsaved(result.unsavedIncluded) };
    // Passed-over backups are named here without the modified time that `savedReport` gives them.
    if (!result.foreign.empty()) {
        std::vector<std::string> foreign;
        for (const BackupFile &file : result.foreign)
            foreign.push_back(nameOf(file.path));
        parts.push_back(messages::patchPassesForeignBackups(foreign));
    }
    return messages::lines(parts);
}

} // namespace corvelle
