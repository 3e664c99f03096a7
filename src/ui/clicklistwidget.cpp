// SPDX-License-Identifier: GPL-3.0-or-later

#include "clicklistwidget.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace corvelle::ui {

QItemSelectionModel::SelectionFlags ClickListWidget::selectionCommand(
    const QModelIndex &index, const QEvent *event) const
{
    const QItemSelectionModel::SelectionFlags flags = QListWidget::selectionCommand(index, event);
    // A click below the rows changes nothing once a row is current, and selects as usual when none
    // is.
    if (!index.isValid())
        return currentRow() < 0 ? flags : QItemSelectionModel::NoUpdate;
    // Ctrl-click on the chosen row would deselect or toggle it. Instead it clears and reselects,
    // so one row stays chosen.
    if (flags & (QItemSelectionModel::Deselect | QItemSelectionModel::Toggle))
        return QItemSelectionModel::ClearAndSelect;
    return flags;
}

void ClickListWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pressed_ = true;
        // The current row at press time is kept, so the release can tell whether this click moved
        // the selection.
        rowAtPress_ = currentRow();
    }
    QListWidget::mousePressEvent(event);
}

void ClickListWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QListWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || !pressed_)
        return;
    // pressed_ is cleared, so a later release without a press inside the list raises nothing.
    pressed_ = false;
    // A press that changed the selection counts even if released outside.
    if (currentRow() != rowAtPress_ || rect().contains(event->position().toPoint()))
        emit userClicked();
}

void ClickListWidget::keyPressEvent(QKeyEvent *event)
{
    const int before = currentRow();
    QListWidget::keyPressEvent(event);
    // Only a key that moves the current row counts; other keys raise nothing.
    if (currentRow() != before)
        emit userClicked();
}

} // namespace corvelle::ui
