// SPDX-License-Identifier: GPL-3.0-or-later

#include "saveflow.h"

#include "desktop.h"
#include "document/document.h"
#include "document/reports.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "refusal.h"

namespace corvelle::ui {

namespace {

// Runs a save through the desktop's dialogs. saveWith retries the given save call until it
// succeeds, asking before it overwrites a file changed on disk, and turns refused edits and file
// errors into a refusal that ends the handler. saveFlow saves to the document's own path;
// saveAsFlow first asks for a target and does nothing if none is given.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

void saveWith(QWidget *window, Desktop &desktop, const std::function<SaveResult(const SaveOptions &)> &save,
    const std::function<void()> &written)
{
    SaveOptions options;
    SaveResult result;
    // The loop repeats only after the user agrees to overwrite, with overwriteChanged now set;
    // every other outcome either breaks out or throws.
    for (;;) {
        try {
            result = save(options);
            break;
        } catch (const EChangedOnDisk &changed) {
            if (!desktop.askOverwrite(window, fromUtf8(messages::overwriteQuestion(changed.what()))))
                throw EAbort();
            options.overwriteChanged = true;
        } catch (const ERefusedEdit &refused) {
            refuse(desktop, window, refused, messages::changesKept());
        } catch (const EFileError &failed) {
            refuse(desktop, window, failed, messages::changesKept());
        }
    }
    if (written)
        written();
    desktop.information(window, QStringLiteral("Information"), fromUtf8(savedReport(result)));
}

} // namespace

void saveFlow(QWidget *window, Desktop &desktop, Document &document, const std::function<void()> &written)
{
    saveWith(
        window, desktop, [&](const SaveOptions &options) { return document.save(options); }, written);
}

void saveAsFlow(QWidget *window, Desktop &desktop, Document &document, const std::function<void()> &written)
{
    // Starts at the ROM's own name and folder, in the type it has.
    const QStringList filters { QStringLiteral("Game Boy ROMs (*.gb)"),
        QStringLiteral("Game Boy Color ROMs (*.gbc)") };
    // Index 1 picks the .gbc filter for a path ending in .gbc in any letter case; every other path
    // starts on .gb.
    int filter = document.path().endsWith(QStringLiteral(".gbc"), Qt::CaseInsensitive) ? 1 : 0;
    const QString target = desktop.saveFileNameWithFilter(
        window, fromUtf8(messages::saveAsCaption()), document.path(), filters, filter);
    if (target.isEmpty())
        return;
    saveWith(
        window, desktop, [&](const SaveOptions &options) { return document.saveAs(target, options); },
        written);
}

} // namespace corvelle::ui
