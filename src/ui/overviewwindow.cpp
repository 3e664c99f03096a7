// SPDX-License-Identifier: GPL-3.0-or-later

#include "overviewwindow.h"

#include "battlewindow.h"

#include "TfrmMain.h"
#include "desktop.h"
#include "handlerguard.h"
#include "levelcurvewidget.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "overview/levelchange.h"
#include "partycolumndelegate.h"
#include "refusal.h"
#include "render/overviewcurve.h"
#include "render/trainercard.h"
#include "trainertablemodel.h"
#include "ui_OverviewWindow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSplitter>

#include <algorithm>

namespace corvelle::ui {

namespace {

QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

OverviewWindow::OverviewWindow(TfrmMain &main, const QList<QAction *> &saveUndoRedo)
    : ui_(std::make_unique<Ui::OverviewWindow>())
    , main_(main)
{
    ui_->setupUi(this);
    // Closing the main window ends the program, this one open or not.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The model holds the rows in the game's order, and the filter maps the table's rows onto
    // them. keyAt, chosenTrainers and showChart all reach a trainer through the model's row index.
    model_ = new TrainerTableModel(this);
    filter_ = new TrainerFilterModel(*model_, this);

    QTableView *table = ui_->tblTrainers;
    table->setModel(filter_);
    table->verticalHeader()->hide();
    // Rows tall enough for the party's pictures.
    table->verticalHeader()->setDefaultSectionSize(
        std::max(fontMetrics().height() + 6, PartyColumnDelegate::pictureSide + 4));
    partyColumn_ = new PartyColumnDelegate(this);
    table->setItemDelegateForColumn(TrainerTableModel::MembersColumn, partyColumn_);
    // Wide enough for the longest of each column in the game; the party takes the rest.
    const std::pair<TrainerTableModel::Column, const char *> widest[] = {
        { TrainerTableModel::ClassColumn, "Cooltrainer (m)" },
        { TrainerTableModel::IndexColumn, "Index" },
        { TrainerTableModel::LocationColumn, "Pok\xC3\xA9mon Mansion B1F" },
        { TrainerTableModel::StageColumn, "Stage" },
        { TrainerTableModel::KindColumn, "per-member" },
        { TrainerTableModel::LevelsColumn, "Levels" },
        { TrainerTableModel::StrongestColumn, "Victreebel Lv55 (999)" },
        { TrainerTableModel::PrizeColumn,
            "\xC2\xA5"
            "6435" },
        { TrainerTableModel::AiColumn, "Brock's, 5 uses" },
        { TrainerTableModel::HintsColumn, "Hints" },
    };
    // Each column's width is its sample text plus three average characters of padding.
    for (const auto &[column, text] : widest)
        table->horizontalHeader()->resizeSection(column,
            fontMetrics().horizontalAdvance(QString::fromUtf8(text)) + 3 * fontMetrics().averageCharWidth());
    table->horizontalHeader()->setStretchLastSection(true);
    // The game's own order until the user sorts by a column.
    table->horizontalHeader()->setSortIndicator(-1, Qt::AscendingOrder);
    table->setSortingEnabled(true);

    // The party card of the trainer chosen in the table, beside the chart:
    // the table keeps the window's whole width for its columns.
    auto *lower = new QSplitter(Qt::Horizontal, ui_->splChart);
    lower->setObjectName(QStringLiteral("splLower"));
    lower->setChildrenCollapsible(false);
    lower->addWidget(ui_->chtCurve);
    // A card of six Pokémon is taller than the chart: it scrolls, never shrinks.
    auto *cardArea = new QScrollArea(lower);
    cardArea->setObjectName(QStringLiteral("scrCard"));
    cardArea->setFrameShape(QFrame::NoFrame);
    cardArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    cardArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    card_ = new QLabel;
    card_->setObjectName(QStringLiteral("lblCard"));
    cardArea->setWidget(card_);
    // The card area is fixed to the card's width plus a vertical scroll bar. With the horizontal
    // bar off, the card scrolls only up and down.
    cardArea->setFixedWidth(partyCardSize(0).width() + cardArea->verticalScrollBar()->sizeHint().width());
    lower->addWidget(cardArea);
    // The chart takes any extra width, and the card area keeps its fixed width.
    lower->setStretchFactor(0, 1);
    lower->setStretchFactor(1, 0);
    ui_->splChart->addWidget(lower);
    // The table and the lower part share the height 3 to 2, starting at 380 and 300 pixels.
    ui_->splChart->setStretchFactor(0, 3);
    ui_->splChart->setStretchFactor(1, 2);
    ui_->splChart->setSizes({ 380, 300 });

    // The actions are inserted only when exactly three are given, in the order Save, Undo, Redo.
    // Save goes before Export Chart, and Undo and Redo go before Change Levels.
    if (saveUndoRedo.size() == 3) {
        ui_->mnuFile->insertAction(ui_->mnuExportChart, saveUndoRedo[0]);
        ui_->mnuFile->insertSeparator(ui_->mnuExportChart);
        ui_->mnuEdit->insertActions(ui_->mnuChangeLevels, { saveUndoRedo[1], saveUndoRedo[2] });
        ui_->mnuEdit->insertSeparator(ui_->mnuChangeLevels);
    }
    // Beside the filter: only the trainers with hints.
    auto *filterRow = new QHBoxLayout;
    // The filter leaves the main layout for a row beside the check box, and that row takes its
    // place at the top.
    ui_->layMain->removeWidget(ui_->txtFilter);
    filterRow->addWidget(ui_->txtFilter, 1);
    auto *hasHints = new QCheckBox(tr("Has &hints"), this);
    hasHints->setObjectName(QStringLiteral("chkHasHints"));
    hasHints->setToolTip(tr("Only the trainers whose parties break the game's own logic"));
    filterRow->addWidget(hasHints);
    ui_->layMain->insertLayout(0, filterRow);
    // Toggling the check box refilters, then updates the count, chart and actions, and then the
    // card.
    connect(hasHints, &QCheckBox::toggled, this, [this](bool on) {
        filter_->setHintsOnly(on);
        showRows();
        showCard();
    });
    connectHandlers();
    // Runs once at the start, so the count, chart and actions are set before any document arrives.
    showRows();
}

OverviewWindow::~OverviewWindow() = default;

void OverviewWindow::connectHandlers()
{
    connect(
        ui_->mnuExportChart, &QAction::triggered, this, guarded(this, &OverviewWindow::mnuExportChartClick));
    connect(ui_->mnuChangeLevels, &QAction::triggered, this,
        guarded(this, &OverviewWindow::mnuChangeLevelsClick));
    // The battle of the trainer the table's current row is.
    connect(ui_->mnuPreviewBattle, &QAction::triggered, this, [this] {
        // A battle is shown only with a document and a current row.
        if (document_ && ui_->tblTrainers->currentIndex().isValid())
            showBattleWindow(main_, keyAt(ui_->tblTrainers->currentIndex()));
    });
    connect(ui_->mnuClose, &QAction::triggered, this, &QWidget::close);
    connect(ui_->txtFilter, &QLineEdit::textChanged, this, guarded(this, &OverviewWindow::txtFilterChange));
    // Enter in the filter goes on to the rows it leaves; Enter there shows one.
    connect(ui_->txtFilter, &QLineEdit::returnPressed, this, [this] {
        QTableView *table = ui_->tblTrainers;
        // When no row is current, the first visible row becomes current. A second Enter then
        // reaches activated on the table.
        if (!table->currentIndex().isValid() && filter_->rowCount() > 0)
            table->setCurrentIndex(filter_->index(0, 0));
        table->setFocus();
    });
    auto *find = new QShortcut(QKeySequence::Find, this);
    connect(find, &QShortcut::activated, this, [this] {
        ui_->txtFilter->setFocus();
        ui_->txtFilter->selectAll();
    });
    // activated: Enter, or a double-click.
    connect(ui_->tblTrainers, &QAbstractItemView::activated, this,
        [this](const QModelIndex &index) { guarded([&] { tblTrainersActivate(index); })(); });
    connect(ui_->tblTrainers->selectionModel(), &QItemSelectionModel::selectionChanged, this,
        [this] { showRows(); });
    connect(ui_->tblTrainers->selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this] { guarded([this] { showCard(); })(); });
    connect(ui_->chtCurve, &LevelCurveWidget::trainerClicked, this,
        [this](int index) { chtCurveClick(plot_.trainers.at(std::size_t(index)).key); });
    connect(ui_->chtCurve, &LevelCurveWidget::leaderClicked, this,
        [this](int index) { chtCurveClick(plot_.leaders.at(std::size_t(index)).key); });
}

void OverviewWindow::setDocument(Document *document)
{
    // The previous document's signals are cut first, so only the new one drives this window.
    if (document_)
        disconnect(document_, nullptr, this, nullptr);
    document_ = document;
    model_->setDocument(document);
    partyColumn_->setDocument(document);
    if (document) {
        // The model takes the changed keys first, so the count, chart, actions and card are all
        // read from updated rows.
        connect(document, &Document::trainersChanged, this, [this](const std::vector<TrainerKey> &keys) {
            model_->trainersChanged(keys);
            showRows();
            showCard();
        });
        connect(document, &Document::saved, this, [this] {
            // Saving changes the saved rows the chart compares against, so only the model and the
            // chart need renewing.
            model_->savedChanged();
            showChart();
        });
        // Closed: nothing of it may be read any more.
        connect(document, &QObject::destroyed, this, [this] {
            // The pointer, the model and the delegate all drop the document before the redraw, so
            // nothing reads a closed document.
            document_ = nullptr;
            model_->setDocument(nullptr);
            partyColumn_->setDocument(nullptr);
            showRows();
            showCard();
        });
    }
    showRows();
    showCard();
}

void OverviewWindow::showCard()
{
    // With no document, or with every row filtered out, the card is emptied.
    if (!document_ || filter_->rowCount() == 0) {
        card_->clear();
        card_->adjustSize();
        return;
    }
    // The trainer the table's current row names, or its first row's: the
    // card never stands empty beside a table of trainers.
    QModelIndex current = ui_->tblTrainers->currentIndex();
    if (!current.isValid()) {
        current = filter_->index(0, 0);
        // NoUpdate makes the row current without selecting it. The selection, and with it
        // chosenTrainers, stays as the user left it.
        ui_->tblTrainers->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    // While Change Levels shows a choice, the card shows it too.
    const TrainerKey key = keyAt(current);
    // preview_ holds the previewed party of each trainer only while Change Levels is open.
    const auto previewed = preview_.find(key);
    const Trainer trainer
        = previewed != preview_.end() ? document_->trainer(key, previewed->second) : document_->trainer(key);
    card_->setPixmap(QPixmap::fromImage(drawPartyCard(partyCardOf(*document_, trainer))));
    card_->adjustSize();
}

void OverviewWindow::placeBeside(const QWidget &window)
{
    constexpr int gap = 8;
    const QRect beside = window.frameGeometry();
    // The window goes 8 pixels to the right of the other one, aligned with its top.
    QPoint at(beside.right() + 1 + gap, beside.top());
    if (const QScreen *screen = window.screen()) {
        const QRect room = screen->availableGeometry();
        // The window first shrinks to fit the available area, then is clamped inside it. On a
        // screen from 0 to 1919, an 800-pixel window wanted at x 1209 moves to 1120. std::max
        // keeps each clamp's bounds in order.
        resize(size().boundedTo(room.size()));
        at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - width())));
        at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - height())));
    }
    move(at);
}

