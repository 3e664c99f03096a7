// SPDX-License-Identifier: GPL-3.0-or-later

#include "party/partyrequest.h"

#include "messages/commandline.h"
#include "messages/errors.h"

namespace corvelle {

PartyEdit requestedEdit(const PartyRequest &request, PartyKind current)
{
    PartyEdit edit;
    edit.kind = request.kind.value_or(current);
    const bool perMember = edit.kind == PartyKind::PerMember;
    if (request.levels && !perMember)
        throw ERefusedEdit(messages::levelsForSharedParty());
    // In the form of the party as stored, which then asks for no change.
    edit.level = perMember ? 0 : request.level;
    for (std::size_t k = 0; k < request.species.size(); ++k) {
        const int level = request.levels ? request.levels->at(k) : request.level;
        edit.members.push_back({ perMember ? level : 0, request.species[k] });
    }
    return edit;
}

} // namespace corvelle
