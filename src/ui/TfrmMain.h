// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "editorstate.h"
#include "layout/partychange.h"

#include <QMainWindow>
#include <QRect>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QComboBox;
class QLabel;

namespace Ui {
class TfrmMain;
}

namespace corvelle::ui {

class Desktop;
class LevelSpinBox;
class TfrmAbout;
class TrainerIndexModel;

// The editor's main window: the trainer class and index lists, the party
// with its level and six species lists, the menu and the status bar.
class TfrmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmMain(Desktop &desktop, QWidget *parent = nullptr);
    ~TfrmMain() override;

    void setAboutWindow(TfrmAbout *about) { frmAbout_ = about; }

    EditorState &state() { return state_; }
    Desktop &desktop() { return desktop_; }

    // The two status panels: 0 the notice or party offset, 1 the ROM.
    QString statusText(int panel) const;
    void setStatusText(int panel, const QString &text);

    // Opens a ROM as "Open ROM..." does once a file is chosen: also for a
    // ROM named on the command line.
    void openRom(const QString &path);

    // The shown party differs from what was read: the user changed a level
    // or a species.
    bool isModified() const;

public slots:
    void mnuOpenClick();
    void mnuSaveClick();
    void mnuQuitClick();
    void mnuINIClick();
    void mnuAboutClick();
    void mnuExportPatchClick();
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
    void buildStatusBar();
    void connectHandlers();

    // Walks to the selected trainer's party and shows it, or shows that
    // there is none.
    void readpoke();
    void loadstep2();
    // The display rule for any member count: lists 1 to members.size() show
    // the members, the others are blank and off.
    void loadpoke(const std::vector<corvelle::PartyMember> &members);
    // Member k's row: shown and editable, or blank and off.
    void showMember(std::size_t k, int level, std::uint8_t id);
    void showMember(std::size_t k, int level, int position);
    void blankMember(std::size_t k);
    void showRoomLeft();
    // Where the player meets the trainer shown; nothing for a class that is
    // not the game's.
    void showLocation();
    void updatePartyActions();
    // A simple party in the form's places; a per-member one a member a row.
    void showKind(corvelle::PartyKind kind);
    void makeMemberLevels();
    void showNoParty();
    void clearParty();
    corvelle::PartyEdit partyEdit() const;
    int trainerCount(int classRow) const;
    void setEditing(bool on);
    void updateModifiedMark();
    // Saves the image to the ROM file, asking before it overwrites another
    // program's change; a refusal is told and ends the handler.
    void saveEdited(const corvelle::RomImage &edited);
    // Before the shown party is replaced: true when nothing is unsaved, or
    // the user saved or discarded it; false when the user chose to stay.
    bool mayDropEdit();
    // The same, calling stay() to put a selection back where the user stays.
    bool mayDropEditOr(const std::function<void()> &stay);
    void clearClasses();

    std::unique_ptr<Ui::TfrmMain> ui_;
    Desktop &desktop_;
    TfrmAbout *frmAbout_ = nullptr;
    QLabel *statusPanels_[3] = {};
    QComboBox *speciesLists_[6] = {};
    QRect sharedLevelPlaces_[6];
    LevelSpinBox *memberLevels_[6] = {}; // made for the first per-member party
    corvelle::PartyKind shownKind_ = corvelle::PartyKind::Simple;
    int shownCount_ = 0; // members shown, and written on save
    int shownClassRow_ = -1; // the class of the party shown
    corvelle::PartyEdit shownEdit_; // the party as shown when read
    TrainerIndexModel *indexModel_ = nullptr;
    EditorState state_;
};

} // namespace corvelle::ui
