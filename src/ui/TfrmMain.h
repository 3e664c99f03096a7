// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;

namespace Ui {
class TfrmMain;
}

namespace corvelle::ui {

class Desktop;
class LevelSpinBox;
class PartyPictures;
class SpeciesListModel;
class TfrmAbout;
class TfrmTrainers;
class TrainerIndexModel;

// The editor's main window: the trainer class and index lists, the party
// with its level and six species lists, the pictures of the trainer and
// the party below them, the menu and the status bar. It shows the open
// document and turns what the user does into calls on it.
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
    void setStatusText(int panel, const QString &text);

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
    void mnuINIClick();
    void mnuAboutClick();
    void mnuExportPatchClick();
    void mnuExportCardClick();
    void mnuTrainersClick();
    void mnuAddClick();
    void mnuRemoveClick();
    void mnuEachLevelClick();
    void lsttrainersClick();
    void cmbIndexChange();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setMenuPictures();
    void fillSpeciesLists();
    void buildPartyPictures();
    void buildStatusBar();
    void connectHandlers();

    // Shows the trainer chosen in the lists, or that there is none.
    void readpoke();
    void loadstep2(const Trainer &trainer);
    // The display rule for any member count: lists 1 to members.size() show
    // the members, the others are blank and off.
    void loadpoke(const std::vector<corvelle::PartyMember> &members, PartyKind kind);
    // Member k's row: shown and editable, or blank and off.
    void showMember(std::size_t k, int level, std::uint8_t id, PartyKind kind);
    void blankMember(std::size_t k);
    // A simple party in the form's places; a per-member one a member a row.
    void showKind(corvelle::PartyKind kind);
    void makeMemberLevels();
    void showNoParty();
    void clearParty();
    void showLocation(const Trainer &trainer);
    // The pictures follow the party shown, as it is now.
    void showPictures();
    bool partyShown() const;
    void showDocument(); // the status bar, the title, the menus
    void showRoomLeft();
    void updatePartyActions();
    void updateHistoryActions();
    void markChanged(const std::vector<TrainerKey> &keys);
    void setEditing(bool on);
    // Takes a new document, or none, into the window.
    void adopt(std::unique_ptr<Document> document);
    void closeDocument(const QString &status);
    // Before the document is closed: true when nothing is unsaved, or the
    // user saved or discarded it; false when the user chose to stay.
    bool mayCloseDocument();
    // A failure the user can fix: a warning where they acted, then the
    // handler ends.
    [[noreturn]] void refuse(const std::exception &error, const std::string &safety);
    // Saves as `save` does, asking before it writes over another program's
    // change, and tells what was done.
    void saveWith(const std::function<SaveResult(const SaveOptions &)> &save);

    // The user changed a control; the party shown follows the document.
    void levelEdited(int level);
    void memberLevelEdited(std::size_t k, int level);
    void speciesEdited(std::size_t k, int position);

    std::unique_ptr<Ui::TfrmMain> ui_;
    Desktop &desktop_;
    TfrmAbout *frmAbout_ = nullptr;
    // Made when first asked for; a window of its own, so that this one can
    // come in front of it.
    std::unique_ptr<TfrmTrainers> frmTrainers_;
    QLabel *statusPanels_[3] = {};
    QComboBox *speciesLists_[6] = {};
    SpeciesListModel *speciesModel_ = nullptr;
    QGroupBox *picturesGroup_ = nullptr;
    PartyPictures *partyPictures_ = nullptr;
    QRect sharedLevelPlaces_[6];
    LevelSpinBox *memberLevels_[6] = {}; // made for the first per-member party
    TrainerIndexModel *indexModel_ = nullptr;
    std::optional<OffsetsPlaces> places_;
    std::unique_ptr<Document> document_;
    TrainerKey shown_; // the trainer the party group shows
    bool showing_ = false; // controls are being set from the document, not by the user
};

} // namespace corvelle::ui