bool OverviewWindow::hasSelection() const
{
    return ui_->tblTrainers->selectionModel()->hasSelection();
}

std::vector<TrainerKey> OverviewWindow::chosenTrainers() const
{
    std::vector<TrainerKey> keys;
    // Selected rows give their keys sorted by key. Without a selection, every row the filter
    // accepts gives its key, in the model's order.
    if (hasSelection()) {
        for (const QModelIndex &index : ui_->tblTrainers->selectionModel()->selectedRows())
            keys.push_back(keyAt(index));
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    const std::vector<TrainerRow> &rows = model_->rows();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (filter_->accepts(int(r)))
            keys.push_back(rows[r].key);
    }
    return keys;
}

TrainerKey OverviewWindow::keyAt(const QModelIndex &index) const
{
    // The view's index is mapped through the filter to the model's row. at() throws on a row
    // outside it.
    return model_->rows().at(std::size_t(filter_->mapToSource(index).row())).key;
}

void OverviewWindow::showRows()
{
    // The selected count is zero without a selection.
    const std::size_t selected
        = hasSelection() ? std::size_t(ui_->tblTrainers->selectionModel()->selectedRows().size()) : 0;
    ui_->lblCount->setText(fromUtf8(messages::trainersShown(
        std::size_t(filter_->rowCount()), std::size_t(model_->rowCount()), selected)));
    showChart();
    updateActions();
}

