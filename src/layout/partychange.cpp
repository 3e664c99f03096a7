// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/partychange.h"

#include "layout/partylayout.h"
#include "layout/specialmovelayout.h"
#include "layout/unusedspace.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle {

namespace {

const char *noClassEntry = "The offsets file does not say which entry of the game's trainer table this class "
                           "is, so its parties cannot change size; nothing was written.";

// Appends why sizes are fixed to the writer's refusal, so the user learns that the record could
// not change size here. With no reason recorded, the refusal passes through unchanged.
ERefusedEdit sizesFixed(const ERefusedEdit &refused, const SizeChange &sizes)
{
    if (sizes.whyNot.empty())
        return refused;
    return ERefusedEdit(std::string(refused.what()) + " " + messages::sizesFixedDetail(sizes.whyNot));
}

bool inPlace(const RomImage &image, const PartyChange &change)
{
    // A missing party counts as fitting, so a missing party alone never sends editedImage down the
    // layout path.
    return !change.party.found || fitsInPlace(recordOf(image, change.party), change.edit);
}

// Whether Yellow's list fits beside the parties where they lie now: at its
// home, or in the unused space past every party there. Where
// the parties cannot move to make room, throws ENoRoom, or ERefusedEdit
// where the unused space is not known to be free.
bool listFitsBesideParties(
    const RomImage &image, const TrainerMoveList &list, const SizeChange &sizes, const Release &release)
{
    const auto &facts = std::get<TrainerMoveFacts>(release.moves->specialMoves);
    const auto size = static_cast<std::int32_t>(moveListBytes(list).size());
    if (size <= facts.home.size())
        return true;
    TableCheck check;
    if (!sizes.table) {
        check = checkTrainerTable(image, release);
        if (!check.table)
            throw ERefusedEdit(messages::unusedSpaceNotFree(check.problem));
    }
    const TrainerTable &table = sizes.table ? *sizes.table : *check.table;
    // partiesEnd starts at the unused space's begin and moves past the last party byte there. A
    // party at offset 100 with length 30 makes it at least 130, and the list must lie above it.
    std::int32_t partiesEnd = release.unused.begin;
    for (const ClassSpan &span : table.classes) {
        if (span.area == PartyArea::Unused && span.length > 0)
            partiesEnd = std::max(partiesEnd, span.offset + span.length);
    }
    const std::vector<Area> others
        = without(tablesInUnused(image, release), moveListInUnused(image, release));
    if (moveListSpot(size, facts, release, others, partiesEnd))
        return true;
    // With sizes fixed the parties cannot shift, so the shortfall is reported. A 40-byte list with
    // 25 free bytes above the parties reports 15, and the value is never less than 1.
    if (!sizes.table)
        throw ENoRoom(std::max(1, size - (partiesLimit(others, release) - partiesEnd)), true);
    return false; // laid out anew, the parties may leave room
}

} // namespace

void checkChange(const RomImage &image, const PartyChange &change, const SizeChange &sizes)
{
    if (!change.party.found)
        throw ERefusedEdit(noPartyRefusal);
    const std::vector<std::uint8_t> stored = recordOf(image, change.party);
    // The record built here is not kept; the call is made for any refusal it raises on the edit.
    editedRecord(stored, change.edit);
    if (fitsInPlace(stored, change.edit))
        return;
    // Where sizes are fixed, writing to a throwaway copy gives writeParty's own refusal, which is
    // then extended with why sizes cannot change.
    if (!sizes.table) {
        RomImage copy = image;
        try {
            writeParty(copy, change.party, change.edit);
        } catch (const ERefusedEdit &refused) {
            throw sizesFixed(refused, sizes);
        }
    }
    // Only a change that needs the new layout reaches this point, and that layout files records by
    // class id.
    if (!change.classId)
        throw ERefusedEdit(noClassEntry);
}

EditedImage editedImage(const RomImage &image, const std::vector<PartyChange> &changes,
    const SizeChange &sizes, const Release &release, const SpecialMoves *specialMoves)
{
    const auto fits = [&](const PartyChange &change) { return inPlace(image, change); };
    const TrainerMoveList *list = specialMoves ? std::get_if<TrainerMoveList>(specialMoves) : nullptr;
    // The in-place path is also taken when sizes are fixed, and then writeParty refuses any record
    // that outgrows its place. listFitsBesideParties returns false only when a table is given
    // (otherwise it throws), so the layout path below always has sizes.table to dereference.
    if ((std::all_of(changes.begin(), changes.end(), fits) || !sizes.table)
        && (!list || listFitsBesideParties(image, *list, sizes, release))) {
        // The writes go to a copy of the image, so any throw leaves the caller's image untouched.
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
        if (specialMoves) {
            writeSpecialMoves(edited.image, *specialMoves, release);
            // A list moved into the unused space must not fix the sizes.
            if (list && checkTrainerTable(image, release).table
                && !checkTrainerTable(edited.image, release).table)
                throw ERefusedEdit(messages::specialMovesNotWritten());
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
    // A list is handed to the layout so it is placed alongside the parties. Other special moves
    // are written afterwards, onto the laid-out image.
    LaidOut out = layOutParties(
        image, *sizes.table, records, release, list ? std::optional<TrainerMoveList>(*list) : std::nullopt);
    if (specialMoves && !list)
        writeSpecialMoves(out.image, *specialMoves, release);
    return { std::move(out.image), std::move(out.table) };
}

} // namespace corvelle
