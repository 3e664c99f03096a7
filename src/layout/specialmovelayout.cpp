// SPDX-License-Identifier: GPL-3.0-or-later

#include "layout/specialmovelayout.h"

#include "layout/trainertable.h"
#include "layout/unusedspace.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle {

namespace {

// Writes the value over [begin, end), and writes nothing for an empty area.
void fill(RomImage &image, const Area &area, std::uint8_t value)
{
    for (std::int32_t at = area.begin; at < area.end; ++at)
        image.setByte(at, value);
}

// Reads the tables back through the image first and refuses unless they read without problems and
// hold as many entries as asked. Every byte is checked before any byte is written.
void writeGymAndClassMoves(
    RomImage &image, const GymAndClassMoves &moves, const GymAndClassMoveFacts &facts, const Release &release)
{
    const MoveFacts &all = *release.moves;
    const auto stored = readSpecialMoves(image, all);
    const auto *read = std::get_if<GymAndClassMoves>(&stored);
    const auto gymTable = tableOffsetOf(image, facts.gymTable, facts.bank);
    const auto classTable = tableOffsetOf(image, facts.classTable, facts.bank);
    // Only moves and members change: the tables keep their sizes.
    if (!read || !gymTable || !classTable || !read->gymProblem.empty() || !read->classProblem.empty()
        || !read->championProblem.empty() || read->gyms.size() != moves.gyms.size()
        || read->classes.size() != moves.classes.size())
        throw ERefusedEdit(messages::specialMovesNotWritten());
    // The game reads a table as far as it runs: one that runs on into the
    // trainer table or the parties (a class table that lost its 0xFF) would
    // change a party where a move changes there.
    const auto overParties = [&](std::int32_t at, std::uint8_t value) {
        // A byte counts only when the write would change it and it lies in the record area, the
        // trainer table or the unused space, so rewriting the same value over parties passes.
        return image.byteAt(at) != value
            && (release.records.contains(at) || release.tableArea().contains(at)
                || release.unused.contains(at));
    };
    // These checks finish before the first write below, so a refusal leaves the image as it was.
    for (std::size_t k = 0; k < moves.gyms.size(); ++k) {
        // Each entry takes two bytes: the member, then the move.
        const std::int32_t at = *gymTable + 2 * std::int32_t(k);
        if (overParties(at, moves.gyms[k].member) || overParties(at + 1, moves.gyms[k].move))
            throw ERefusedEdit(messages::specialTableOverParties(messages::gymMoveTable(), at));
    }
    for (std::size_t k = 0; k < moves.classes.size(); ++k) {
        const std::int32_t at = *classTable + 2 * std::int32_t(k);
        if (overParties(at, moves.classes[k].classId) || overParties(at + 1, moves.classes[k].move))
            throw ERefusedEdit(messages::specialTableOverParties(messages::classMoveTable(), at));
    }
    for (std::size_t k = 0; k < moves.gyms.size(); ++k) {
        image.setByte(*gymTable + 2 * std::int32_t(k), moves.gyms[k].member);
        image.setByte(*gymTable + 2 * std::int32_t(k) + 1, moves.gyms[k].move);
    }
    for (std::size_t k = 0; k < moves.classes.size(); ++k) {
        image.setByte(*classTable + 2 * std::int32_t(k), moves.classes[k].classId);
        image.setByte(*classTable + 2 * std::int32_t(k) + 1, moves.classes[k].move);
    }
    // The champion's operands are single bytes at fixed places, and no party check is made for
    // them.
    const ChampionFacts &champion = facts.champion;
    const ChampionMoves &given = moves.champion;
    image.setByte(champion.firstMove.at, given.firstMove);
    image.setByte(champion.starterA.at, given.starterA);
    image.setByte(champion.moveA.at, given.moveA);
    image.setByte(champion.starterB.at, given.starterB);
    image.setByte(champion.moveB.at, given.moveB);
    image.setByte(champion.otherwise.at, given.otherwise);
}

} // namespace

// Example: one entry of class 5, number 2, with the write (1, 3, 10) gives 05 02 01 03 0A 00 FF.
// An empty list is the lone FF.
std::vector<std::uint8_t> moveListBytes(const TrainerMoveList &list)
{
    std::vector<std::uint8_t> bytes;
    for (const TrainerMoves &entry : list.entries) {
        bytes.push_back(entry.classId);
        bytes.push_back(entry.number);
        for (const MoveWrite &write : entry.writes) {
            bytes.push_back(write.member);
            bytes.push_back(write.slot);
            bytes.push_back(write.move);
        }
        bytes.push_back(0x00);
    }
    bytes.push_back(0xFF);
    return bytes;
}

