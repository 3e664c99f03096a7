// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/search.h"

namespace corvelle {

QString foldForSearch(const QString &text)
{
    // "É" decomposes to "E" and a combining accent. The accent is dropped as a mark, and case
    // folding then gives "e".
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        if (!c.isMark())
            folded.append(c);
    }
    return folded.toCaseFolded();
}

SearchFields searchFieldsOf(
    const QString &className, const QString &location, const QStringList &species, const MoveSet &moves)
{
    SearchFields fields { foldForSearch(className), foldForSearch(location), {}, moves };
    fields.species.reserve(species.size());
    for (const QString &name : species)
        fields.species.append(foldForSearch(name));
    return fields;
}

SearchMoveNames::SearchMoveNames(const MoveNames &names)
{
    // Ids 1 to 255 are listed and 0 is left out, so an empty move slot never matches a query. Each
    // name is folded once here, not once per trainer.
    folded_.reserve(255);
    for (int id = 1; id <= 255; ++id)
        folded_.emplace_back(
            std::uint8_t(id), foldForSearch(QString::fromStdString(names.labelOf(std::uint8_t(id)))));
}

MoveSet SearchMoveNames::holding(const QString &folded) const
{
    MoveSet moves;
    for (const auto &[id, name] : folded_) {
        // An empty text would be held by every name; SearchQuery avoids that by never asking with
        // one.
        if (name.contains(folded))
            moves.set(id);
    }
    return moves;
}

SearchQuery::SearchQuery(const QString &text, const SearchMoveNames &moves)
    : folded_(foldForSearch(text.trimmed()))
    , moves_(folded_.isEmpty() ? MoveSet() : moves.holding(folded_))
{
}

bool SearchQuery::matches(const SearchFields &fields) const
{
    if (folded_.isEmpty())
        return true;
    if (fields.className.contains(folded_) || fields.location.contains(folded_))
        return true;
    for (const QString &name : fields.species) {
        if (name.contains(folded_))
            return true;
    }
    // The cheap text fields are tried first. The moves match when any move the trainer knows has a
    // name holding the query.
    return (fields.moves & moves_).any();
}

} // namespace corvelle
