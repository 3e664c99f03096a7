// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <memory>
#include <vector>

class QGroupBox;

namespace Ui {
class TfrmMain;
}

namespace corvelle::ui {

class ClassDialog;
class Desktop;
class GameCheckView;
class PartyEditor;
class PartyMovesView;
class PartyPictures;
class StatusPanels;
class TfrmAbout;
class OverviewWindow;
class TrainerIndexModel;

// The editor's main window: the trainer class and index lists, the party
// editor, the pictures of the trainer and the party below them, the menu
// and the status bar. It owns the open document's life cycle (open, save,
// close), shows which trainer the lists choose, and wires the menus to
// calls on the document and to the flows that ask the user; what it shows
// of the document is MainWindowState's.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(Desktop &desktop, QWidget *parent = nullptr);
    ~TfrmMain() override;

    void setAboutWindow(TfrmAbout *about) { frmAbout_ = about; }

    Desktop &desktop() { return desktop_; }
    // The open ROM, or none.
    Document *document() { return document_.get(); }
    // Where the offsets file is looked up: the places of the ROM's release,
    // unless set here (tests put their own places here).
    std::optional<OffsetsPlaces> &offsetsPlaces() { return places_; }

    // The status panels: 0 the notice or party offset, 1 the ROM, 2 the room left.
    QString statusText(int panel) const;

    // Opens a ROM as "Open ROM..." does once a file is chosen: also for a
    // ROM named on the command line.
    void openRom(const QString &path);
    // Shows a trainer, as choosing its class and index does.
    void showTrainer(TrainerKey key);
    TrainerKey shownTrainer() const { return shown_; }

signals:
    // The window took another document, or none (the old one is gone).
    void documentChanged(corvelle::Document *document);

public slots:
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuSaveAsClick();
    void mnuQuitClick();
    void mnuUndoClick();
    void mnuRedoClick();
    void mnuCopyPartyClick();
    void mnuPastePartyClick();
    void mnuINIClick();
    void mnuAboutClick();
    void mnuExportPatchClick();
    void mnuExportCardClick();
    void mnuTrainersClick();
    void mnuMovesViewClick();
    void mnuCheckGameClick();
    void mnuCheckAfterSaveClick();
    void mnuAddClick();
    void mnuRemoveClick();
    void mnuEachLevelClick();
    void mnuClassClick();
    void lsttrainersClick();
    void cmbIndexChange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setMenuPictures();
    void buildPartyPictures();
    // The window as wide as what it shows: the moves and stats beside the party, or not.
    void fitWidth();
    void connectHandlers();

    // The title, the status bar and the menus, from the document and the trainer shown.
    void showState();
    // The pictures follow the party shown, as it is now.
    void showPictures();
    bool partyShown() const;
    void markChanged(const std::vector<TrainerKey> &keys);
    // Takes a new document, or none, into the window.
    void adopt(std::unique_ptr<Document> document);
    void closeDocument(const QString &status);
    // Before the document is closed: true when nothing is unsaved, or the
    // user saved or discarded it; false when the user chose to stay.
    bool mayCloseDocument();
    // Once a save has written the file: the check with the game, where the user wants it.
    void checkAfterSave();

    std::unique_ptr<Ui::TfrmMain> ui_;
    Desktop &desktop_;
    TfrmAbout *frmAbout_ = nullptr;
    // Made when first asked for; a window of its own, so that this one can
    // come in front of it.
    std::unique_ptr<OverviewWindow> overview_;
    std::unique_ptr<StatusPanels> status_;
    PartyEditor *partyEditor_ = nullptr;
    QGroupBox *picturesGroup_ = nullptr;
    PartyPictures *partyPictures_ = nullptr;
    PartyMovesView *movesView_ = nullptr;
    GameCheckView *gameCheck_ = nullptr; // its status panel, progress and results
    ClassDialog *classDialog_ = nullptr; // made when first asked for
    TrainerIndexModel *indexModel_ = nullptr;
    std::optional<OffsetsPlaces> places_;
    std::unique_ptr<Document> document_;
    TrainerKey shown_; // the trainer the lists choose
    QString noRomStatus_; // the ROM's panel while none is open: why the last open left none
};

} // namespace corvelle::ui
