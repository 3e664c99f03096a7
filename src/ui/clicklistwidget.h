// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>

namespace corvelle::ui {

// A list that tells the user's clicks apart from selections set by code: a
// click into the list (also on the item already selected) and a keyboard
// move of the selection raise userClicked once; setCurrentRow() never does.
class ClickListWidget : public QListWidget {
    Q_OBJECT
public:
    using QListWidget::QListWidget;

signals:
    void userClicked();

protected:
    // Once a row is chosen, some row stays chosen: a click on the empty space
    // below the rows, or Ctrl with a click on the chosen row, keeps it.
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex &index, const QEvent *event = nullptr) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    bool pressed_ = false;
    int rowAtPress_ = -1;
};

} // namespace corvelle::ui
