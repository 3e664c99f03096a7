// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/trainertable.h"

#include "layout/unusedspace.h"
#include "messages/wording.h"

#include "party/classwalk.h"
#include "party/party.h"

#include <algorithm>

namespace corvelle {

namespace {

std::string classText(const Release &release, int classId)
{
    return std::string(release.classFact(classId)->name) + " (class " + std::to_string(classId) + ")";
}

std::string bankText(const Release &release)
{
    return "bank " + messages::hex(release.bank, 2);
}

TableCheck problem(std::string text)
{
    return { std::nullopt, std::move(text) };
}

const Area &areaOf(const Release &release, PartyArea area)
{
    return area == PartyArea::Records ? release.records : release.unused;
}

// The bytes from the class's entry to the end of its last record, by the
// game's own walk; none when the walk leaves the class's area.
std::optional<std::int32_t> spanLength(const RomImage &image, const ClassSpan &span, const Area &area)
{
    const ClassWalk walk = walkClass(image, span.offset, span.trainers, [](const Party &) {});
    if (!walk.complete || walk.end > area.end)
        return std::nullopt;
    return walk.end - span.offset;
}

// The first two classes, in table order, whose records share a byte.
std::optional<std::pair<int, int>> overlap(const std::vector<ClassSpan> &spans)
{
    std::vector<const ClassSpan *> byOffset;
    for (const auto &span : spans) {
        if (span.length > 0)
            byOffset.push_back(&span);
    }
    std::sort(byOffset.begin(), byOffset.end(),
        [](const ClassSpan *a, const ClassSpan *b) { return a->offset < b->offset; });
    for (std::size_t k = 1; k < byOffset.size(); ++k) {
        const ClassSpan &before = *byOffset[k - 1];
        const ClassSpan &after = *byOffset[k];
        if (before.offset + before.length > after.offset)
            return std::minmax(before.classId, after.classId);
    }
    return std::nullopt;
}

// How many bytes of the area neither a class nor other data uses; none
// when one of them is not zero.
std::optional<std::int32_t> bytesLeft(const RomImage &image, const std::vector<ClassSpan> &spans,
    PartyArea which, const Area &area, const std::vector<Area> &others = {})
{
    std::vector<bool> used(static_cast<std::size_t>(area.size()));
    for (const auto &span : spans) {
        if (span.area == which)
            std::fill_n(used.begin() + (span.offset - area.begin), span.length, true);
    }
    for (const Area &other : others)
        std::fill_n(used.begin() + (other.begin - area.begin), other.size(), true);
    std::int32_t left = 0;
    for (std::int32_t k = 0; k < area.size(); ++k) {
        if (used[static_cast<std::size_t>(k)])
            continue;
        if (image.byteAt(area.begin + k) != 0x00)
            return std::nullopt;
        ++left;
    }
    return left;
}

} // namespace

std::optional<std::int32_t> tableEntry(const RomImage &image, int classId, const Release &release)
{
    if (!release.classFact(classId))
        return std::nullopt;
    const std::int32_t at = release.tableOffset + 2 * (classId - 1);
    const auto low = image.byteAt(at);
    const auto high = image.byteAt(at + 1);
    if (!low || !high)
        return std::nullopt;
    return *low | *high << 8;
}

TableCheck checkTrainerTable(const RomImage &image, const Release &release)
{
    const std::string games(release.games);
    if (image.size() < release.bankArea().end)
        return problem("the ROM is too small to be " + games);
    const auto rom = releaseOf(image);
    if (!rom)
        return problem("the ROM is not " + games);
    if (rom->release != &release)
        return problem("the ROM is " + std::string(rom->variant->gameName) + ", not " + games);
    // Where the table is not the release's, a title other than the
    // release's says why better than the first entry that fails.
    const auto elsewhere = [&](const std::string &why) {
        const std::string title = titleOf(image);
        if (title == rom->variant->title)
            return problem(why);
        // Appended, not added to a literal, which GCC 12 warns of without cause.
        const std::string expected = std::string("\"").append(rom->variant->title).append("\"");
        TableCheck other = problem("this is not the English release that " + std::string(release.offsetsFile)
            + " describes: its title is "
            + (title.empty() ? "not " + expected : "\"" + title + "\", not " + expected)
            + ", and its parties lie elsewhere");
        other.otherRelease = true;
        return other;
    };

    TrainerTable table;
    for (int id = 1; id <= trainerClassCount; ++id) {
        ClassSpan span;
        span.classId = id;
        span.trainers = release.classFact(id)->trainers;
        const auto offset = release.offsetOf(*tableEntry(image, id, release));
        if (!offset || !(release.records.contains(*offset) || release.unused.contains(*offset)))
            return elsewhere(
                "the trainer table entry of " + classText(release, id) + " points outside the party data");
        span.offset = *offset;
        span.area = release.records.contains(*offset) ? PartyArea::Records : PartyArea::Unused;
        const auto length = spanLength(image, span, areaOf(release, span.area));
        if (!length)
            return elsewhere("the records of " + classText(release, id) + " run past the end of their area");
        span.length = *length;
        table.classes.push_back(span);
    }
    if (const auto pair = overlap(table.classes))
        return elsewhere(
            classText(release, pair->first) + " and " + classText(release, pair->second) + " overlap");

    // The tables a layout moved there (Yellow's special-move list, the
    // class names, the move-choice lists) share the unused space with the
    // parties.
    const std::vector<Area> tables = tablesInUnused(image, release);
    for (const auto &span : table.classes) {
        for (const Area &other : tables) {
            if (span.length > 0 && span.offset < other.end && other.begin < span.offset + span.length)
                return problem("a table moved into the unused space and " + classText(release, span.classId)
                    + " overlap");
        }
    }

    // The table is the release's: bytes where none should be were left by
    // other tools, whatever the title.
    const auto recordsLeft = bytesLeft(image, table.classes, PartyArea::Records, release.records);
    if (!recordsLeft)
        return problem("the party data of " + bankText(release)
            + " holds bytes that belong to no party (a ROM changed by other tools)");
    const auto unusedLeft = bytesLeft(image, table.classes, PartyArea::Unused, release.unused, tables);
    if (!unusedLeft)
        return problem("the unused space of " + bankText(release)
            + " holds data that is not a party (a ROM changed by other tools)");
    table.recordsLeft = *recordsLeft;
    table.unusedLeft = *unusedLeft;
    return { std::move(table), {} };
}

} // namespace corvelle
