// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QDialog>

#include <array>

class QButtonGroup;
class QCheckBox;
class QLabel;
class QRadioButton;
class QSpinBox;
class QTreeWidget;

namespace corvelle::ui {

class LevelCurveWidget;

// The balance assistant: a target (the game's curve scaled, levels typed
// for each stage, or a smooth curve through the leaders' aces), how far a
// trainer may stay from it, and whether species evolve to fit. Each choice
// goes to the preview at once: the chart shows the proposal over the levels
// now, the list every trainer that would change, before and after.
class BalanceDialog : public QDialog {
    Q_OBJECT
public:
    BalanceDialog(
        const std::array<int, balanceStages> &typed, BalancePreview preview, QWidget *parent = nullptr);

    BalanceOptions choice() const;

private:
    void previewChoice();

    BalancePreview preview_;
    QButtonGroup *kinds_ = nullptr;
    QSpinBox *scale_ = nullptr;
    std::array<QSpinBox *, balanceStages> levels_ {};
    QSpinBox *within_ = nullptr;
    QCheckBox *evolve_ = nullptr;
    LevelCurveWidget *chart_ = nullptr;
    QTreeWidget *changes_ = nullptr;
    QLabel *summary_ = nullptr;
};

} // namespace corvelle::ui
