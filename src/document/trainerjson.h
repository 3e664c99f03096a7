// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QByteArray>
#include <QJsonObject>

#include <iosfwd>
#include <string>
#include <vector>

// A trainer's party as JSON, one form for every listing and for apply:
//   {"class":"Brock","index":"00","kind":"per-member","levels":[12,14],
//    "location":"Pewter Gym","species":["Geodude","Onix"]}
// ("level" in place of "levels" where the party shares one level). A species
// id no species has is written "Unknown ($1F)". The special moves the game
// gives, where the party has any, parallel to "species", each member's by
// move slot counted from 1:
//   "special":[null,{"3":"Bide"}]
// With the moves, "members" adds each member as the game builds it:
//   {"species":"Onix","level":14,"moves":["Tackle","Screech","Bide"],
//    "stats":{"hp":36,"attack":20,"defense":52,"speed":26,"special":15},
//    "special":{"3":"Bide"}}
// (empty slots left out; "moves" or "stats" left out where unknown).
namespace corvelle {

enum class TrainerJsonMoves {
    None, // the party alone (the clipboard's form)
    Special, // and its special moves (export's form)
    Members, // and each member's moves and stats (dump --moves)
};

// The trainer's party now; with `offset`, where its record lies as well.
QJsonObject trainerJson(const Document &document, const Trainer &trainer, bool offset = false,
    TrainerJsonMoves moves = TrainerJsonMoves::None);
// The edit an entry's kind, levels and species ask of a party as stored.
// Throws ERefusedEdit for an entry that is malformed, names no species, or
// moves an id no species has.
PartyEdit partyEditOf(const QJsonObject &trainer, const PartyView &stored);
// The special moves an entry's "special" asks of the trainer's party of
// `members` members, made on `from`: every slot named gets its move, every
// other slot is as learned. Throws ERefusedEdit for a malformed entry, a
// move no move has, or one the game's tables cannot give there.
SpecialMoves specialMovesOf(const Document &document, TrainerKey key, const QJsonValue &special, int members,
    const SpecialMoves &from);
// A JSON object as every listing writes a trainer: on one line, compact.
std::string jsonLine(const QJsonObject &object);
// "Lv11 Rattata, Ekans" or "Geodude Lv12, Onix Lv14".
std::string partyText(const QJsonObject &trainer);

// One JSON object written a trainer at a time, so that a huge class never
// sits in memory: the members of `head`, then "trainers": [...], one
// trainer a line. Every listing of trainers writes through it.
class TrainerListWriter {
public:
    TrainerListWriter(std::ostream &out, const QJsonObject &head);
    void add(const QJsonObject &trainer);
    void finish(); // closes the list and the object

private:
    std::ostream &out_;
    bool first_ = true;
};

// {"game": ..., "trainers": [...]}, in class and index order: every trainer
// whose record is found.
void writeTrainers(const Document &document, std::ostream &out);

struct Applied {
    std::vector<std::string> changes; // "Youngster 00: Lv11 Rattata, Ekans -> Lv12 Rattata, Pidgey"
    std::vector<std::string> refusals; // "Youngster 00: ..." for each trainer refused
};

// Reads a file written by writeTrainers, perhaps edited since, and makes
// every change it asks for as one step of the document's history, all or
// nothing: trainers whose entry is as the document has them are not
// touched; where anything is refused (a rule of saving, an unknown class or
// trainer, a trainer listed twice, a malformed entry) nothing changes and
// every refusal is listed. An entry's "special" gives every special move
// its members get (a slot left out is as learned); an entry without it
// leaves them as they are. Throws Exception for a file that is no such list.
Applied applyTrainers(Document &document, const QByteArray &json);

} // namespace corvelle
