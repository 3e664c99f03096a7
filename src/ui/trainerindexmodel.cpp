#include "trainerindexmodel.h"

namespace corvelle::ui {

QString indexText(int index)
{
    return QStringLiteral("%1").arg(index, 2, 16, QLatin1Char('0')).toUpper();
}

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
    return indexText(index.row());
}

} // namespace corvelle::ui
