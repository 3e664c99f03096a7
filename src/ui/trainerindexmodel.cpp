// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainerindexmodel.h"

#include "data/party.h"

namespace corvelle::ui {

void TrainerIndexModel::setCount(int count)
{
    beginResetModel();
    count_ = count;
    endResetModel();
}

int TrainerIndexModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : count_;
}

QVariant TrainerIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= count_ || (role != Qt::DisplayRole && role != Qt::EditRole))
        return {};
    return QString::fromStdString(indexText(index.row()));
}

} // namespace corvelle::ui
