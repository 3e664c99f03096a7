// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/partychange.h"

#include "layout/partylayout.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle {

namespace {

const char *noClassEntry = "The offsets file does not say which entry of the game's trainer table this class "
                           "is, so its parties cannot change size; nothing was written.";

ERefusedEdit sizesFixed(const ERefusedEdit &refused, const SizeChange &sizes)
{
    if (sizes.whyNot.empty())
        return refused;
    return ERefusedEdit(std::string(refused.what()) + " " + messages::sizesFixedDetail(sizes.whyNot));
}

bool inPlace(const RomImage &image, const PartyChange &change)
{
    return !change.party.found || fitsInPlace(recordOf(image, change.party), change.edit);
}

} // namespace

void checkChange(const RomImage &image, const PartyChange &change, const SizeChange &sizes)
{
    if (!change.party.found)
        throw ERefusedEdit(noPartyRefusal);
    const std::vector<std::uint8_t> stored = recordOf(image, change.party);
    editedRecord(stored, change.edit);
    if (fitsInPlace(stored, change.edit))
        return;
    if (!sizes.table) {
        RomImage copy = image;
        try {
            writeParty(copy, change.party, change.edit);
        } catch (const ERefusedEdit &refused) {
            throw sizesFixed(refused, sizes);
        }
    }
    if (!change.classId)
        throw ERefusedEdit(noClassEntry);
}

EditedImage editedImage(const RomImage &image, const std::vector<PartyChange> &changes,
    const SizeChange &sizes, const Release &release)
{
    const auto fits = [&](const PartyChange &change) { return inPlace(image, change); };
    if (std::all_of(changes.begin(), changes.end(), fits) || !sizes.table) {
        EditedImage edited { image, std::nullopt };
        for (const PartyChange &change : changes) {
            try {
                writeParty(edited.image, change.party, change.edit);
            } catch (const ERefusedEdit &refused) {
                if (fits(change))
                    throw;
                throw sizesFixed(refused, sizes);
            }
        }
        return edited;
    }
    std::vector<RecordChange> records;
    for (const PartyChange &change : changes) {
        if (!change.party.found)
            throw ERefusedEdit(noPartyRefusal);
        if (!change.classId)
            throw ERefusedEdit(noClassEntry);
        records.push_back({ *change.classId, change.party.partyindex,
            editedRecord(recordOf(image, change.party), change.edit) });
    }
    LaidOut out = layOutParties(image, *sizes.table, records, release);
    return { std::move(out.image), std::move(out.table) };
}

} // namespace corvelle
