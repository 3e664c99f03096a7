// SPDX-License-Identifier: GPL-3.0-or-later

#include "partychange.h"

#include "errors.h"
#include "partylayout.h"

namespace corvelle {

EditedImage editedImage(
    const RomImage &image, const Party &party, const PartyEdit &edit, const SizeChange &sizes)
{
    // Read before any write, so the choice between writing in place and laying out anew is made on
    // the record as stored.
    const std::vector<std::uint8_t> stored = recordOf(image, party);
    // In place when there is no found record, the edit fits, or sizes are fixed; writeParty then
    // refuses whatever cannot fit.
    if (!party.found || fitsInPlace(stored, edit) || !sizes.table || !sizes.classId) {
        EditedImage edited { image, std::nullopt };
        try {
            writeParty(edited.image, party, edit);
        } catch (const ERefusedEdit &refused) {
            // Only a refusal caused by fixed sizes gets their reason appended; any other refusal
            // is rethrown unchanged.
            if (!party.found || fitsInPlace(stored, edit) || sizes.whyNot.empty())
                throw;
            throw ERefusedEdit(
                std::string(refused.what()) + " Party sizes cannot change here: " + sizes.whyNot + ".");
        }
        return edited;
    }
    // Only this class's record at this index is replaced, and the new table comes back with the
    // image.
    LaidOut out = layOutParties(image, *sizes.table,
        { RecordChange { *sizes.classId, party.partyindex, editedRecord(stored, edit) } });
    return { std::move(out.image), std::move(out.table) };
}

} // namespace corvelle
