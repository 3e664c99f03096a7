// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "battlerun.h"
#include "document/trainerkey.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <array>
#include <optional>
#include <vector>

class QAction;
class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;
class QSpinBox;
class QTimer;

namespace corvelle {
class Document;
}

namespace corvelle::ui {

class BattleScreenView;
class Desktop;
class TfrmMain;

// One trainer's battle as the game's own code plays it, from the ROM as the
// window shows it (unsaved changes made in memory): the screens of its
// start in a strip to step through and save, and the battle itself played
// with the keyboard as the Game Boy's buttons. The player's party is chosen
// here and kept in the settings. Editing goes on in the main window; a
// change or a save offers to start again with it.
class BattleWindow : public QWidget {
    Q_OBJECT
public:
    BattleWindow(Desktop &desktop, QWidget *parent = nullptr);
    ~BattleWindow() override;

    void setDocument(Document *document);
    // Shows that trainer's battle: its start, previewed at once.
    void showTrainer(TrainerKey key);

    // What the window shows, for tests.
    const std::vector<check::BattleScreen> &screens() const { return run_.screens(); }
    BattleScreenView *screenView() const { return view_; }
    bool playing() const;
    QString statusText() const;

signals:
    // A preview or a boot for play ended: screens(), statusText().
    void runFinished();

private:
    void preview();
    void play();
    void startPlaying();
    void stopPlaying();
    void tick();
    void runFinishedHere();
    void showScreen(int row);
    void saveScreen();
    void offerRestart();
    void placeBeside(const QWidget *window);
    void setStatus(const QString &text, bool problem = false);
    std::optional<check::BattlePlan> plan();
    std::vector<check::PlayerMember> chosenParty() const;
    void setParty(const std::vector<check::PlayerMember> &party);

    Desktop &desktop_;
    QPointer<Document> document_;
    TrainerKey key_;
    BattleRun run_;
    bool playAfterRun_ = false;
    std::optional<check::BattlePlan> playing_; // the battle being played
    QTimer *timer_ = nullptr;
    QElapsedTimer clock_;
    double framesDue_ = 0;

    std::array<QComboBox *, 6> species_ {};
    std::array<QSpinBox *, 6> levels_ {};
    QPushButton *previewButton_ = nullptr;
    QPushButton *playButton_ = nullptr;
    QPushButton *saveButton_ = nullptr;
    QComboBox *scale_ = nullptr;
    QLabel *status_ = nullptr;
    QWidget *offer_ = nullptr;
    BattleScreenView *view_ = nullptr;
    QLabel *text_ = nullptr;
    QListWidget *strip_ = nullptr;
};

// The main window's Tools › Preview Battle: enabled while a ROM is open,
// it shows the window for the trainer the main window shows.
void attachBattleWindow(TfrmMain &main, QAction *action);
// The window for a trainer, made on first use and owned by the main window.
void showBattleWindow(TfrmMain &main, TrainerKey key);

} // namespace corvelle::ui
