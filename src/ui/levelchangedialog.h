// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QDialog>

#include <functional>
#include <memory>

namespace Ui {
class LevelChangeDialog;
}

namespace corvelle::ui {

// Levels changed in bulk: a percentage to scale by, a number to add, and
// from which stage on. Each change the user sets goes to the preview at
// once, which shows it in the overview and says what it does.
class LevelChangeDialog : public QDialog {
    Q_OBJECT
public:
    explicit LevelChangeDialog(QWidget *parent = nullptr);
    ~LevelChangeDialog() override;

    // Which trainers the change takes, in a sentence.
    void setScope(const QString &text);
    // Called now and with every change the user sets; the dialog shows
    // the summary it returns.
    void setPreview(LevelChangePreview preview);
    LevelChangeChoice choice() const;

private:
    void previewChoice();

    std::unique_ptr<Ui::LevelChangeDialog> ui_;
    LevelChangePreview preview_;
};

} // namespace corvelle::ui
