// SPDX-License-Identifier: GPL-3.0-or-later

#include "exportflow.h"

#include "desktop.h"
#include "document/document.h"
#include "document/reports.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "refusal.h"
#include "render/trainercard.h"

#include <QFileInfo>

namespace corvelle::ui {

namespace {

// Builds the QString from the string's bytes and its exact length, so the text is read as UTF-8
// without relying on a terminating null.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

void exportPatchFlow(QWidget *window, Desktop &desktop, const Document &document)
{
    // The ROM as shown, against this ROM's backup or the file as it was opened.
    const QString target = desktop.saveFileName(
        window, QStringLiteral("Export Patch"), QStringLiteral("BPS patches (*.bps);;IPS patches (*.ips)"));
    // An empty name means the user closed the file dialog without choosing; nothing is written or
    // reported.
    if (target.isEmpty())
        return;
    PatchResult result;
    // Each of the three error kinds, a refused edit, a patch error or a file error, is shown as a
    // warning saying that nothing was written.
    try {
        result = document.exportPatch(target);
    } catch (const ERefusedEdit &refused) {
        refuse(desktop, window, refused, messages::nothingWritten());
    } catch (const EPatchError &refused) {
        refuse(desktop, window, refused, messages::nothingWritten());
    } catch (const EFileError &failed) {
        refuse(desktop, window, failed, messages::nothingWritten());
    }
    desktop.information(window, QStringLiteral("Information"), fromUtf8(patchReport(result, target)));
}

void exportCardFlow(QWidget *window, Desktop &desktop, const Document &document, TrainerKey key)
{
    // The palette is the filter chosen: both write PNG.
    const QStringList filters { fromUtf8(messages::cardFilterGreys()),
        fromUtf8(messages::cardFilterGreen()) };
    int filter = 0;
    // The trainer's name is read once and used twice: for the suggested file name and for the
    // closing message.
    const std::string trainer = document.trainerName(key);
    const QString target = desktop.saveFileNameWithFilter(window, fromUtf8(messages::exportCardCaption()),
        fromUtf8(trainer) + QStringLiteral(".png"), filters, filter);
    if (target.isEmpty())
        return;
    // The dialog returns the chosen filter's index into filters. Index 1 is the second entry and
    // picks Green; 0 or any other value picks Greys.
    const PartyCard card = partyCardOf(document, key, filter == 1 ? Palette::Green : Palette::Greys);
    try {
        savePng(drawPartyCard(card), target);
    } catch (const EFileError &failed) {
        refuse(desktop, window, failed, messages::nothingWritten());
    } catch (const ERefusedEdit &refused) {
        // Unlike a file failure, a refused edit is warned of with no added sentence.
        refuse(desktop, window, refused, {});
    }
    desktop.information(window, QStringLiteral("Information"),
        fromUtf8(messages::cardWritten(trainer, QFileInfo(target).fileName().toStdString())));
}

} // namespace corvelle::ui
