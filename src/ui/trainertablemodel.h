// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "overview/search.h"
#include "overview/trainerrow.h"

#include <QAbstractTableModel>
#include <QSortFilterProxyModel>

#include <optional>
#include <utility>
#include <vector>

namespace corvelle::ui {

// Every trainer of the open document, a row each, as the overview's table
// shows it: the party now, unsaved changes in bold, and while Change Levels
// is open the levels it would make. It also keeps the rows as last saved,
// for the chart.
class TrainerTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column {
        ClassColumn,
        IndexColumn,
        LocationColumn,
        StageColumn,
        KindColumn,
        LevelsColumn,
        StrongestColumn,
        PrizeColumn,
        AiColumn,
        HintsColumn,
        MembersColumn,
        ColumnCount,
    };
    // Numbers where a column holds them, so that 0A sorts after 09 and
    // stage 8 before a party no trainer uses.
    static constexpr int SortRole = Qt::UserRole;
    // The party column's members, as the species ids the ROM stores (a
    // QVariantList), for its pictures.
    static constexpr int SpeciesRole = Qt::UserRole + 1;

    using QAbstractTableModel::QAbstractTableModel;

    // Every row anew; none without a document.
    void setDocument(const Document *document);
    // Their parties may be others now.
    void trainersChanged(const std::vector<TrainerKey> &keys);
    // The rows as last saved, after a save.
    void savedChanged();
    // The rows shown with these parties' levels, until the preview ends.
    void setPreview(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties);
    void endPreview();

    const std::vector<TrainerRow> &rows() const { return previewing_ ? preview_ : rows_; }
    const std::vector<TrainerRow> &savedRows() const { return saved_; }
    std::optional<int> rowOf(TrainerKey key) const;
    // Whether the source's row has hints (balance/hintbook.h).
    bool hasHints(int row) const;
    // The document's move names as the filter matches them.
    const SearchMoveNames &moveNames() const { return moveNames_; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    void allChanged();
    QVariant hintsData(TrainerKey key, int role) const;

    const Document *document_ = nullptr;
    SearchMoveNames moveNames_;
    std::vector<TrainerRow> rows_; // in class and index order, as the keys sort
    std::vector<TrainerRow> saved_; // the same trainers, as saved
    std::vector<TrainerRow> preview_;
    bool previewing_ = false;
};

// The rows the overview's filter lets through, sorted as the user asks.
class TrainerFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit TrainerFilterModel(TrainerTableModel &source, QObject *parent = nullptr);

    // Matched against the source's rows, and again after they are all anew
    // (another ROM's move names).
    void setQuery(const QString &text);
    // Only the trainers with hints, or all.
    void setHintsOnly(bool on);
    // Whether the filter lets the source's row through.
    bool accepts(int sourceRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    TrainerTableModel &source_;
    QString text_;
    SearchQuery query_;
    bool hintsOnly_ = false;
};

} // namespace corvelle::ui
