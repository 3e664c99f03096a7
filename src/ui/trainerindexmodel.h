// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <QAbstractListModel>

#include <optional>

namespace corvelle::ui {

// The items of the trainer-index list, "00" up to count - 1, made when they
// are shown rather than stored: offsets.ini may give a class millions of
// trainers.
class TrainerIndexModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // count indices; with the game's class, each shows where its trainer
    // stands in the popup ("0A  Route 3").
    void setCount(int count, std::optional<GameClass> gameClass = std::nullopt);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    int count_ = 0;
    std::optional<GameClass> gameClass_;
};

} // namespace corvelle::ui
