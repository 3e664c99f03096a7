// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/partychange.h"

#include "layout/partylayout.h"
#include "messages/errors.h"

#include <algorithm>

namespace corvelle {

EditedImage editedImage(const RomImage &image, const std::vector<PartyChange> &changes,
    const SizeChange &sizes, const Release &release)
{
    const auto inPlace = [&](const PartyChange &change) {
        return !change.party.found || fitsInPlace(recordOf(image, change.party), change.edit);
    };
    if (std::all_of(changes.begin(), changes.end(), inPlace) || !sizes.table) {
        EditedImage edited { image, std::nullopt };
        for (const PartyChange &change : changes) {
            try {
                writeParty(edited.image, change.party, change.edit);
            } catch (const ERefusedEdit &refused) {
                if (inPlace(change) || sizes.whyNot.empty())
                    throw;
                throw ERefusedEdit(
                    std::string(refused.what()) + " Party sizes cannot change here: " + sizes.whyNot + ".");
            }
        }
        return edited;
    }
    std::vector<RecordChange> records;
    for (const PartyChange &change : changes) {
        if (!change.party.found)
            throw ERefusedEdit(noPartyRefusal);
        if (!change.classId)
            throw ERefusedEdit(
                "The offsets file does not say which entry of the game's trainer table this class "
                "is, so its parties cannot change size; nothing was written.");
        records.push_back({ *change.classId, change.party.partyindex,
            editedRecord(recordOf(image, change.party), change.edit) });
    }
    LaidOut out = layOutParties(image, *sizes.table, records, release);
    return { std::move(out.image), std::move(out.table) };
}

} // namespace corvelle
