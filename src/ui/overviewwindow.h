// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "overview/curveplot.h"

#include <QMainWindow>

class QLabel;

#include <map>
#include <memory>
#include <vector>

namespace Ui {
class OverviewWindow;
}

namespace corvelle::ui {

class PartyColumnDelegate;
class TfrmMain;
class TrainerFilterModel;
class TrainerTableModel;

// The whole game at a glance: every trainer of the main window's document
// in a table, filtered as the user types, the level curve of those shown
// under it, and levels changed in bulk. It follows the document: a change
// shows at once, another ROM fills it anew, none empties it.
class OverviewWindow : public QMainWindow {
    Q_OBJECT
public:
    // A window of its own beside the main one, which owns it. The main
    // window's Save, Undo and Redo work here as they do there, with the
    // same texts.
    OverviewWindow(TfrmMain &main, const QList<QAction *> &saveUndoRedo);
    ~OverviewWindow() override;

    // The main window's document, or none.
    void setDocument(Document *document);
    // To the right of the window given, as far as the screen allows.
    void placeBeside(const QWidget &window);

    // The trainers Change Levels takes: the rows selected, else every row
    // the filter lets through; in the game's order.
    std::vector<TrainerKey> chosenTrainers() const;
    bool hasSelection() const;

public slots:
    void mnuExportChartClick();
    void mnuChangeLevelsClick();
    void txtFilterChange();
    void tblTrainersActivate(const QModelIndex &index);
    void chtCurveClick(TrainerKey key);

private:
    void connectHandlers();
    void showRows(); // the count and the chart, after the rows or the filter changed
    void showChart();
    void showCard(); // the party card of the trainer the table's current row is
    void updateActions();
    TrainerKey keyAt(const QModelIndex &index) const;

    std::unique_ptr<Ui::OverviewWindow> ui_;
    TfrmMain &main_;
    Document *document_ = nullptr;
    TrainerTableModel *model_ = nullptr;
    TrainerFilterModel *filter_ = nullptr;
    PartyColumnDelegate *partyColumn_ = nullptr;
    QLabel *card_ = nullptr;
    CurvePlot plot_; // the chart's points, to find a clicked one's trainer
    std::map<TrainerKey, PartyEdit> preview_; // the parties Change Levels shows while it is open
};

} // namespace corvelle::ui
