// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStyledItemDelegate>

namespace corvelle::ui {

// Gives every row of a drop-down list's popup one fixed height, and shows
// a row's text for the popup where the model has one.
class RowHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RowHeightDelegate(int height, int popupTextRole, QObject *parent)
        : QStyledItemDelegate(parent)
        , height_(height)
        , popupTextRole_(popupTextRole)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        return { QStyledItemDelegate::sizeHint(option, index).width(), height_ };
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant popup = index.data(popupTextRole_);
        if (popup.isValid())
            option->text = popup.toString();
    }

private:
    int height_;
    int popupTextRole_;
};

} // namespace corvelle::ui
