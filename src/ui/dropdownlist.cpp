// SPDX-License-Identifier: GPL-3.0-or-later

#include "dropdownlist.h"

#include "rowheightdelegate.h"

#include <QWheelEvent>

namespace corvelle::ui {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    if (!hasFocus()) {
        event->ignore(); // the window under it may scroll
        return;
    }
    QComboBox::wheelEvent(event);
}

void DropDownList::showPopup()
{
    if (!rowsSized_) {
        setItemDelegate(new RowHeightDelegate(rowHeight, this));
        rowsSized_ = true;
    }
    QComboBox::showPopup();
}

} // namespace corvelle::ui
