// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecheckdialog.h"

#include "messages/messages.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace corvelle::ui {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

// The three object names, the title and the three column headings go to TrainerListDialog; only
// the first two columns get fixed widths here.
GameCheckDialog::GameCheckDialog(QWidget *parent)
    : TrainerListDialog({ "GameCheckDialog", "lblCheckSummary", "lstCheckDifferences" },
        fromUtf8(messages::gameCheckTitle()), { tr("Trainer"), tr("The editor says"), tr("The game built") },
        parent)
{
    list_->setColumnWidth(0, 110);
    list_->setColumnWidth(1, 300);
}

void GameCheckDialog::setReport(const check::CheckReport &report, bool editedSince)
{
    // A copy of the report is kept so that setEditedSince can rebuild the summary later without
    // the caller passing the report again.
    report_ = report;
    showSummary(editedSince);
    clearRows();
    // Each difference becomes its own row keyed by its trainer, so a trainer with three
    // differences gets three rows, and each of them leads back to that trainer.
    for (const check::TrainerVerdict &verdict : report.trainers) {
        for (const check::PartyDifference &difference : verdict.differences)
            addRow(verdict.key,
                { fromUtf8(difference.trainer), fromUtf8(difference.editorSays),
                    fromUtf8(difference.gameBuilt) });
        // A trainer compared only in part adds one more row: what was not computed and why, then
        // what the game built alike.
        if (const check::NotCompared &left = verdict.notCompared; verdict.inPart())
            addRow(verdict.key,
                { fromUtf8(verdict.trainer),
                    fromUtf8(messages::notComputed(left.moves, left.stats, left.why)),
                    fromUtf8(messages::builtAlike(left.moves, left.stats)) });
    }
    // With no rows, the list and Go to Trainer are both hidden. Otherwise the first row is
    // selected, so Go to Trainer has a target at once.
    const bool any = list_->topLevelItemCount() > 0;
    list_->setVisible(any);
    goTo_->setVisible(any);
    if (any) {
        list_->setCurrentItem(list_->topLevelItem(0));
        resize(760, 360);
    } else {
        // A sentence and Close: no room for a list.
        resize(minimumSizeHint().expandedTo(QSize(420, 0)));
    }
}

void GameCheckDialog::setEditedSince(bool editedSince)
{
    showSummary(editedSince);
}

void GameCheckDialog::showSummary(bool editedSince)
{
    // First what the result is not of, then the result.
    const check::CheckReport &report = report_;
    std::vector<std::string> text;
    if (!report.checked.unsavedNotChecked.empty())
        text.push_back(messages::gameCheckUnsavedNotChecked(report.checked.unsavedNotChecked));
    if (editedSince)
        text.push_back(messages::gameCheckBeforeEdits());
    // "All agree" is said only when every trainer agreed and the run was not cancelled. A run with
    // 391 of 391 agreeing that was still cancelled gives the summary followed by the cancelled
    // note.
    text.push_back(report.agreeing() == report.total && !report.cancelled
            ? messages::gameCheckAllAgree(report.total)
            : report.summary() + (report.cancelled ? " " + messages::gameCheckCancelled() : std::string()));
    if (report.checked.unsavedIncluded)
        text.push_back(messages::gameCheckUnsavedIncluded());
    summary_->setText(fromUtf8(messages::lines(text)));
}

} // namespace corvelle::ui
