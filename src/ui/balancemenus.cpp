// SPDX-License-Identifier: GPL-3.0-or-later

#include "balancemenus.h"

#include "TfrmMain.h"
#include "balance/balanceplan.h"
#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "desktop.h"
#include "handlerguard.h"
#include "hintsdialog.h"
#include "messages/messages.h"
#include "overview/curveplot.h"
#include "overview/levelchange.h"
#include "render/overviewcurve.h"

#include <QAction>
#include <QMenu>

#include <map>

namespace corvelle::ui {

namespace {

// Passes the length along with the bytes, so the whole std::string is read as UTF-8.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The chart of the plan: its levels over the levels now.
render::CurveData chartOf(const HintScene &scene, const BalancePlan &plan)
{
    // The plan's edits by trainer key; where a key appears twice, the later change wins. The
    // pointers point into plan.changes, which the caller keeps alive.
    std::map<TrainerKey, const PartyEdit *> edits;
    for (const BalanceChange &change : plan.changes)
        edits[change.key] = &change.edit;
    std::vector<TrainerRow> proposed;
    proposed.reserve(scene.rows.size());
    for (const TrainerRow &row : scene.rows) {
        const auto edit = edits.find(row.key);
        // Unchanged rows are copied as they are, so proposed has one row per scene row in the same
        // order; the next loop pairs now and after by that index.
        proposed.push_back(edit == edits.end() ? row : withLevels(row, *edit->second));
    }
    std::vector<const TrainerRow *> now;
    std::vector<const TrainerRow *> after;
    // Pointers into proposed are taken only once it is complete, since no push_back follows that
    // could move its rows.
    for (std::size_t k = 0; k < proposed.size(); ++k) {
        now.push_back(&scene.rows[k]);
        after.push_back(&proposed[k]);
    }
    // curveDataOf takes the proposal first and the present levels second; the second curve's label
    // becomes the levels-now text.
    render::CurveData chart = render::curveDataOf(curvePlot(after), curvePlot(now));
    chart.savedLabel = QString::fromUtf8(hinttexts::levelsNow());
    // Only stages that have a target get a point, placed at the stage plus 0.5: stage 3's target
    // is drawn at x = 3.5.
    for (std::size_t s = 0; s < plan.target.size(); ++s) {
        if (plan.target[s])
            chart.target.push_back({ double(s) + 0.5, *plan.target[s], {} });
    }
    return chart;
}

} // namespace

// Adds Hints to View and Balance to Tools behind a separator, runs both clicks through guarded,
// and takes the window's document at once, so the actions start enabled or disabled correctly.
BalanceMenus::BalanceMenus(TfrmMain &main, QMenu &view, QMenu &tools)
    : QObject(&main)
    , main_(main)
{
    hints_ = view.addAction(tr("Hints"));
    hints_->setObjectName(QStringLiteral("mnuHints"));
    hints_->setToolTip(tr("Where the parties break the game's own logic"));
    tools.addSeparator();
    balance_ = tools.addAction(tr("Balance..."));
    balance_->setObjectName(QStringLiteral("mnuBalance"));
    connect(hints_, &QAction::triggered, this, guarded(this, &BalanceMenus::mnuHintsClick));
    connect(balance_, &QAction::triggered, this, guarded(this, &BalanceMenus::mnuBalanceClick));
    connect(&main, &TfrmMain::documentChanged, this, &BalanceMenus::setDocument);
    setDocument(main.document());
}

void BalanceMenus::setDocument(Document *document)
{
    // document_ is a QPointer, so it reads as null once the document object is destroyed.
    document_ = document;
    hints_->setEnabled(document != nullptr);
    balance_->setEnabled(document != nullptr);
    // An open hints dialog switches to the new document as well.
    if (dialog_)
        dialog_->setDocument(document);
}

void BalanceMenus::mnuHintsClick()
{
    // Also checks isEnabled, so a direct call made while there is no document does nothing.
    if (!document_ || !hints_->isEnabled())
        return;
    // Made once and kept, with the main window as its parent. Go to Trainer shows that trainer in
    // the main window and brings the window to the front.
    if (!dialog_) {
        dialog_ = new HintsDialog(&main_);
        connect(dialog_, &HintsDialog::goToTrainer, this, [this](TrainerKey key) {
            main_.showTrainer(key);
            main_.raise();
            main_.activateWindow();
        });
    }
    dialog_->setDocument(document_);
    dialog_->show();
    dialog_->raise();
    dialog_->activateWindow();
}

void BalanceMenus::mnuBalanceClick()
{
    if (!document_ || !balance_->isEnabled())
        return;
    Document &document = *document_;
    const HintScene &scene = HintBook::of(document).scene();
    // A typed target starts from the game's own curve.
    const BalancePlan start = planBalance(document, scene, {});
    std::array<int, balanceStages> typed {};
    // A stage with no level takes the previous stage's value, and stage 0 takes minLevel: now =
    // {none, 12, none} gives {minLevel, 12, 12}.
    for (std::size_t s = 0; s < typed.size(); ++s)
        typed[s] = start.now[s].value_or(s > 0 ? typed[s - 1] : minLevel);
    // Captures document and scene by reference, so it may only be called while this method runs.
    const BalancePreview preview = [&](const BalanceOptions &options) {
        const BalancePlan plan = planBalance(document, scene, options);
        BalancePreviewShown shown;
        shown.chart = chartOf(scene, plan);
        for (const BalanceChange &change : plan.changes)
            shown.changes.append({ fromUtf8(document.trainerName(change.key)), fromUtf8(change.before),
                fromUtf8(change.after) });
        shown.summary = fromUtf8(hinttexts::balanceSummary(
            plan.changes.size(), plan.levels, plan.evolved, plan.devolved, options.within));
        return shown;
    };
    const std::optional<BalanceOptions> answer = main_.desktop().askBalance(&main_, typed, preview);
    // Cancel gives no answer. document_ is checked again because the document may have been closed
    // while the dialog was open.
    if (!answer || !document_)
        return;
    // The plan is made afresh from the chosen options on the current scene, not kept from the last
    // preview.
    const BalancePlan plan = planBalance(document, HintBook::of(document).scene(), *answer);
    if (plan.changes.empty())
        return;
    // If the document refuses any of the new parties, the user is warned with the reasons and
    // nothing changes.
    if (const std::vector<std::string> refusals = document.refusals(plan.parties()); !refusals.empty()) {
        main_.desktop().warning(&main_, QStringLiteral("Warning"), fromUtf8(messages::lines(refusals)));
        return;
    }
    // All the parties change in one call, under the plan's text.
    document.changeParties(plan.parties(), plan.text);
}

} // namespace corvelle::ui
