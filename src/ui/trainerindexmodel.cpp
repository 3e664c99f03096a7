// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainerindexmodel.h"

#include "document/document.h"
#include "dropdownlist.h"
#include "party/party.h"

#include <QFont>

namespace corvelle::ui {

// Lists the trainer indices of one class row, building each item's text when a view asks for it.
// setClass resets the model with the new document, class row and trainer count. trainersChanged
// repaints only the changed rows of that class, so their bold font follows the document's changed
// state.
void TrainerIndexModel::setClass(const Document *document, int row)
{
    beginResetModel();
    document_ = document;
    row_ = row;
    count_ = document ? document->trainerCount(row) : 0;
    endResetModel();
}

void TrainerIndexModel::trainersChanged(const std::vector<TrainerKey> &keys)
{
    for (const TrainerKey &key : keys) {
        // Keys of other classes, or past the count, are skipped.
        if (key.row == row_ && key.index < count_)
            emit dataChanged(index(key.index), index(key.index), { Qt::FontRole });
    }
}

int TrainerIndexModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant TrainerIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count_ || !document_)
        return {};
    const TrainerKey key { row_, index.row() };
    const QString text = QString::fromStdString(indexText(index.row()));
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (role == DropDownList::PopupTextRole) {
        // With a known location the popup text is the index, two spaces, then the location;
        // without one the role gets an empty value.
        if (const auto location = document_->location(key))
            return text + QStringLiteral("  ")
                + QString::fromUtf8(location->data(), qsizetype(location->size()));
    }
    if (role == Qt::FontRole && document_->isChanged(key)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

} // namespace corvelle::ui
