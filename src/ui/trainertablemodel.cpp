// SPDX-License-Identifier: GPL-3.0-or-later

#include "trainertablemodel.h"

#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "hintmarks.h"
#include "messages/classtexts.h"
#include "messages/messages.h"
#include "overview/levelchange.h"

#include <QFont>

#include <algorithm>

namespace corvelle::ui {

namespace {

// A table model of every trainer row in the document, and a sort-and-filter proxy over it. rowOf
// binary-searches rows_, so rows_ must stay sorted by key. saved_ is built the same way with
// trainerRows's true argument, and preview_ is a copy of rows_ with trial levels applied.
// trainersChanged rebuilds single rows from the document and falls back to a full reset. Hint
// counts come from the document's HintBook, and the proxy matches each row against a search query
// built from the current move names.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Past every stage, so that parties no trainer uses sort last.
constexpr int noStage = 99;

} // namespace

void TrainerTableModel::setDocument(const Document *document)
{
    beginResetModel();
    // The HintBook connection is swapped only for a different document, so setting the same one
    // again, as trainersChanged does, keeps one connection rather than adding a second.
    if (document_ && document_ != document)
        disconnect(&HintBook::of(*document_), nullptr, this, nullptr);
    if (document && document_ != document)
        // Another trainer's change can change this one's hints.
        connect(&HintBook::of(*document), &HintBook::hintsChanged, this, [this] {
            // An empty table has no valid index range, so nothing is emitted.
            if (!rows_.empty())
                emit dataChanged(index(0, HintsColumn), index(rowCount() - 1, HintsColumn));
        });
    document_ = document;
    // Move names are set before endResetModel, so the proxy's modelReset handler builds its query
    // from this document's names.
    moveNames_ = document ? SearchMoveNames(document->moveNames()) : SearchMoveNames();
    rows_ = document ? trainerRows(*document) : std::vector<TrainerRow>();
    saved_ = document ? trainerRows(*document, true) : std::vector<TrainerRow>();
    // Setting a document ends any preview.
    preview_.clear();
    previewing_ = false;
    endResetModel();
}

bool TrainerTableModel::hasHints(int row) const
{
    return document_ && row >= 0 && std::size_t(row) < rows_.size()
        && !HintBook::of(*document_).hintsOf(rows_[std::size_t(row)].key).empty();
}

std::optional<int> TrainerTableModel::rowOf(TrainerKey key) const
{
    const auto at = std::lower_bound(
        rows_.begin(), rows_.end(), key, [](const TrainerRow &row, TrainerKey k) { return row.key < k; });
    if (at == rows_.end() || at->key != key)
        return std::nullopt;
    // A key equal to the third row's gives 2; a key between two rows, or past the last, gives
    // none.
    return int(at - rows_.begin());
}

void TrainerTableModel::trainersChanged(const std::vector<TrainerKey> &keys)
{
    if (!document_ || keys.empty())
        return;
    // first starts past the last row and last before row 0, so the min and max below close on the
    // changed rows: rows 5 and 2 give one signal for rows 2 to 5.
    int first = rowCount();
    int last = -1;
    for (const TrainerKey &key : keys) {
        const std::optional<int> row = rowOf(key);
        const Trainer trainer = document_->trainer(key);
        if (!row || !trainer.found) {
            // A trainer the table did not hold, or lost: every row anew.
            setDocument(document_);
            return;
        }
        rows_[std::size_t(*row)] = trainerRowOf(*document_, trainer);
        first = std::min(first, *row);
        last = std::max(last, *row);
    }
    emit dataChanged(index(first, 0), index(last, ColumnCount - 1));
}

void TrainerTableModel::savedChanged()
{
    if (document_)
        saved_ = trainerRows(*document_, true);
}

void TrainerTableModel::setPreview(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties)
{
    // The preview starts as the current rows, so trainers absent from parties show unchanged; keys
    // the table does not hold are skipped.
    preview_ = rows_;
    for (const auto &[key, edit] : parties) {
        if (const std::optional<int> row = rowOf(key)) {
            TrainerRow &shown = preview_[std::size_t(*row)];
            shown = withLevels(rows_[std::size_t(*row)], edit);
            // Levels change moves and stats; the filter keeps matching the
            // moves of now, so that the chart shows the trainers the table does.
            shown.built = document_->builtPartyOf(document_->trainer(key, edit));
            shown.strongest = strongestOf(shown.built);
        }
    }
    previewing_ = true;
    // Every cell is reported changed, not only the edited trainers' rows.
    allChanged();
}

void TrainerTableModel::endPreview()
{
    // Ending when no preview is shown emits nothing, so repeated calls cost no repaint.
    if (!previewing_)
        return;
    previewing_ = false;
    preview_.clear();
    allChanged();
}

void TrainerTableModel::allChanged()
{
    if (!rows_.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, ColumnCount - 1));
}

int TrainerTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(rows_.size());
}

int TrainerTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant TrainerTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TrainerRow &row = rows()[std::size_t(index.row())];
    const int column = index.column();
    // The hints column answers every role from the HintBook, ahead of the per-role switch.
    if (column == HintsColumn)
        return hintsData(row.key, role);
    switch (role) {
    case Qt::DisplayRole:
        switch (column) {
        case ClassColumn:
            return fromUtf8(row.shownClass);
        case PrizeColumn:
            return row.prize ? fromUtf8(messages::prizeText(*row.prize)) : QString();
        case AiColumn:
            return fromUtf8(row.ai);
        case IndexColumn:
            return QString::fromStdString(indexText(row.key.index));
        case LocationColumn:
            return fromUtf8(row.location);
        case StageColumn:
            return row.stage ? QVariant(*row.stage) : QVariant();
        case KindColumn:
            return fromUtf8(kindName(row.kind));
        case LevelsColumn:
            return fromUtf8(levelsText(row));
        case StrongestColumn:
            return fromUtf8(strongestText(row.strongest));
        case MembersColumn:
            return fromUtf8(membersText(row));
        }
        return {};
    case SortRole:
        switch (column) {
        case IndexColumn:
            return row.key.index;
        case StageColumn:
            return row.stage.value_or(noStage);
        case LevelsColumn:
            // Highest level first, with lowest as the tie-break: 30 and 12 give 30012, above 29
            // and 40 at 29040; this order holds while the lowest level is under 1000.
            return row.highest * 1000 + row.lowest;
        case StrongestColumn:
            return strongestSortKey(row.strongest);
        case PrizeColumn:
            // A trainer with no prize sorts as −1, below a prize of 0.
            return row.prize.value_or(-1);
        }
        // Other columns sort by their display text, case-insensitive and locale-aware as the proxy
        // sets them.
        return data(index, Qt::DisplayRole);
    case SpeciesRole: {
        QVariantList ids;
        for (const PartyMember &member : row.members)
            ids << int(member.id);
        // The ids are given only for the members column; other columns get an empty value.
        return column == MembersColumn ? QVariant(ids) : QVariant();
    }
    case Qt::ToolTipRole:
        // The whole party with its moves, where the column may cut it off;
        // the strongest member's stats, or why they are unknown.
        if (column == MembersColumn && document_)
            return fromUtf8(movesText(row, document_->moveNames()));
        if (column == StrongestColumn)
            return fromUtf8(strongestDetail(row.strongest));
        return {};
    case Qt::TextAlignmentRole:
        if (column == IndexColumn || column == StageColumn || column == LevelsColumn || column == PrizeColumn)
            return int(Qt::AlignCenter);
        return {};
    case Qt::FontRole:
        if (row.changed) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    }
    return {};
}

QVariant TrainerTableModel::hintsData(TrainerKey key, int role) const
{
    const std::vector<Hint> &hints = document_ ? HintBook::of(*document_).hintsOf(key) : std::vector<Hint>();
    // A row without hints shows nothing but sorts as 0, below any row with hints, which sorts at 2
    // or more.
    if (hints.empty())
        return role == SortRole ? QVariant(0) : QVariant();
    const bool warning = std::any_of(
        hints.begin(), hints.end(), [](const Hint &hint) { return hint.level == HintLevel::Warning; });
    switch (role) {
    case Qt::DisplayRole:
        return QString::number(hints.size());
    case SortRole:
        // Count times two, plus one if any hint is a warning: 3 notes give 6, 3 with a warning
        // give 7, 4 notes give 8, so more hints always sort higher and a warning only breaks ties.
        return int(hints.size()) * 2 + (warning ? 1 : 0);
    case Qt::DecorationRole:
        return HintMarks::icon(warning ? HintLevel::Warning : HintLevel::Note);
    case Qt::ToolTipRole: {
        QStringList lines;
        for (const Hint &hint : hints)
            lines << fromUtf8(hint.text);
        return lines.join(QLatin1Char('\n'));
    }
    }
    return {};
}

QVariant TrainerTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == StageColumn)
        return QStringLiteral("The badges the player usually holds on meeting the trainer");
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == HintsColumn)
        return QStringLiteral("Where the party breaks the game's own logic (View > Hints lists them all)");
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole && section == StrongestColumn)
        return fromUtf8(messages::strongestMeasure());
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    static const QString titles[ColumnCount] = { QStringLiteral("Class"), QStringLiteral("Index"),
        QStringLiteral("Location"), QStringLiteral("Stage"), QStringLiteral("Kind"), QStringLiteral("Levels"),
        QStringLiteral("Strongest"), QStringLiteral("Prize"), QStringLiteral("AI"), QStringLiteral("Hints"),
        QStringLiteral("Pok\u00E9mon") };
    // Sections outside the columns get no title.
    return section >= 0 && section < ColumnCount ? titles[section] : QVariant();
}

TrainerFilterModel::TrainerFilterModel(TrainerTableModel &source, QObject *parent)
    : QSortFilterProxyModel(parent)
    , source_(source)
{
    setSourceModel(&source);
    // After the proxy's own refiltering: then with the new move names.
    connect(&source, &QAbstractItemModel::modelReset, this, [this] {
        query_ = SearchQuery(text_, source_.moveNames());
        invalidateRowsFilter();
    });
    setSortRole(TrainerTableModel::SortRole);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortLocaleAware(true);
}

void TrainerFilterModel::setQuery(const QString &text)
{
    text_ = text;
    // text_ is kept so that a model reset can rebuild the query with a new document's move names.
    query_ = SearchQuery(text, source_.moveNames());
    invalidateRowsFilter();
}

void TrainerFilterModel::setHintsOnly(bool on)
{
    hintsOnly_ = on;
    invalidateRowsFilter();
}

bool TrainerFilterModel::accepts(int sourceRow) const
{
    const auto &rows = source_.rows();
    // A row passes only if it is in range, matches the query and, with hintsOnly_ set, has at
    // least one hint.
    return sourceRow >= 0 && std::size_t(sourceRow) < rows.size()
        && query_.matches(rows[std::size_t(sourceRow)].search)
        && (!hintsOnly_ || source_.hasHints(sourceRow));
}

bool TrainerFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex &) const
{
    return accepts(sourceRow);
}

} // namespace corvelle::ui
