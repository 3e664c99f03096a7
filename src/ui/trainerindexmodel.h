// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>

#include <vector>

namespace corvelle {
class Document;
struct TrainerKey;
} // namespace corvelle

namespace corvelle::ui {

// The trainer indices of one class as the index list offers them: "0A" in
// the closed list; in the popup also where the trainer stands ("0A  Route
// 3"), and in bold where the trainer holds unsaved changes. No row is
// stored, so a class of very many trainers costs nothing.
class TrainerIndexModel : public QAbstractListModel {
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    // The class's indices; none without a document.
    void setClass(const Document *document, int row);
    // Their marks may have changed.
    void trainersChanged(const std::vector<TrainerKey> &keys);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    const Document *document_ = nullptr;
    int row_ = -1;
    int count_ = 0;
};

} // namespace corvelle::ui
