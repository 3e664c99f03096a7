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
// id no species has is written "Unknown ($1F)".
namespace corvelle {

// The trainer's party now; with `offset`, where its record lies as well.
QJsonObject trainerJson(const Document &document, const Trainer &trainer, bool offset = false);
// The edit an entry's kind, levels and species ask of a party as stored.
// Throws ERefusedEdit for an entry that is malformed, names no species, or
// moves an id no species has.
PartyEdit partyEditOf(const QJsonObject &trainer, const PartyView &stored);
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
// every refusal is listed. Throws Exception for a file that is no such list.
Applied applyTrainers(Document &document, const QByteArray &json);

} // namespace corvelle
