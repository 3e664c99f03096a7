// SPDX-License-Identifier: GPL-3.0-or-later

#include "dropdownlist.h"

#include "focusedwheel.h"
#include "rowheightdelegate.h"

#include <QAbstractItemView>
#include <QListView>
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

void DropDownList::setPopupPictureSize(const QSize &size)
{
    pictureSize_ = size;
    if (rows_) {
        rows_->setPictures(PopupPictureRole, pictureSize_);
        view()->doItemsLayout();
    }
}

void DropDownList::showPopup()
{
    if (!rows_) {
        rows_ = new RowHeightDelegate(rowHeight, PopupTextRole, this);
        rows_->setPictures(PopupPictureRole, pictureSize_);
        setItemDelegate(rows_);
    }
    // As wide as the longest popup text, for a list short enough to measure;
    // a row the model does not offer is not shown.
    int width = 0;
    auto *rows = qobject_cast<QListView *>(view());
    if (count() <= 1000) {
        for (int row = 0; row < count(); ++row) {
            if (rows)
                rows->setRowHidden(
                    row, !(model()->flags(model()->index(row, modelColumn())) & Qt::ItemIsEnabled));
            QVariant text = itemData(row, PopupTextRole);
            if (!text.isValid() && !pictureSize_.isEmpty())
                text = itemText(row);
            if (text.isValid())
                width = std::max(width, view()->fontMetrics().horizontalAdvance(text.toString()));
        }
    }
    if (width > 0 && !pictureSize_.isEmpty())
        width += pictureSize_.width() + rowHeight;
    view()->setMinimumWidth(width > 0 ? width + 3 * rowHeight : 0);
    QComboBox::showPopup();
}

} // namespace corvelle::ui
