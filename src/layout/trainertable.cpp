// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/trainertable.h"

#include "party/party.h"

#include <algorithm>

namespace corvelle {

namespace {

std::string classText(const GameLayout &layout, int classId)
{
    return std::string(layout.classFact(classId)->name) + " (class " + std::to_string(classId) + ")";
}

std::string bankText(const GameLayout &layout)
{
    return "bank $" + indexText(layout.bank);
}

TableCheck problem(std::string text)
{
    return { std::nullopt, std::move(text) };
}

const Area &areaOf(const GameLayout &layout, PartyArea area)
{
    return area == PartyArea::Records ? layout.records : layout.unused;
}

// The bytes from the class's entry to the end of its last record, by the
// game's own walk; none when the walk leaves the class's area.
std::optional<std::int32_t> spanLength(const RomImage &image, const ClassSpan &span, const Area &area)
{
    if (span.trainers == 0)
        return 0;
    Party last;
    last.partyindex = span.trainers - 1;
    if (!findParty(image, span.offset, last))
        return std::nullopt;
    const std::int64_t end = std::int64_t { last.partyoffset } + last.partylen + 1;
    if (end > area.end)
        return std::nullopt;
    return static_cast<std::int32_t>(end - span.offset);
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

// How many bytes of the area no class uses; none when one of them is not
// zero.
std::optional<std::int32_t> bytesLeft(
    const RomImage &image, const std::vector<ClassSpan> &spans, PartyArea which, const Area &area)
{
    std::vector<bool> used(static_cast<std::size_t>(area.size()));
    for (const auto &span : spans) {
        if (span.area == which)
            std::fill_n(used.begin() + (span.offset - area.begin), span.length, true);
    }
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

std::optional<std::int32_t> tableEntry(const RomImage &image, int classId, const GameLayout &layout)
{
    if (!layout.classFact(classId))
        return std::nullopt;
    const std::int32_t at = layout.tableOffset + 2 * (classId - 1);
    const auto low = image.byteAt(at);
    const auto high = image.byteAt(at + 1);
    if (!low || !high)
        return std::nullopt;
    return *low | *high << 8;
}

TableCheck checkTrainerTable(const RomImage &image, const GameLayout &layout)
{
    if (image.size() < layout.bankArea().end)
        return problem("the ROM is too small to be Pok\xC3\xA9mon Red or Blue");
    if (gameNameOf(image).empty())
        return problem("the ROM is neither Pok\xC3\xA9mon Red nor Pok\xC3\xA9mon Blue");

    TrainerTable table;
    for (int id = 1; id <= trainerClassCount; ++id) {
        ClassSpan span;
        span.classId = id;
        span.trainers = layout.classFact(id)->trainers;
        const auto offset = layout.offsetOf(*tableEntry(image, id, layout));
        if (!offset || !(layout.records.contains(*offset) || layout.unused.contains(*offset)))
            return problem(
                "the trainer table entry of " + classText(layout, id) + " points outside the party data");
        span.offset = *offset;
        span.area = layout.records.contains(*offset) ? PartyArea::Records : PartyArea::Unused;
        const auto length = spanLength(image, span, areaOf(layout, span.area));
        if (!length)
            return problem("the records of " + classText(layout, id) + " run past the end of their area");
        span.length = *length;
        table.classes.push_back(span);
    }
    if (const auto pair = overlap(table.classes))
        return problem(
            classText(layout, pair->first) + " and " + classText(layout, pair->second) + " overlap");

    const auto recordsLeft = bytesLeft(image, table.classes, PartyArea::Records, layout.records);
    if (!recordsLeft)
        return problem("the party data of " + bankText(layout)
            + " holds bytes that belong to no party (a ROM changed by other tools)");
    const auto unusedLeft = bytesLeft(image, table.classes, PartyArea::Unused, layout.unused);
    if (!unusedLeft)
        return problem("the unused space of " + bankText(layout)
            + " holds data that is not a party (a ROM changed by other tools)");
    table.recordsLeft = *recordsLeft;
    table.unusedLeft = *unusedLeft;
    return { std::move(table), {} };
}

} // namespace corvelle
