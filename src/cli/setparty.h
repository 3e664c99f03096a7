// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "party/party.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The edit the window's Save makes, named on the command line.
namespace corvelle::cli {

struct SetRequest {
    std::string className; // a section name, matched as offsets.ini lookups match
    std::int32_t index = 0; // trainer index within the class
    std::optional<int> level; // shared, or every member's in a per-member party
    std::optional<std::vector<int>> levels; // one per member, in a per-member party
    std::optional<PartyKind> kind; // the party's own kind, unless given
    std::vector<int> members; // catalogue positions, member 1 first
};

// Parses "Pidgey,rattata" into catalogue positions, case-insensitively;
// throws UsageError for an unknown name or more than six.
std::vector<int> parseSpecies(const QString &list);
// Parses a trainer index written as the window lists it ("0A"); throws UsageError.
std::int32_t parseIndex(const QString &text);
// Parses a level from 0 to 100 (0 reaches the writer, which refuses it); throws UsageError.
int parseLevel(const QString &text);
// Parses "12,14": whole numbers, each checked by the writer for its member;
// throws UsageError.
std::vector<int> parseLevels(const QString &list);

// The edit the request makes of the trainer's party: its kind unless
// given, a level for each member or one for all. Throws ERefusedEdit for
// --levels on a party that shares one level.
PartyEdit setEdit(const Trainer &trainer, const SetRequest &request);

// Parses "simple" or "per-member", as dump names the kinds; throws UsageError.
PartyKind parseKind(const QString &text);

} // namespace corvelle::cli
