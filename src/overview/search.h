// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/movenames.h"

#include <QString>
#include <QStringList>

#include <bitset>
#include <cstdint>
#include <utility>
#include <vector>

// The overview's filter: a query matches a trainer when, case and accents
// aside, it is part of the trainer's class name, location, one of its
// members' species names, or the name of a move one of them will know.
// Fields are folded once per trainer and the query once per keystroke, so
// that matching is a plain substring search; moves are matched by id, the
// query against each move's name once rather than against each trainer's.
namespace corvelle {

// Text as searching compares it: decomposed (NFD), marks dropped, case-folded:
// "Pokémon", "POKEMON" and "pokemon" fold alike.
QString foldForSearch(const QString &text);

// Move ids, a bit each.
using MoveSet = std::bitset<256>;

// One trainer's searchable fields, folded.
struct SearchFields {
    QString className;
    QString location;
    QStringList species;
    MoveSet moves; // the moves its Pokémon will know
};

SearchFields searchFieldsOf(
    const QString &className, const QString &location, const QStringList &species, const MoveSet &moves = {});

// Every move's name as the table shows it ("Unknown move ($A6)" for an id
// the ROM does not name), folded once for all trainers.
class SearchMoveNames {
public:
    SearchMoveNames() = default; // no move matches
    explicit SearchMoveNames(const MoveNames &names);

    // The moves whose folded name holds the folded text.
    MoveSet holding(const QString &folded) const;

private:
    std::vector<std::pair<std::uint8_t, QString>> folded_;
};

// A query as the user typed it, trimmed and folded once; the empty query
// matches every trainer.
class SearchQuery {
public:
    SearchQuery() = default;
    explicit SearchQuery(const QString &text, const SearchMoveNames &moves = SearchMoveNames());

    bool isEmpty() const { return folded_.isEmpty(); }
    bool matches(const SearchFields &fields) const;

private:
    QString folded_;
    MoveSet moves_; // those whose name holds the query
};

} // namespace corvelle
