// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"
#include "gamecheckrun.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <vector>

class QLabel;
class QProgressDialog;
class QStatusBar;
class QWidget;

namespace corvelle {
class Document;
}

namespace corvelle::ui {

class Desktop;
class GameCheckDialog;

// The check with the game as the window shows it: its status panel
// ("Checked by the game: 391/391", in red when some differ; a click shows
// the list), a progress dialog with Cancel for a check the user asked for,
// and the results dialog. The main window only wires it to its menus.
class GameCheckView : public QObject {
    Q_OBJECT
public:
    GameCheckView(QWidget *window, QStatusBar *bar, const QRect &panelPlace, Desktop &desktop);
    ~GameCheckView() override;

    // Checks the ROM as shown in the background (as saved where Save would
    // refuse its changes). Asked for: with progress and Cancel, then the
    // results or why it could not run; after a save: the panel alone.
    // Until the next check, an edit of the document marks the result as of
    // the ROM before it, and a save drops it: it stands only for the bytes
    // it checked.
    void check(const Document &document, bool asked);
    void clear(); // another ROM, or none
    void showResults();

    // The run itself, whose signals tell when a check starts and ends.
    GameCheckRun &run() { return run_; }

signals:
    void goToTrainer(corvelle::TrainerKey key);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showProgress(int done, int total);
    void finished();
    void showPanel();
    void edited();
    // The parties shown are not the ones the result is of.
    bool beforeEdits() const;

    QWidget *window_;
    Desktop &desktop_;
    GameCheckRun run_;
    QLabel *panel_ = nullptr;
    QPointer<QProgressDialog> progress_;
    QPointer<GameCheckDialog> dialog_;
    bool asked_ = false; // the running check was asked for
    bool edited_ = false; // the document changed after the check was planned
    std::vector<QMetaObject::Connection> documentWatch_;
};

} // namespace corvelle::ui
