// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>

namespace corvelle::ui {

// The items of the trainer-index list, "00" up to count - 1, made when they
// are shown rather than stored: offsets.ini may give a class millions of
// trainers.
class TrainerIndexModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    void setCount(int count);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int count_ = 0;
};

} // namespace corvelle::ui
