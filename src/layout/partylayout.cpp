// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/partylayout.h"

#include "layout/placement.h"
#include "layout/specialmovelayout.h"
#include "layout/unusedspace.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "party/classwalk.h"
#include "party/party.h"

#include <algorithm>
#include <array>

namespace corvelle {

namespace {

using Record = std::vector<std::uint8_t>;
using ClassRecords = std::vector<Record>; // one per trainer

// Every refusal says nothing was written, which holds because layOutParties works on a copy and
// throws before returning it.
void refuse(const std::string &why)
{
    throw ERefusedEdit(why + ", so nothing was written.");
}

// The records of a class in the order the game counts them.
ClassRecords recordsOf(const RomImage &image, const ClassSpan &span)
{
    ClassRecords records;
    // An incomplete walk means the span's trainer count no longer matches the terminators found
    // from its offset.
    const ClassWalk walk = walkClass(image, span.offset, span.trainers,
        [&](const Party &party) { records.push_back(recordOf(image, party)); });
    if (!walk.complete)
        refuse("The trainer table no longer matches this ROM");
    return records;
}

void apply(std::vector<ClassRecords> &classes, const RecordChange &change, const Release &release)
{
    const ClassFact *fact = release.classFact(change.classId);
    if (!fact)
        refuse("There is no trainer class " + std::to_string(change.classId));
    // The trainer is bounded by the release's count for the class. The slot is found at classId -
    // 1 because classes are read in table order, starting at id 1.
    if (change.trainer < 0 || change.trainer >= fact->trainers)
        refuse(std::string(fact->name) + " has no trainer " + indexText(change.trainer));
    if (std::find(change.record.begin(), change.record.end(), 0x00) != change.record.end())
        refuse("A byte of 0x00 would end this party early and shift every later trainer of the class");
    classes[static_cast<std::size_t>(change.classId - 1)][static_cast<std::size_t>(change.trainer)]
        = change.record;
}

std::int32_t bytesOf(const ClassRecords &records)
{
    std::int32_t size = 0;
    // Each record takes one more byte for its 0x00 terminator, so records of 3 and 5 bytes take
    // 10.
    for (const auto &record : records)
        size += static_cast<std::int32_t>(record.size()) + 1;
    return size;
}

void clear(RomImage &image, const Area &area)
{
    for (std::int32_t at = area.begin; at < area.end; ++at)
        image.setByte(at, 0x00);
}

// Writes the records where the placement puts them and the table entries
// that lead there; yields the table of the new image.
TrainerTable write(RomImage &image, const std::vector<ClassRecords> &classes, const Placement &placement,
    const Release &release, std::int32_t limit)
{
    // Both areas are zeroed first, so space that no class uses ends up as 0x00. The unused space
    // is cleared only up to limit, which leaves the tables above it intact.
    clear(image, release.records);
    clear(image, { release.unused.begin, limit });
    // There is one write cursor per area: index 0 runs through the record area and index 1 through
    // the unused space. Each class is appended at its own area's cursor.
    std::array<std::int32_t, 2> cursor { release.records.begin, release.unused.begin };
    TrainerTable table;
    for (std::size_t c = 0; c < classes.size(); ++c) {
        ClassSpan span;
        span.classId = static_cast<int>(c) + 1;
        span.trainers = static_cast<int>(classes[c].size());
        span.length = bytesOf(classes[c]);
        span.area = placement.areas[c];
        std::int32_t &at = cursor[span.area == PartyArea::Records ? 0 : 1];
        span.offset = at;
        for (const auto &record : classes[c]) {
            for (const std::uint8_t byte : record)
                image.setByte(at++, byte);
            image.setByte(at++, 0x00);
        }
        table.classes.push_back(span);
    }
    // A class without trainers points where the next class with trainers
    // begins, as in the release.
    std::int32_t next = release.records.begin;
    // Walking backwards, each empty class takes the offset of the next class with trainers. If
    // class 5 is empty and class 6 starts at X, class 5 points at X; empty classes at the very end
    // point at the record area's begin.
    for (auto span = table.classes.rbegin(); span != table.classes.rend(); ++span) {
        if (span->trainers == 0) {
            span->offset = next;
            span->area = release.records.contains(next) ? PartyArea::Records : PartyArea::Unused;
        } else {
            next = span->offset;
        }
    }
    for (const auto &span : table.classes) {
        // Each entry holds the bank address of the class's offset, stored low byte first, two
        // bytes per class id.
        const std::uint16_t address = release.addressOf(span.offset);
        const std::int32_t entry = release.tableOffset + 2 * (span.classId - 1);
        image.setByte(entry, static_cast<std::uint8_t>(address & 0xFF));
        image.setByte(entry + 1, static_cast<std::uint8_t>(address >> 8));
    }
    table.recordsLeft = release.records.end - cursor[0];
    table.unusedLeft = cursor[1] - release.unused.begin; // the parties' share, for the caller to count
    return table;
}

// Every trainer as the game finds it: its class's table entry, then one
// record per 0x00.
bool readsAsAsked(const RomImage &image, const std::vector<ClassRecords> &classes, const Release &release)
{
    // Reads back through the written table rather than the placement, so a wrong entry or a
    // misplaced terminator is caught.
    for (std::size_t c = 0; c < classes.size(); ++c) {
        const int classId = static_cast<int>(c) + 1;
        const auto address = tableEntry(image, classId, release);
        const auto offset = address ? release.offsetOf(*address) : std::nullopt;
        if (!offset)
            return false;
        for (std::size_t k = 0; k < classes[c].size(); ++k) {
            Party party;
            party.partyindex = static_cast<std::int32_t>(k);
            if (!findParty(image, *offset, party) || recordOf(image, party) != classes[c][k])
                return false;
        }
    }
    return true;
}

bool sameOutside(
    const RomImage &before, const RomImage &after, const Release &release, std::vector<Area> changed)
{
    // The table, the record area and the unused space are always allowed to differ, in addition to
    // the areas the caller names.
    changed.insert(changed.end(), { release.tableArea(), release.records, release.unused });
    std::sort(changed.begin(), changed.end(), [](const Area &a, const Area &b) { return a.begin < b.begin; });
    if (before.size() != after.size())
        return false;
    const auto &a = before.bytes();
    const auto &b = after.bytes();
    std::int32_t from = 0;
    // Compares each gap between consecutive allowed areas, then the tail after the last one.
    for (const Area &area : changed) {
        if (!std::equal(a.begin() + from, a.begin() + area.begin, b.begin() + from))
            return false;
        from = area.end;
    }
    return std::equal(a.begin() + from, a.end(), b.begin() + from);
}

} // namespace

LaidOut layOutParties(const RomImage &image, const TrainerTable &table,
    const std::vector<RecordChange> &changes, const Release &release,
    const std::optional<TrainerMoveList> &moveList)
{
    // The table given must equal one checked afresh from the image; otherwise its spans would not
    // find the records read below.
    if (checkTrainerTable(image, release).table != table)
        refuse("The trainer table no longer matches this ROM");
    std::vector<ClassRecords> classes;
    for (const auto &span : table.classes)
        classes.push_back(recordsOf(image, span));
    // Changes are applied in order, so a later change to the same trainer overwrites an earlier
    // one.
    for (const auto &change : changes)
        apply(classes, change, release);

    // Yellow's list goes along where it changes or lies in the unused space.
    // The other tables there keep their places, and the parties keep below
    // all of them.
    const auto *listFacts
        = release.moves ? std::get_if<TrainerMoveFacts>(&release.moves->specialMoves) : nullptr;
    std::optional<TrainerMoveList> list = listFacts ? moveList : std::nullopt;
    const std::optional<Area> oldList = listFacts ? moveListInUnused(image, release) : std::nullopt;
    // An unedited list lying in the unused space is read so it can be rewritten, because the new
    // layout may take its bytes.
    if (!list && oldList)
        list = std::get<TrainerMoveList>(readSpecialMoves(image, *release.moves));
    std::vector<Area> taken = without(tablesInUnused(image, release), oldList);
    std::optional<Area> listSpot;
    if (list) {
        const auto size = static_cast<std::int32_t>(moveListBytes(*list).size());
        // Passing unused.begin as the parties' end makes the search treat the whole unused space
        // below the other tables as free, so the shortfall counts every byte the list lacks.
        listSpot = moveListSpot(size, *listFacts, release, taken, release.unused.begin);
        if (!listSpot)
            throw ENoRoom(size - (partiesLimit(taken, release) - release.unused.begin), true);
        // A spot in the unused space is reserved so the parties' limit stays below it; a spot at
        // the list's home takes nothing from them.
        if (release.unused.contains(listSpot->begin))
            taken.push_back(*listSpot);
    }
    const std::int32_t limit = partiesLimit(taken, release);

    std::vector<std::int32_t> sizes;
    for (const auto &records : classes)
        sizes.push_back(bytesOf(records));
    // Each class goes either to the record area or to the unused space up to limit. An empty
    // result means the sizes do not fit, and missing says by how many bytes.
    const Placement placement = placeClasses(sizes, release.records.size(), limit - release.unused.begin);
    if (placement.areas.empty())
        throw ENoRoom(placement.missing, listSpot && release.unused.contains(listSpot->begin));

    LaidOut out { image, {} };
    // The old list is cleared separately because it may lie above limit, where write does not
    // clear.
    if (oldList)
        clear(out.image, *oldList);
    out.table = write(out.image, classes, placement, release, limit);
    if (list)
        writeMoveListAt(out.image, *list, *listFacts, release, *listSpot);
    std::int32_t tableBytes = 0;
    for (const Area &area : tablesInUnused(out.image, release))
        tableBytes += area.size();
    // unusedLeft changes from the parties' bytes into what stays free: 500 bytes of unused space,
    // 120 of parties and 60 of tables leave 320.
    out.table.unusedLeft = release.unused.size() - out.table.unusedLeft - tableBytes;
    // Before returning, the new image must walk as laid out, differ only in allowed areas, and
    // check to the same table it reports.
    if (!readsAsAsked(out.image, classes, release)
        || !sameOutside(
            image, out.image, release, list ? specialMoveAreas(*release.moves) : std::vector<Area>())
        || checkTrainerTable(out.image, release).table != out.table)
        refuse("The parties did not read back as they were laid out");
    // The list is also compared after reading it back the way the game reads it.
    if (list && readSpecialMoves(out.image, *release.moves) != SpecialMoves(*list))
        throw ERefusedEdit(messages::specialMovesNotWritten());
    return out;
}

} // namespace corvelle