void OverviewWindow::showChart()
{
    // In the game's order whatever the table's, so that sorting never moves a point.
    const std::vector<TrainerRow> &rows = model_->rows();
    const std::vector<TrainerRow> &saved = model_->savedRows();
    // Saved rows are paired with the current rows by index, so they are used only when both lists
    // are the same length. Otherwise the chart has no saved curve.
    const bool withSaved = saved.size() == rows.size();
    std::vector<const TrainerRow *> shownNow;
    std::vector<const TrainerRow *> shownSaved;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (!filter_->accepts(int(r)))
            continue;
        shownNow.push_back(&rows[r]);
        if (withSaved)
            shownSaved.push_back(&saved[r]);
    }
    // plot_ is kept so that clicks on the chart can be mapped back to keys.
    plot_ = curvePlot(shownNow);
    ui_->chtCurve->setCurve(
        render::curveDataOf(plot_, withSaved ? std::optional(curvePlot(shownSaved)) : std::nullopt));
}

void OverviewWindow::updateActions()
{
    ui_->mnuExportChart->setEnabled(document_ != nullptr);
    // Change Levels and Preview Battle need at least one visible row.
    ui_->mnuChangeLevels->setEnabled(document_ && filter_->rowCount() > 0);
    ui_->mnuPreviewBattle->setEnabled(document_ && filter_->rowCount() > 0);
}

