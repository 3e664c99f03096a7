// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/gamereads.h"

#include "layout/trainertable.h"
#include "messages/messages.h"
#include "party/party.h"

#include <algorithm>

namespace corvelle {

// A reason that covers the whole ROM outranks each row's own, so every row reports it; a row
// outside the list gets empty text.
std::string GameReads::lockOf(int row) const
{
    if (rom)
        return messages::partiesNotReadThere();
    return row >= 0 && static_cast<std::size_t>(row) < classes.size() ? classes[std::size_t(row)]
                                                                      : std::string();
}

namespace {

// Where the game reads the records of each class id: the table's entries,
// as the code in its bank reads them.
std::vector<std::optional<std::int32_t>> entriesRead(const RomImage &image, const PartyCode &code)
{
    std::vector<std::optional<std::int32_t>> entries;
    // Each entry is two bytes with the low byte first: bytes 0x34 then 0x72 give 0x7234, which
    // offsetInBank turns into a file offset in the code's bank. If either byte is unreadable, the
    // id is left unmapped.
    for (int k = 0; k < trainerClassCount; ++k) {
        const auto low = image.byteAt(code.table + 2 * k);
        const auto high = image.byteAt(code.table + 2 * k + 1);
        entries.push_back(low && high ? offsetInBank(code.bank, *low | *high << 8) : std::nullopt);
    }
    return entries;
}

} // namespace

GameReads gameReadsOf(
    const RomImage &image, const Release &release, const PartyCodeSearch &code, const RomClasses &classes)
{
    GameReads reads;
    if (!code.code)
        reads.rom = messages::partyCodeNotFound(code.problem);
    else if (code.code->table != release.tableOffset)
        reads.rom = messages::partiesReadElsewhere(release.tableOffset);
    const std::size_t rows = classes.classes.names.size();
    // The rows are sized before the early return, so lockOf can index every class even when a
    // reason for the whole ROM is set.
    reads.classes.resize(rows);
    if (reads.rom)
        return reads;
    const std::vector<std::optional<std::int32_t>> entries = entriesRead(image, *code.code);
    for (std::size_t row = 0; row < rows; ++row) {
        const std::int32_t offset = classes.classes.classoffset[row];
        // A class with no id is accepted when any entry points at its offset, because several ids
        // may share one offset, as classes without trainers do.
        if (const std::optional<std::int32_t> id = classes.classes.classentry[row]) {
            // The class's own entry, where the offsets file or the table names it.
            const std::optional<std::int32_t> read
                = *id >= 1 && *id <= trainerClassCount ? entries[std::size_t(*id - 1)] : std::nullopt;
            // An id outside 1 to trainerClassCount counts as not in the table, the same as an
            // entry that could not be read.
            if (!read)
                reads.classes[row] = messages::classNotInTable();
            else if (*read != offset)
                reads.classes[row] = messages::classReadElsewhere(offsetText(*read));
        } else if (std::find(entries.begin(), entries.end(), std::optional<std::int32_t>(offset))
            == entries.end()) {
            reads.classes[row] = messages::classNotInTable();
        }
    }
    return reads;
}

} // namespace corvelle
