// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"

#include <QDialog>
#include <QStringList>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace corvelle::ui {

// A list of findings about trainers: a sentence above it, a row a finding
// (its trainer first), and Go to Trainer (or a double-click) for the one
// chosen. Not modal: the window stays in use beside it. The check's results
// and the hints are such lists.
class TrainerListDialog : public QDialog {
    Q_OBJECT
public:
    // Object names for tests: the dialog's, its sentence's and its list's.
    struct Names {
        const char *dialog;
        const char *summary;
        const char *list;
    };

signals:
    void goToTrainer(corvelle::TrainerKey key);

protected:
    TrainerListDialog(const Names &names, const QString &title, const QStringList &headers, QWidget *parent);

    // A row of the trainer's, its texts also its tooltips past the first column.
    QTreeWidgetItem *addRow(TrainerKey key, const QStringList &columns);
    void clearRows();

    QLabel *summary_ = nullptr;
    QTreeWidget *list_ = nullptr;
    QPushButton *goTo_ = nullptr;

private:
    void goToChosen();
};

} // namespace corvelle::ui
