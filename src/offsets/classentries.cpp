// SPDX-License-Identifier: GPL-3.0-or-later

#include "offsets/classentries.h"

#include "party/party.h"

namespace corvelle {

namespace {

// The entry that begins at the offset: the one with trainers where several
// share it.
std::optional<int> entryAt(
    std::int32_t offset, const std::vector<std::int32_t> &offsets, const Release &release)
{
    std::optional<int> found;
    for (int id = 1; id <= trainerClassCount; ++id) {
        if (offsets[static_cast<std::size_t>(id - 1)] != offset)
            continue;
        if (release.classFact(id)->trainers > 0)
            return id;
        if (!found)
            found = id;
    }
    return found;
}

using Matches = std::vector<std::optional<int>>;

// Each section's entry by its offset, or none; sections with a key are
// left to it.
Matches matchByOffset(const ClassTable &classes, const std::vector<std::optional<std::int32_t>> &keys,
    const std::vector<std::int32_t> &offsets, const Release &release, int &unmatched)
{
    Matches matches(keys.size());
    unmatched = 0;
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (keys[row])
            continue;
        matches[row] = entryAt(classes.classoffset[row], offsets, release);
        unmatched += matches[row] ? 0 : 1;
    }
    return matches;
}

Matches matchSections(const ClassTable &classes, const std::vector<std::optional<std::int32_t>> &keys,
    const TableCheck &check, const Release &release)
{
    std::vector<std::int32_t> unchanged;
    for (const auto &fact : release.classes)
        unchanged.push_back(fact.offset);
    int releaseMissed = 0;
    Matches byRelease = matchByOffset(classes, keys, unchanged, release, releaseMissed);
    if (!check.table)
        return byRelease;

    std::vector<std::int32_t> rom;
    for (const auto &span : check.table->classes)
        rom.push_back(span.offset);
    int romMissed = 0;
    Matches byRom = matchByOffset(classes, keys, rom, release, romMissed);
    // The ROM's own table first; the release's where it finds more, as for
    // a file written for the unchanged game on a changed ROM.
    return romMissed <= releaseMissed ? byRom : byRelease;
}

std::string trainersText(std::int32_t count)
{
    return std::to_string(count) + (count == 1 ? " trainer" : " trainers");
}

} // namespace

ClassEntries resolveClassEntries(ClassTable &classes, const TableCheck &check, const Release &release)
{
    const std::string file(release.offsetsFile);
    const auto rows = static_cast<std::size_t>(classes.size());
    classes.classentry.resize(rows);
    std::vector<std::optional<std::int32_t>> keys = classes.classentry;
    const Matches matches = matchSections(classes, keys, check, release);

    ClassEntries result;
    result.release = &release;
    std::string firstProblem = check.table ? std::string() : check.problem;
    const auto problem = [&](const std::string &text) {
        if (firstProblem.empty())
            firstProblem = text;
    };
    for (std::size_t row = 0; row < rows; ++row) {
        const std::string &name = classes.names[row];
        SectionEntry section;
        section.fileOffset = classes.classoffset[row];
        if (keys[row] && !release.classFact(*keys[row]))
            problem(file + " gives [" + name + "] table entry " + std::to_string(*keys[row])
                + ", but the game's entries are 1 to " + std::to_string(trainerClassCount));
        else
            section.classId = keys[row] ? std::optional<int>(*keys[row]) : matches[row];
        classes.classentry[row] = section.classId;
        if (!section.classId) {
            problem(file + " does not say which table entry [" + name + "] is");
            result.sections.push_back(section);
            continue;
        }
        section.trainers = release.classFact(*section.classId)->trainers;
        if (classes.classnumber[row] != *section.trainers) {
            section.numberNote = file + " gives " + name + " " + trainersText(classes.classnumber[row])
                + ", the game " + std::to_string(*section.trainers);
            problem(section.numberNote);
        }
        if (check.table) {
            const std::int32_t offset = check.table->of(*section.classId).offset;
            if (offset != section.fileOffset)
                section.offsetNote = name + ": " + file + " gives offset $" + offsetText(section.fileOffset)
                    + ", trainer table entry " + std::to_string(*section.classId) + " gives $"
                    + offsetText(offset) + ", which is used";
            classes.classoffset[row] = offset;
        }
        result.sections.push_back(section);
    }
    if (rows == 0)
        problem(file + " lists no class");
    result.sizeChanges = firstProblem.empty();
    result.whyNoSizeChanges = firstProblem;
    return result;
}

RomClasses classesForRom(const RomImage &image, ClassTable classes, const Release &release)
{
    RomClasses rom { std::move(classes), checkTrainerTable(image, release), {} };
    rom.entries = resolveClassEntries(rom.classes, rom.table, release);
    return rom;
}

SizeChange sizeChangeOf(const ClassEntries &entries, const TableCheck &table)
{
    if (!entries.sizeChanges)
        return { nullptr, entries.whyNoSizeChanges };
    return { &*table.table, {} };
}

std::optional<GameClass> gameClassOf(const ClassEntries &entries, int row)
{
    if (row < 0 || row >= static_cast<int>(entries.sections.size()))
        return std::nullopt;
    const SectionEntry &section = entries.sections[static_cast<std::size_t>(row)];
    if (!entries.release || !section.classId || !section.numberNote.empty())
        return std::nullopt;
    return GameClass { entries.release, *section.classId };
}

} // namespace corvelle
