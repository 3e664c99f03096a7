// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "party/party.h"

#include <optional>
#include <vector>

// A party named whole by a front end (the options of set, an entry of a
// trainer file): its kind, its levels and its species as the user gave
// them, read by the front end's own grammar.
namespace corvelle {

struct PartyRequest {
    std::optional<PartyKind> kind; // the party's own kind where none is given
    // The shared level; in a party with a level for each member, every
    // member's where `levels` is none.
    int level = 0;
    std::optional<std::vector<int>> levels; // one for each species, member 1 first
    std::vector<std::optional<int>> species; // catalogue positions; none keeps the id stored there
};

// The edit the request makes of a party now of kind `current`. Throws
// ERefusedEdit where a level for each member is given to a party that
// shares one. Whether the edit can be saved is the writer's to say.
PartyEdit requestedEdit(const PartyRequest &request, PartyKind current);

} // namespace corvelle
