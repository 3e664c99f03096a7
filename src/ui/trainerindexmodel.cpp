// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainerindexmodel.h"

#include "dropdownlist.h"
#include "game/locations.h"
#include "party/party.h"

namespace corvelle::ui {

void TrainerIndexModel::setCount(int count, std::optional<GameClass> gameClass)
{
    beginResetModel();
    count_ = count;
    gameClass_ = gameClass;
    endResetModel();
}

int TrainerIndexModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant TrainerIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count_)
        return {};
    const QString text = QString::fromStdString(indexText(index.row()));
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text;
    if (role == DropDownList::PopupTextRole && gameClass_) {
        if (const auto location = trainerLocation(*gameClass_, index.row()))
            return text + QStringLiteral("  ")
                + QString::fromUtf8(location->data(), qsizetype(location->size()));
    }
    return {};
}

} // namespace corvelle::ui
