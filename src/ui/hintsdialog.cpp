// SPDX-License-Identifier: GPL-3.0-or-later

#include "hintsdialog.h"

#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "hintmarks.h"

#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

namespace corvelle::ui {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

HintsDialog::HintsDialog(QWidget *parent)
    : TrainerListDialog({ "HintsDialog", "lblHintsSummary", "lstHints" }, tr("Hints"),
        { tr("Trainer"), tr("Member"), tr("Hint") }, parent)
{
    list_->setColumnWidth(0, 140);
    list_->setColumnWidth(1, 60);
    resize(820, 420);
}

void HintsDialog::setDocument(Document *document)
{
    // Disconnecting the previous document's hint book first keeps that document's later changes
    // from rebuilding this list. document_ is a QPointer, so a document already destroyed reads as
    // null here and is skipped.
    if (document_)
        disconnect(&HintBook::of(*document_), nullptr, this, nullptr);
    document_ = document;
    if (document)
        connect(&HintBook::of(*document), &HintBook::hintsChanged, this, [this] {
            // While the dialog is hidden, hint changes do not rebuild the rows.
            if (isVisible())
                showHints();
        });
    showHints();
}

void HintsDialog::showHints()
{
    clearRows();
    std::size_t warnings = 0;
    std::size_t notes = 0;
    if (document_) {
        for (const Hint &hint : HintBook::of(*document_).hints()) {
            // A hint at any level other than Warning counts as a note. The two counts feed the
            // summary line.
            ++(hint.level == HintLevel::Warning ? warnings : notes);
            // Member numbers are shown from one: member 0 shows "1". A negative member leaves the
            // column empty, for a hint on the whole party.
            addRow(hint.key,
                { fromUtf8(document_->trainerName(hint.key)),
                    hint.member >= 0 ? QString::number(hint.member + 1) : QString(), fromUtf8(hint.text) })
                ->setIcon(0, HintMarks::icon(hint.level));
        }
    }
    summary_->setText(fromUtf8(hinttexts::hintCount(warnings, notes)));
}

} // namespace corvelle::ui
