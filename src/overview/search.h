// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The overview's filter: a query matches a trainer when, case and accents
// aside, it is part of the trainer's class name, location or one of its
// members' species names. Fields are folded once per trainer and the query
// once per keystroke, so that matching is a plain substring search.
namespace corvelle {

// Text as searching compares it: decomposed (NFD), marks dropped, case-folded:
// "Pokémon", "POKEMON" and "pokemon" fold alike.
QString foldForSearch(const QString &text);

// One trainer's searchable fields, folded.
struct SearchFields {
    QString className;
    QString location;
    QStringList species;
};

SearchFields searchFieldsOf(const QString &className, const QString &location, const QStringList &species);

// A query as the user typed it, trimmed and folded once; the empty query
// matches every trainer.
class SearchQuery {
public:
    SearchQuery() = default;
    explicit SearchQuery(const QString &text);

    bool isEmpty() const { return folded_.isEmpty(); }
    bool matches(const SearchFields &fields) const;

private:
    QString folded_;
};

} // namespace corvelle
