// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace corvelle::ui {

// Gives every row of a drop-down list's popup one fixed height.
class RowHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RowHeightDelegate(int height, QObject *parent)
        : QStyledItemDelegate(parent)
        , height_(height)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), height_ };
    }

private:
    int height_;
};

} // namespace corvelle::ui