// The home is preferred, and the list starts at its start. A list too long for it goes to
// spotInUnused.
std::optional<Area> moveListSpot(std::int32_t size, const TrainerMoveFacts &facts, const Release &release,
    const std::vector<Area> &others, std::int32_t floor)
{
    if (size <= facts.home.size())
        return Area { facts.home.begin, facts.home.begin + size };
    return spotInUnused(others, floor, size, release);
}

// The home is zeroed before the bytes go in, so when the spot is the home only the tail past a
// shorter list stays 0x00.
void writeMoveListAt(RomImage &image, const TrainerMoveList &list, const TrainerMoveFacts &facts,
    const Release &release, const Area &spot)
{
    const std::vector<std::uint8_t> bytes = moveListBytes(list);
    fill(image, facts.home, 0x00);
    for (std::size_t k = 0; k < bytes.size(); ++k)
        image.setByte(spot.begin + std::int32_t(k), bytes[k]);
    const std::uint16_t address = release.addressOf(spot.begin);
    // The operand holds the bank address little-endian: the low byte first, then the high byte.
    image.setByte(facts.list.at, static_cast<std::uint8_t>(address & 0xFF));
    image.setByte(facts.list.at + 1, static_cast<std::uint8_t>(address >> 8));
}

void writeMoveList(
    RomImage &image, const TrainerMoveList &list, const TrainerMoveFacts &facts, const Release &release)
{
    const auto size = static_cast<std::int32_t>(moveListBytes(list).size());
    const auto old = trainerMoveListArea(image, facts);
    // The old list counts as lying in the unused space only when it lies wholly inside it.
    const bool unused = old && release.unused.contains(old->begin) && old->end <= release.unused.end;
    // Bytes elsewhere may be anyone's.
    if (old && !unused && old->begin != facts.home.begin)
        throw ERefusedEdit(messages::moveListElsewhere(old->begin));
    // The floor is the furthest end of any class that lies in the unused space. When the table
    // does not check, it stays at the space's start.
    std::int32_t floor = release.unused.begin;
    if (const TableCheck check = checkTrainerTable(image, release); check.table) {
        for (const ClassSpan &span : check.table->classes) {
            if (span.area == PartyArea::Unused && span.length > 0)
                floor = std::max(floor, span.offset + span.length);
        }
    }
    // The list's own old place is dropped from the taken areas, so the new spot may reuse it.
    const std::vector<Area> others = without(tablesInUnused(image, release), unused ? old : std::nullopt);
    const auto spot = moveListSpot(size, facts, release, others, floor);
    // The shortfall is the size less the room between the floor and the lowest table start.
    // Example: size 40, floor 1000 and limit 1030 give 10.
    if (!spot)
        throw ENoRoom(size - (partiesLimit(others, release) - floor), true);
    // The old place is cleared before the new bytes are written, so where the two overlap the new
    // bytes stand.
    if (unused)
        fill(image, *old, 0x00);
    writeMoveListAt(image, list, facts, release, *spot);
}

std::optional<Area> moveListInUnused(const RomImage &image, const Release &release)
{
    // A release without move facts, or with facts of the other kind, has no list.
    const auto *facts = release.moves ? std::get_if<TrainerMoveFacts>(&release.moves->specialMoves) : nullptr;
    const auto area = facts ? trainerMoveListArea(image, *facts) : std::nullopt;
    if (!area || !release.unused.contains(area->begin) || area->end > release.unused.end)
        return std::nullopt;
    return area;
}

void writeSpecialMoves(RomImage &image, const SpecialMoves &moves, const Release &release)
{
    const MoveFacts &facts = *release.moves;
    const auto *gymFacts = std::get_if<GymAndClassMoveFacts>(&facts.specialMoves);
    const auto *listFacts = std::get_if<TrainerMoveFacts>(&facts.specialMoves);
    const auto *gym = std::get_if<GymAndClassMoves>(&moves);
    const auto *list = std::get_if<TrainerMoveList>(&moves);
    // The writer is picked by the kind of both the moves and the facts. A mismatch of kinds
    // refuses.
    if (gym && gymFacts)
        writeGymAndClassMoves(image, *gym, *gymFacts, release);
    else if (list && listFacts)
        writeMoveList(image, *list, *listFacts, release);
    else
        throw ERefusedEdit(messages::specialMovesNotWritten());
    // Reads everything back the game's way, so a write that reads differently from what was asked
    // throws.
    if (readSpecialMoves(image, facts) != moves)
        throw ERefusedEdit(messages::specialMovesNotWritten());
}

} // namespace corvelle
