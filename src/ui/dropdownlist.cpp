// SPDX-License-Identifier: GPL-3.0-or-later

#include "dropdownlist.h"

#include "focusedwheel.h"
#include "rowheightdelegate.h"

#include <QAbstractItemView>
#include <QWheelEvent>

#include <algorithm>

namespace corvelle::ui {

DropDownList::DropDownList(QWidget *parent)
    : QComboBox(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void DropDownList::wheelEvent(QWheelEvent *event)
{
    if (!unfocusedWheel(this, event))
        QComboBox::wheelEvent(event);
}

void DropDownList::showPopup()
{
    if (!rowsSized_) {
        setItemDelegate(new RowHeightDelegate(rowHeight, PopupTextRole, this));
        rowsSized_ = true;
    }
    // As wide as the longest popup text, for a list short enough to measure.
    int width = 0;
    if (count() <= 1000) {
        for (int row = 0; row < count(); ++row) {
            const QVariant text = itemData(row, PopupTextRole);
            if (text.isValid())
                width = std::max(width, view()->fontMetrics().horizontalAdvance(text.toString()));
        }
    }
    view()->setMinimumWidth(width > 0 ? width + 3 * rowHeight : 0);
    QComboBox::showPopup();
}

} // namespace corvelle::ui
