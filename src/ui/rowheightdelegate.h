// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <algorithm>

namespace corvelle::ui {

// Gives every row of a drop-down list's popup one fixed height, and shows
// a row's text for the popup where the model has one. With a picture size,
// rows are tall enough for it and show the model's picture for the popup
// beside their text; a row without one keeps the room, so the names stay
// in line.
class RowHeightDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    RowHeightDelegate(int height, int popupTextRole, QObject *parent)
        : QStyledItemDelegate(parent)
        , height_(height)
        , popupTextRole_(popupTextRole)
    {
    }

    void setPictures(int role, const QSize &size)
    {
        pictureRole_ = role;
        pictureSize_ = size;
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const int height = pictureSize_.isEmpty() ? height_ : std::max(height_, pictureSize_.height() + 2);
        return { QStyledItemDelegate::sizeHint(option, index).width(), height };
    }

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant popup = index.data(popupTextRole_);
        if (popup.isValid())
            option->text = popup.toString();
        if (pictureSize_.isEmpty())
            return;
        // The pixmap as it is, at the size it was made for: never scaled,
        // nor tinted in the selected row.
        option->features |= QStyleOptionViewItem::HasDecoration;
        option->decorationSize = pictureSize_;
        const QPixmap picture = index.data(pictureRole_).value<QPixmap>();
        QIcon icon;
        if (!picture.isNull()) {
            for (const QIcon::Mode mode : { QIcon::Normal, QIcon::Active, QIcon::Selected })
                icon.addPixmap(picture, mode);
        }
        option->icon = icon;
    }

private:
    int height_;
    int popupTextRole_;
    int pictureRole_ = 0;
    QSize pictureSize_;
};

} // namespace corvelle::ui
