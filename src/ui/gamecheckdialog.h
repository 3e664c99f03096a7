// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamecheck.h"
#include "trainerlistdialog.h"

namespace corvelle::ui {

// A check's result: its summary, then each difference (the trainer, what
// the editor says, what the game built) and each trainer compared in part,
// and Go to Trainer for the one chosen. Not modal: the window stays in use
// beside it.
class GameCheckDialog : public TrainerListDialog {
    Q_OBJECT
public:
    explicit GameCheckDialog(QWidget *parent = nullptr);

    // editedSince: the parties were edited after the check was planned.
    void setReport(const check::CheckReport &report, bool editedSince = false);
    void setEditedSince(bool editedSince); // the summary alone, the list as it is

private:
    void showSummary(bool editedSince);

    check::CheckReport report_;
};

} // namespace corvelle::ui
