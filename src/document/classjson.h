// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QJsonArray>
#include <QJsonObject>

#include <map>
#include <optional>
#include <string>
#include <vector>

// A trainer class as JSON, one form for the class listing, export and apply:
//   {"class":"Brock","id":34,"name":"BROCK","multiplier":99,"ai":"Brock",
//    "uses":5,"layers":[1]}
// "ai" names the class whose routine it is in this release ("None" for the
// one most classes share). The rival's classes have no "name": the game
// prints the name the player chose.
namespace corvelle {

QJsonObject classJson(const Document &document, int classId);
// Every class of the game, in class order; empty where the tables are not found.
QJsonArray classesJson(const Document &document);

// The class an entry asks for, from the class as it is now: each member
// given replaces its property. Throws ERefusedEdit for a malformed member,
// a name the game cannot print, an AI that names no class, a rival's name.
ClassProperties classPropertiesOf(const Document &document, int classId, const QJsonObject &entry);
// Every class change a file's "classes" asks for, by class id: none for a
// class as it is now. Refusals are each named by the class, "Brock: ...".
struct ClassesAsked {
    std::map<int, ClassProperties> classes;
    std::vector<std::string> changes; // "Brock: name BROCK -> GYM BOSS"
    std::vector<std::string> refusals;
};
ClassesAsked classesAsked(const Document &document, const QJsonArray &entries);

// The routine an AI name gives: the class's own routine in this release,
// or, for a class without one, the routine it has in the ROM now; "None"
// for the one most classes share. None where the name is no class.
std::optional<std::uint16_t> aiRoutineNamed(const Document &document, const std::string &name);

} // namespace corvelle
