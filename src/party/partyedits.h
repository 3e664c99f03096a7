// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "party/party.h"

#include <optional>

// The edits a user makes to one party, each a function from the party now to
// the party after it: none where the edit does not apply to that party (a
// member that is not there, a seventh member, a shared level of a party
// that has a level for each). Whether the result can be saved is for the
// writer to say; these only shape the edit.
namespace corvelle::partyedits {

std::optional<PartyEdit> withLevel(const PartyEdit &party, int level); // the shared level
std::optional<PartyEdit> withMemberLevel(const PartyEdit &party, int member, int level);
// `position` in the species catalogue.
std::optional<PartyEdit> withSpecies(const PartyEdit &party, int member, int position);
// A copy of the last member, for the user to change.
std::optional<PartyEdit> withMemberAdded(const PartyEdit &party);
std::optional<PartyEdit> withLastMemberRemoved(const PartyEdit &party);
// To a level for each member (each starts at the shared level), or to one
// shared level: `sharedLevel`, or the members' own when they all have one.
std::optional<PartyEdit> withKind(const PartyEdit &party, PartyKind kind, std::optional<int> sharedLevel);

// The level every member has: the shared one, or the members' own where
// they are all the same; none where they differ or there is no member.
std::optional<int> commonLevel(const PartyEdit &party);
// The shared level offered when the party is to share one: its common
// level, else the highest of its members' (none of them gets weaker).
int sharedLevelOffered(const PartyEdit &party);

} // namespace corvelle::partyedits
