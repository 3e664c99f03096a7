#pragma once

#include <QAbstractListModel>

namespace corvelle::ui {

// A trainer index as the index list shows it: upper-case hex, at least two
// digits ("00", "0F", "12B").
QString indexText(int index);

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
