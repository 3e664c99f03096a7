// SPDX-License-Identifier: GPL-3.0-or-later

#include "partycolumndelegate.h"

#include "document/document.h"
#include "render/pictureimage.h"
#include "trainertablemodel.h"

#include <QApplication>
#include <QPainter>

namespace corvelle::ui {

namespace {
// Pixels left of the first picture, between pictures, and between the last picture and the names.
constexpr int gap = 2;
} // namespace

// Pictures kept for an earlier document come from its ROM, so the cache is emptied and the next
// paint decodes them anew from this one.
void PartyColumnDelegate::setDocument(const Document *document)
{
    document_ = document;
    pictures_.clear();
}

// Decodes an id's picture once per document and keeps it, a null one too, so an id without a
// picture is not read again on each paint; callers must have a document set, as paint checks.
QPixmap PartyColumnDelegate::pictureOf(int id) const
{
    const auto kept = pictures_.find(id);
    if (kept != pictures_.end())
        return kept->second;
    QPixmap pixmap;
    const PictureRead &read = document_->speciesPicture(static_cast<std::uint8_t>(id));
    if (read.picture) {
        // Every second pixel of the frame: nearest, so the outline stays crisp.
        pixmap = QPixmap::fromImage(
            pictureImage(*read.picture, Palette::Greys)
                .scaled(pictureSide, pictureSide, Qt::IgnoreAspectRatio, Qt::FastTransformation));
    }
    // Stores and returns in one step; a null pixmap stored here tells paint to leave that frame
    // empty.
    return pictures_[id] = pixmap;
}

void PartyColumnDelegate::paint(
    QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QVariantList ids = index.data(TrainerTableModel::SpeciesRole).toList();
    if (!document_ || ids.isEmpty()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The row's ground and selection as any cell's, then the pictures, then the names after them.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString names = cell.text;
    cell.text.clear();
    QWidget *view = const_cast<QWidget *>(option.widget);
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    // For a cell whose rect starts at x 0: the first frame spans 2 to 29, the next starts at 32,
    // and after three pictures place starts at 92, with the names drawn from 94.
    QRect place = option.rect.adjusted(gap, 0, 0, 0);
    for (const QVariant &id : ids) {
        const QPixmap picture = pictureOf(id.toInt());
        const QRect frame(place.left(), place.center().y() - pictureSide / 2, pictureSide, pictureSide);
        // A member without a picture still takes its frame, so the pictures after it keep their
        // places.
        if (!picture.isNull())
            painter->drawPixmap(frame.topLeft(), picture);
        place.setLeft(frame.right() + 1 + gap);
    }
    // Saved and restored so the font and pen set for the names do not carry into later cells
    // painted with the same painter.
    painter->save();
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(
        option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(place.adjusted(gap, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
        option.fontMetrics.elidedText(names, Qt::ElideRight, place.width() - gap));
    painter->restore();
}

QSize PartyColumnDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const int pictures = int(index.data(TrainerTableModel::SpeciesRole).toList().size());
    // At least one pixel above and below a picture; each member widens the hint by one frame and
    // gap, so three members add 90 pixels.
    size.setHeight(std::max(size.height(), pictureSide + 2));
    size.setWidth(size.width() + pictures * (pictureSide + gap));
    return size;
}

} // namespace corvelle::ui
