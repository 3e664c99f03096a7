// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>

#include <map>

namespace corvelle {
class Document;
}

namespace corvelle::ui {

// The All Trainers table's party column: each member's picture, small, as
// the game draws it (every second pixel, never smoothed), then the party's
// names. Pictures are decoded by the document when first drawn and kept.
class PartyColumnDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int pictureSide = 28; // half the game's 56-pixel frame

    using QStyledItemDelegate::QStyledItemDelegate;

    // The ROM whose pictures are drawn; none draws names only.
    void setDocument(const Document *document);

    void paint(
        QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QPixmap pictureOf(int id) const;

    const Document *document_ = nullptr;
    mutable std::map<int, QPixmap> pictures_; // null: none to show
};

} // namespace corvelle::ui