void OverviewWindow::txtFilterChange()
{
    filter_->setQuery(ui_->txtFilter->text());
    showRows();
    showCard();
}

void OverviewWindow::tblTrainersActivate(const QModelIndex &index)
{
    if (!document_ || !index.isValid())
        return;
    // The main window shows the trainer, then is restored if minimised, raised and activated, so
    // it comes in front of this one.
    main_.showTrainer(keyAt(index));
    if (main_.isMinimized())
        main_.showNormal();
    main_.raise();
    main_.activateWindow();
}

void OverviewWindow::chtCurveClick(TrainerKey key)
{
    const std::optional<int> row = model_->rowOf(key);
    // A key with no model row changes nothing.
    if (!row)
        return;
    const QModelIndex index = filter_->mapFromSource(model_->index(*row, 0));
    // A row the filter hides has no index in the table, so the click changes nothing.
    if (!index.isValid())
        return;
    QTableView *table = ui_->tblTrainers;
    // ClearAndSelect with Rows selects that whole row alone and makes it current, so
    // currentChanged redraws the card.
    table->selectionModel()->setCurrentIndex(
        index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table->scrollTo(index);
}

void OverviewWindow::mnuExportChartClick()
{
    // Nothing is exported without a document or while the action is disabled.
    if (!document_ || !ui_->mnuExportChart->isEnabled())
        return;
    const QString target = main_.desktop().saveFileName(
        this, QStringLiteral("Export Chart"), QStringLiteral("PNG pictures (*.png);;SVG pictures (*.svg)"));
    if (target.isEmpty())
        return;
    try {
        // The widget's curve data is copied, so the title set here goes only into the exported
        // file.
        render::CurveData chart = ui_->chtCurve->curve();
        chart.title = render::curveTitle(*document_, ui_->txtFilter->text());
        render::saveCurve(chart, render::chartFileSize, target);
    } catch (const ERefusedEdit &refused) {
        // A refused edit is reported on its own. A file error also says that nothing was written.
        refuse(main_.desktop(), this, refused, {});
    } catch (const EFileError &failed) {
        refuse(main_.desktop(), this, failed, messages::nothingWritten());
    }
}

void OverviewWindow::mnuChangeLevelsClick()
{
    if (!document_ || !ui_->mnuChangeLevels->isEnabled())
        return;
    // The trainers are chosen once, before the dialog opens, so the same ones are previewed and
    // changed.
    const std::vector<TrainerKey> keys = chosenTrainers();
    std::vector<TrainerRow> chosen;
    for (const TrainerKey &key : keys)
        chosen.push_back(model_->rows().at(std::size_t(*model_->rowOf(key))));
    const auto plan = [&](const LevelChangeChoice &choice) {
        TrainerSelection selection;
        selection.fromStage = choice.fromStage;
        // The choice's stage narrows the chosen rows, and the plan is made against the document's
        // present parties.
        return planLevelChange(*document_, selectTrainers(chosen, selection), choice.change);
    };
    // The table and the chart show each choice until the dialog closes.
    const LevelChangePreview preview = [&](const LevelChangeChoice &choice) {
        const LevelChangePlan planned = plan(choice);
        // The plan goes to the model for the table and to preview_ for the card. Then the chart
        // and card are redrawn, and the summary is returned to the dialog.
        model_->setPreview(planned.parties);
        preview_ = { planned.parties.begin(), planned.parties.end() };
        showChart();
        showCard();
        return fromUtf8(
            messages::levelChangeSummary(planned.parties.size(), planned.levels, planned.clamped));
    };
    const auto endPreview = [&] {
        model_->endPreview();
        preview_.clear();
        showChart();
        showCard();
    };
    std::optional<LevelChangeChoice> answer;
    // If the dialog throws, the preview still ends before the exception goes on, so the table and
    // card never keep a choice that was not taken.
    try {
        answer = main_.desktop().askLevelChange(
            this, fromUtf8(messages::levelChangeScope(keys.size(), hasSelection())), preview);
    } catch (...) {
        endPreview();
        throw;
    }
    // The preview ends before any change, so the document's change is shown against its plain
    // rows.
    endPreview();
    if (!answer)
        return;
    // The answer is planned again, since no preview's plan is kept. An empty plan leaves the
    // document untouched.
    const LevelChangePlan planned = plan(*answer);
    if (!planned.parties.empty())
        document_->changeParties(planned.parties, planned.text);
}

} // namespace corvelle::ui
