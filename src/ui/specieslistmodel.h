// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractListModel>
#include <QPixmap>
#include <QStringList>

#include <optional>
#include <vector>

namespace corvelle {
class Document;
} // namespace corvelle

namespace corvelle::ui {

// The 152 species names that all six species lists share; in the open
// popup, each with the front picture the open ROM holds for it. A picture
// is decoded and made a pixmap only when its row is first painted, then
// kept until another ROM is open; a species without a picture that can be
// decoded shows none.
class SpeciesListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit SpeciesListModel(QObject *parent = nullptr);

    // The ROM whose pictures the popup shows, or none. The names and the
    // lists' choices stay as they are.
    void setDocument(const Document *document);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // Missingno. stays a row, so that rows are catalogue positions, but is
    // never offered: its id, 0x00, would end the party record.
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QPixmap pictureOf(int position) const;

    QStringList names_;
    const Document *document_ = nullptr;
    mutable std::vector<std::optional<QPixmap>> pictures_; // by position; a null one: none
};

} // namespace corvelle::ui
