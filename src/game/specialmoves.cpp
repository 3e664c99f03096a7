// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/specialmoves.h"

#include "game/bankreader.h"
#include "game/species.h"
#include "messages/messages.h"

#include <algorithm>
#include <set>

namespace corvelle {

namespace {

// Ends both the class move table and the trainer move list.
constexpr std::uint8_t listEnd = 0xFF;

// The byte before the operand must be the opcode the facts name. Any other byte there, or none at
// all off the image, means the instruction is not where expected, and nothing is read.
std::optional<std::uint8_t> operandOf(const RomImage &image, const Operand &operand)
{
    if (image.byteAt(operand.at - 1) != operand.opcode)
        return std::nullopt;
    return image.byteAt(operand.at);
}

// A reader placed at the table the operand points to; none where tableOffsetOf finds no address
// inside the bank window.
std::optional<BankReader> tableAt(const RomImage &image, const Operand &operand, int bank)
{
    const auto at = tableOffsetOf(image, operand, bank);
    return at ? std::optional<BankReader>(BankReader(image, bank, *at)) : std::nullopt;
}

GymTeamMoves readGymTeam(const RomImage &image, const GymTeamMoveFacts &facts)
{
    // Each of the three parts is read on its own. A failure records its problem and keeps what was
    // read before it, but does not stop the other parts.
    GymTeamMoves moves;
    if (auto bytes = tableAt(image, facts.lone, facts.bank)) {
        // The gym table has no end marker. It holds one (member, move) pair per lone user, in the
        // order of facts.loneUsers, so its length comes from that list.
        for (const TrainerRef &user : facts.loneUsers) {
            const auto member = bytes->next();
            const auto move = bytes->next();
            if (!member || !move) {
                moves.loneProblem = messages::specialTableRunsOff(messages::gymMoveTable());
                break;
            }
            moves.lone.push_back({ user, *member, *move });
        }
    } else {
        moves.loneProblem = messages::specialTableNotFound(messages::gymMoveTable(), facts.lone.at);
    }

    if (auto bytes = tableAt(image, facts.team, facts.bank)) {
        // A read past the image gives none, which is not listEnd, so the loop goes on and the
        // missing move reports the table running off. A class id of 0 is read like any other.
        for (auto classId = bytes->next(); classId != listEnd; classId = bytes->next()) {
            const auto move = classId ? bytes->next() : std::nullopt;
            if (!move) {
                moves.teamProblem = messages::specialTableRunsOff(messages::classMoveTable());
                break;
            }
            moves.team.push_back({ *classId, *move });
        }
    } else {
        moves.teamProblem = messages::specialTableNotFound(messages::classMoveTable(), facts.team.at);
    }

    const ChampionFacts &champion = facts.champion;
    // Each operand is paired with the ChampionMoves field its byte fills. The first one that fails
    // its opcode check stops the rest, and championProblem names that operand's offset.
    const std::array<std::pair<Operand, std::uint8_t ChampionMoves::*>, 6> operands { {
        { champion.firstMove, &ChampionMoves::firstMove },
        { champion.starterA, &ChampionMoves::starterA },
        { champion.moveA, &ChampionMoves::moveA },
        { champion.starterB, &ChampionMoves::starterB },
        { champion.moveB, &ChampionMoves::moveB },
        { champion.otherwise, &ChampionMoves::otherwise },
    } };
    for (const auto &[operand, field] : operands) {
        const auto value = operandOf(image, operand);
        if (!value) {
            moves.championProblem = messages::championMovesNotFound(operand.at);
            break;
        }
        moves.champion.*field = *value;
    }
    return moves;
}

// An entry: class, number, then (member, slot, move) up to a member 0x00.
// A 0x00 anywhere else would end the entry early for the game's walk past
// it, so the list is not read on from there.
// Where the list was read whole, `span` is left holding its bytes, the 0xFF
// included.
TrainerMoveList readTrainerList(const RomImage &image, const TrainerMoveFacts &facts, Area *span = nullptr)
{
    TrainerMoveList list;
    std::optional<BankReader> table = tableAt(image, facts.list, facts.bank);
    if (!table) {
        list.problem = messages::specialTableNotFound(messages::trainerMoveTable(), facts.list.at);
        return list;
    }
    BankReader &bytes = *table;
    // Where the list starts, kept for `span`.
    const std::int32_t begin = bytes.offset();
    // `at` is used only for a malformed entry; a run off the image names no offset.
    const auto stop = [&](bool runsOff, std::int32_t at) {
        list.problem = runsOff ? messages::specialTableRunsOff(messages::trainerMoveTable())
                               : messages::specialTableMalformed(messages::trainerMoveTable(), at);
        return list;
    };
    for (;;) {
        const auto classId = bytes.next();
        // A class id of none is not listEnd, so it falls through to the number read, which then
        // gives none as well.
        if (classId == listEnd) {
            if (span)
                *span = { begin, bytes.offset() };
            return list;
        }
        const auto number = classId ? bytes.next() : std::nullopt;
        if (!number)
            return stop(true, 0);
        // The zero number's byte was the last one read, so it lies at offset - 1.
        if (*number == 0)
            return stop(false, bytes.offset() - 1);
        TrainerMoves entry { *classId, *number, {} };
        // A member 0 ends the entry. None, from a read off the image, does not end it, and falls
        // through to the missing slot and move.
        for (auto member = bytes.next(); member != 0; member = bytes.next()) {
            const auto slot = member ? bytes.next() : std::nullopt;
            const auto move = slot ? bytes.next() : std::nullopt;
            if (!move)
                return stop(true, 0);
            // The offset names the zero byte: the move's, one back, where the move is 0; otherwise
            // the slot's, two back.
            if (*slot == 0 || *move == 0)
                return stop(false, bytes.offset() - (*move == 0 ? 1 : 2));
            entry.writes.push_back({ *member, *slot, *move });
        }
        list.entries.push_back(std::move(entry));
    }
}

// A shorter party drops the move; a member whose learned moves are unknown
// still gets it.
void write(BuiltParty &party, int member, int slot, std::uint8_t move, std::string why)
{
    // The slot is not checked here. applyTrainerList checks it beforehand, and the gym rules
    // always pass facts.moveSlot.
    if (member < 0 || member >= static_cast<int>(party.members.size()))
        return;
    BuiltMember &built = party.members[std::size_t(member)];
    // `special` is filled even where the learned moves are unknown, so the member still carries
    // the move.
    built.special[std::size_t(slot)] = { move, why };
    if (built.moves)
        (*built.moves)[std::size_t(slot)] = { move, std::move(why) };
}

// Used where a table that could name this party's move was not read whole. Every member with a
// known move list loses it and records `why`; a member already unknown keeps its own reason.
void unknown(BuiltParty &party, const std::string &why)
{
    for (BuiltMember &member : party.members) {
        if (member.moves) {
            member.moves.reset();
            member.movesProblem = why;
        }
    }
}

void applyGymTeam(BuiltParty &party, const GymTeamMoves &moves, const GymTeamMoveFacts &facts,
    const PartyOwner &owner, const MoveNames &names)
{
    if (!owner.perMember)
        return;
    const int slot = facts.moveSlot;
    const TrainerRef self { owner.classId, owner.index };
    if (std::find(facts.loneUsers.begin(), facts.loneUsers.end(), self) != facts.loneUsers.end()) {
        const auto entry = std::find_if(
            moves.lone.begin(), moves.lone.end(), [&](const LoneMove &lone) { return lone.trainer == self; });
        // A lone user with no entry and no problem gets no move.
        if (entry != moves.lone.end())
            write(party, entry->member, slot, entry->move,
                messages::gymMove(owner.className, names.labelOf(entry->move), slot + 1, entry->member + 1));
        else if (!moves.loneProblem.empty())
            unknown(party, moves.loneProblem);
        return;
    }
    // Only the class's first entry is applied, as in the game.
    for (const TeamMove &team : moves.team) {
        if (team.classId == owner.classId) {
            write(party, facts.teamMember, slot, team.move,
                messages::classMove(
                    owner.className, names.labelOf(team.move), slot + 1, facts.teamMember + 1));
            return;
        }
    }
    // Reached only when the class has no entry among those read, and its entry may lie past where
    // reading stopped.
    if (!moves.teamProblem.empty()) {
        unknown(party, moves.teamProblem);
        return;
    }
    const ChampionFacts &champion = facts.champion;
    if (owner.classId != champion.classId)
        return;
    if (!moves.championProblem.empty()) {
        unknown(party, moves.championProblem);
        return;
    }
    const ChampionMoves &given = moves.champion;
    // firstMove goes to every champion party; the starter move below depends on the party.
    write(party, champion.firstMember, slot, given.firstMove,
        messages::championMove(
            owner.className, names.labelOf(given.firstMove), slot + 1, champion.firstMember + 1));
    // A party the champion script never picks has no starter to go by.
    if (owner.index < 0 || owner.index >= static_cast<std::int32_t>(champion.starters.size()))
        return;
    const std::uint8_t starter = champion.starters[std::size_t(owner.index)];
    // For example, a party whose starter equals starterB gets moveB, and one matching neither
    // starter gets `otherwise`.
    const std::uint8_t move = starter == given.starterA ? given.moveA
        : starter == given.starterB                     ? given.moveB
                                                        : given.otherwise;
    write(party, champion.starterMember, slot, move,
        messages::championStarterMove(owner.className, species::labelOf(starter), names.labelOf(move),
            slot + 1, champion.starterMember + 1));
}

void applyTrainerList(
    BuiltParty &party, const TrainerMoveList &list, const PartyOwner &owner, const MoveNames &names)
{
    // Only the first entry for the trainer is used, with number index + 1.
    const auto entry = std::find_if(list.entries.begin(), list.entries.end(), [&](const TrainerMoves &moves) {
        return moves.classId == owner.classId && moves.number == owner.index + 1;
    });
    // No entry was found but the list was cut short, so the trainer's entry may lie in the part
    // that was not read.
    if (entry == list.entries.end()) {
        if (!list.problem.empty())
            unknown(party, list.problem);
        return;
    }
    // A slot past the four writes into the Pokémon's other data.
    for (const MoveWrite &moveWrite : entry->writes) {
        // All writes are checked before any is made, so an entry with a bad slot changes none of
        // the party's moves.
        if (moveWrite.slot < 1 || moveWrite.slot > 4) {
            unknown(party, messages::moveSlotOutside(owner.trainerName, moveWrite.slot));
            return;
        }
    }
    for (const MoveWrite &moveWrite : entry->writes)
        write(party, moveWrite.member - 1, moveWrite.slot - 1, moveWrite.move,
            messages::trainerMove(
                owner.trainerName, names.labelOf(moveWrite.move), moveWrite.slot, moveWrite.member));
}

} // namespace

// The operand is a little-endian address: the low byte after the opcode check, then the high byte.
// For example, bytes 0x34 0x56 give 0x5634, which in bank 2 is 2 * 0x4000 + 0x1634 = 0x9634. An
// address outside 0x4000 to 0x7FFF gives none.
std::optional<std::int32_t> tableOffsetOf(const RomImage &image, const Operand &operand, int bank)
{
    const auto low = operandOf(image, operand);
    const auto high = image.byteAt(operand.at + 1);
    if (!low || !high)
        return std::nullopt;
    const int address = *low | *high << 8;
    if (address < BankReader::windowBegin || address >= BankReader::windowBegin + BankReader::bankSize)
        return std::nullopt;
    return bank * BankReader::bankSize + (address - BankReader::windowBegin);
}

SpecialMoves readSpecialMoves(const RomImage &image, const MoveFacts &facts)
{
    if (const auto *gym = std::get_if<GymTeamMoveFacts>(&facts.specialMoves))
        return readGymTeam(image, *gym);
    return readTrainerList(image, std::get<TrainerMoveFacts>(facts.specialMoves));
}

std::optional<Area> trainerMoveListArea(const RomImage &image, const TrainerMoveFacts &facts)
{
    // `span` is set only on a full read, and a full read includes at least the 0xFF byte. So a
    // size of 0 means the list was not read whole.
    Area span;
    if (!readTrainerList(image, facts, &span).problem.empty() || span.size() == 0)
        return std::nullopt;
    return span;
}

std::vector<Area> specialMoveAreas(const MoveFacts &facts)
{
    // One byte for each champion operand; two bytes for the list's address operand.
    const auto operand = [](const Operand &at, int size) { return Area { at.at, at.at + size }; };
    if (const auto *gym = std::get_if<GymTeamMoveFacts>(&facts.specialMoves)) {
        const ChampionFacts &champion = gym->champion;
        std::vector<Area> areas { gym->tables };
        for (const Operand &at : { champion.firstMove, champion.starterA, champion.moveA, champion.starterB,
                 champion.moveB, champion.otherwise })
            areas.push_back(operand(at, 1));
        return areas;
    }
    const auto &list = std::get<TrainerMoveFacts>(facts.specialMoves);
    return { list.home, operand(list.list, 2) };
}

std::vector<SpecialMovesOwner> ownersChanged(
    const SpecialMoves &before, const SpecialMoves &after, const MoveFacts &facts)
{
    // The set both sorts the owners and keeps each one once; an index of -1 stands for a whole
    // class.
    std::set<std::pair<int, std::int32_t>> owners; // index -1: the whole class
    if (const auto *gymFacts = std::get_if<GymTeamMoveFacts>(&facts.specialMoves)) {
        const auto *a = std::get_if<GymTeamMoves>(&before);
        const auto *b = std::get_if<GymTeamMoves>(&after);
        // Tables of two different kinds give no owners.
        if (!a || !b)
            return {};
        // Both sides are walked, so an entry found on only one side, whether added or removed, is
        // caught.
        for (const auto *moves : { a, b }) {
            for (const LoneMove &lone : moves->lone) {
                const auto same = [&](const LoneMove &other) { return other.trainer == lone.trainer; };
                const auto inA = std::find_if(a->lone.begin(), a->lone.end(), same);
                const auto inB = std::find_if(b->lone.begin(), b->lone.end(), same);
                // Compares the first entry each side holds for the trainer, so a later duplicate
                // never counts.
                if (inA == a->lone.end() || inB == b->lone.end() || *inA != *inB)
                    owners.insert({ lone.trainer.classId, lone.trainer.index });
            }
            // The game takes a class's first entry.
            for (const TeamMove &team : moves->team) {
                const auto same = [&](const TeamMove &other) { return other.classId == team.classId; };
                const auto inA = std::find_if(a->team.begin(), a->team.end(), same);
                const auto inB = std::find_if(b->team.begin(), b->team.end(), same);
                if (inA == a->team.end() || inB == b->team.end() || *inA != *inB)
                    owners.insert({ team.classId, -1 });
            }
        }
        // Any changed champion operand affects every party of the champion class.
        if (a->champion != b->champion)
            owners.insert({ gymFacts->champion.classId, -1 });
    } else {
        const auto *a = std::get_if<TrainerMoveList>(&before);
        const auto *b = std::get_if<TrainerMoveList>(&after);
        if (!a || !b)
            return {};
        // Only the first entry of a trainer counts, as in the game's walk.
        const auto firstOf = [](const TrainerMoveList &list, const TrainerMoves &of) -> const TrainerMoves * {
            const auto found
                = std::find_if(list.entries.begin(), list.entries.end(), [&](const TrainerMoves &entry) {
                      return entry.classId == of.classId && entry.number == of.number;
                  });
            return found == list.entries.end() ? nullptr : &*found;
        };
        for (const auto *list : { a, b }) {
            for (const TrainerMoves &entry : list->entries) {
                const TrainerMoves *inA = firstOf(*a, entry);
                const TrainerMoves *inB = firstOf(*b, entry);
                // A trainer's index is its number - 1.
                if (!inA || !inB || inA->writes != inB->writes)
                    owners.insert({ entry.classId, entry.number - 1 });
            }
        }
    }
    std::vector<SpecialMovesOwner> changed;
    for (const auto &[classId, index] : owners)
        changed.push_back({ classId, index < 0 ? std::nullopt : std::optional<std::int32_t>(index) });
    return changed;
}

void applySpecialMoves(BuiltParty &party, const SpecialMoves &moves, const MoveFacts &facts,
    const PartyOwner &owner, const MoveNames &names)
{
    // Class id 0 is not a game class, and gets no special moves.
    if (owner.classId == 0)
        return;
    const auto *gymFacts = std::get_if<GymTeamMoveFacts>(&facts.specialMoves);
    // Gym tables are applied only when the facts are gym facts too.
    if (const auto *gym = std::get_if<GymTeamMoves>(&moves); gym && gymFacts)
        applyGymTeam(party, *gym, *gymFacts, owner, names);
    else if (const auto *list = std::get_if<TrainerMoveList>(&moves))
        applyTrainerList(party, *list, owner, names);
}

} // namespace corvelle
