// SPDX-License-Identifier: GPL-3.0-or-later

#include "gamecheckview.h"

#include "desktop.h"
#include "document/document.h"
#include "gamecheckdialog.h"
#include "messages/messages.h"

#include <QEvent>
#include <QLabel>
#include <QProgressDialog>
#include <QStatusBar>

namespace corvelle::ui {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

GameCheckView::GameCheckView(QWidget *window, QStatusBar *bar, const QRect &panelPlace, Desktop &desktop)
    : QObject(window)
    , window_(window)
    , desktop_(desktop)
{
    // The panel is a child of the status bar and sits at a fixed rectangle. The event filter turns
    // clicks on it into showResults.
    panel_ = new QLabel(bar);
    panel_->setObjectName(QStringLiteral("StatusBarCheckPanel"));
    panel_->setAlignment(Qt::AlignCenter);
    panel_->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    panel_->setGeometry(panelPlace);
    panel_->setCursor(Qt::PointingHandCursor);
    panel_->installEventFilter(this);
    connect(&run_, &GameCheckRun::progress, this, &GameCheckView::showProgress);
    connect(&run_, &GameCheckRun::finished, this, &GameCheckView::finished);
    // Nothing has run yet, so showPanel leaves the panel blank.
    showPanel();
}

GameCheckView::~GameCheckView() = default;

void GameCheckView::check(const Document &document, bool asked)
{
    asked_ = asked;
    // Removes a progress dialog left from an earlier check; deleting a null QPointer does nothing.
    delete progress_;
    // Watches on the previously checked document are dropped, so its edits or saves no longer
    // touch this result.
    for (const QMetaObject::Connection &watch : documentWatch_)
        disconnect(watch);
    // From now on, an edit marks the result as older than the parties shown, and a save drops the
    // result through clear().
    documentWatch_ = { connect(&document, &Document::trainersChanged, this, &GameCheckView::edited),
        connect(&document, &Document::saved, this, &GameCheckView::clear) };
    edited_ = false;
    run_.start(document);
    if (asked) {
        // A range of 0 to 0 shows a busy indicator until the first progress call sets the maximum.
        progress_ = new QProgressDialog(fromUtf8(messages::gameCheckRunning()), tr("Cancel"), 0, 0, window_);
        progress_->setObjectName(QStringLiteral("GameCheckProgress"));
        progress_->setWindowTitle(fromUtf8(messages::gameCheckTitle()));
        // The window stays in use while the game runs.
        progress_->setWindowModality(Qt::NonModal);
        progress_->setMinimumDuration(0);
        // With neither auto close nor auto reset, the dialog stays up at the end until finished()
        // deletes it.
        progress_->setAutoClose(false);
        progress_->setAutoReset(false);
        connect(progress_, &QProgressDialog::canceled, &run_, &GameCheckRun::cancel);
        progress_->show();
    }
    showPanel();
}

void GameCheckView::clear()
{
    for (const QMetaObject::Connection &watch : documentWatch_)
        disconnect(watch);
    documentWatch_.clear();
    edited_ = false;
    // Clearing the run drops both its report and its failure, so showPanel below leaves the panel
    // blank.
    run_.clear();
    delete progress_;
    // The dialog deletes itself on close, and dialog_ then becomes null.
    if (dialog_)
        dialog_->close();
    showPanel();
}

void GameCheckView::showResults()
{
    // Without a report there is either a failure to warn of or nothing at all (never run, or
    // cleared); in the second case nothing is shown.
    if (!run_.report()) {
        if (!run_.failure().isEmpty())
            desktop_.warning(window_, fromUtf8(messages::gameCheckTitle()), run_.failure());
        return;
    }
    // Only one dialog is made and then reused; each call refills it from the current report.
    if (!dialog_) {
        dialog_ = new GameCheckDialog(window_);
        dialog_->setAttribute(Qt::WA_DeleteOnClose);
        connect(dialog_, &GameCheckDialog::goToTrainer, this, &GameCheckView::goToTrainer);
    }
    dialog_->setReport(*run_.report(), edited_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

bool GameCheckView::eventFilter(QObject *watched, QEvent *event)
{
    // Clicks while a check runs are ignored, and the event is always passed on rather than
    // consumed.
    if (watched == panel_ && event->type() == QEvent::MouseButtonRelease && !run_.running())
        showResults();
    return QObject::eventFilter(watched, event);
}

void GameCheckView::showProgress(int done, int total)
{
    // For example, done 5 and total 391 shows the running text followed by " 5/391".
    panel_->setText(fromUtf8(messages::gameCheckRunning()) + QStringLiteral(" %1/%2").arg(done).arg(total));
    if (progress_) {
        progress_->setMaximum(total);
        progress_->setValue(done);
    }
}

void GameCheckView::finished()
{
    delete progress_;
    showPanel();
    // A check the user cancelled shows no list; one asked for, or one whose
    // list is open, shows it.
    const bool cancelled = run_.report() && run_.report()->cancelled;
    // A failed run has no report, so cancelled is false here, and an asked-for check goes on to
    // showResults, which warns of the failure.
    if (!cancelled && (asked_ || (dialog_ && dialog_->isVisible())))
        showResults();
    // asked_ covers only the run that just ended.
    asked_ = false;
}

void GameCheckView::edited()
{
    edited_ = true;
    showPanel();
    // The open dialog's summary is refreshed only when there is a report to summarise.
    if (dialog_ && run_.report())
        dialog_->setEditedSince(true);
}

bool GameCheckView::beforeEdits() const
{
    const std::optional<check::CheckReport> &report = run_.report();
    // True even without edits when the check left some unsaved changes unchecked.
    return edited_ || (report && !report->checked.unsavedNotChecked.empty());
}

void GameCheckView::showPanel()
{
    QString text;
    QString tip;
    bool differ = false;
    const std::optional<check::CheckReport> &report = run_.report();
    // There are four states: running; a finished report; a cancelled report or a failure, both
    // shown as not run with the reason as tip; and nothing, which leaves the panel blank.
    if (run_.running()) {
        text = fromUtf8(messages::gameCheckRunning());
    } else if (report && !report->cancelled) {
        differ = report->differing() > 0;
        text = fromUtf8(
            messages::gameCheckStatus(report->differing(), report->inPart(), report->total, beforeEdits()));
        std::vector<std::string> notes;
        if (!report->checked.unsavedNotChecked.empty())
            notes.push_back(messages::gameCheckUnsavedNotChecked(report->checked.unsavedNotChecked));
        if (edited_)
            notes.push_back(messages::gameCheckBeforeEdits());
        notes.push_back(messages::gameCheckStatusTip(report->checked.unsavedIncluded));
        tip = fromUtf8(messages::lines(notes));
    } else if (report || !run_.failure().isEmpty()) {
        text = fromUtf8(messages::gameCheckNotRun());
        tip = report ? fromUtf8(messages::gameCheckCancelled()) : run_.failure();
    }
    panel_->setText(text);
    panel_->setToolTip(tip);
    // The text is red only when at least one trainer differs; otherwise the style sheet is
    // cleared.
    panel_->setStyleSheet(differ ? QStringLiteral("color: #c00000;") : QString());
}

} // namespace corvelle::ui
