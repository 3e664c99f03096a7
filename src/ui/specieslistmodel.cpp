// SPDX-License-Identifier: GPL-3.0-or-later

#include "specieslistmodel.h"

#include "document/document.h"
#include "dropdownlist.h"
#include "game/species.h"
#include "render/pictureimage.h"

#include <QGuiApplication>

#include <cmath>

namespace corvelle::ui {

// A list model with one row per catalogue position, whose display text is the species name and
// whose popup picture is decoded from the document only when asked for. pictures_ caches one
// optional pixmap per position: empty means not yet decoded, and a null pixmap means the read gave
// nothing. setDocument clears the whole cache and reports the picture role changed for every row.
SpeciesListModel::SpeciesListModel(QObject *parent)
    : QAbstractListModel(parent)
    , pictures_(species::count)
{
    for (const std::string_view name : species::speciesnames)
        names_ << QString::fromUtf8(name.data(), qsizetype(name.size()));
}

void SpeciesListModel::setDocument(const Document *document)
{
    document_ = document;
    pictures_.assign(species::count, std::nullopt);
    emit dataChanged(index(0), index(species::count - 1), { DropDownList::PopupPictureRole });
}

int SpeciesListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : species::count;
}

QVariant SpeciesListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= species::count)
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return names_.at(index.row());
    // Without a document no picture is answered and the cache is left alone.
    if (role == DropDownList::PopupPictureRole && document_)
        return pictureOf(index.row());
    return {};
}

Qt::ItemFlags SpeciesListModel::flags(const QModelIndex &index) const
{
    const Qt::ItemFlags flags = QAbstractListModel::flags(index);
    // The row whose id is 0x00 stays listed but can be neither enabled nor selected.
    return index.isValid() && species::idOf(index.row()) == 0x00
        ? flags & ~(Qt::ItemIsEnabled | Qt::ItemIsSelectable)
        : flags;
}

QPixmap SpeciesListModel::pictureOf(int position) const
{
    std::optional<QPixmap> &kept = pictures_[std::size_t(position)];
    if (!kept) {
        const PictureRead &read = document_->speciesPicture(species::idOf(position));
        // Whole device pixels for each of the game's: sharp on any screen.
        const int scale = std::max(1, int(std::ceil(qApp->devicePixelRatio())));
        QPixmap pixmap;
        if (read.picture) {
            pixmap = QPixmap::fromImage(pictureImage(*read.picture, Palette::Greys, scale));
            pixmap.setDevicePixelRatio(scale);
        }
        // A failed read is cached as a null pixmap too, so it is not read again until setDocument
        // clears the cache.
        kept = pixmap;
    }
    return *kept;
}

} // namespace corvelle::ui
