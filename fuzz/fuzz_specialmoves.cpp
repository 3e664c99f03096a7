// SPDX-License-Identifier: GPL-3.0-or-later

// The special-move tables read, changed and written back: a synthetic Red or
// Yellow image (tests/gamefacts), its tables and the code's operands
// overwritten in part by the input or left as the game has them, then a run
// of changes (a move put into a slot, a slot left as learned, and in Yellow
// a party inserted or removed, which moves its class's later entries). A
// change is made exactly where the slot's rule allows it, and then gives the
// slot what was asked; an inserted or removed party shifts its class's later
// trainers' moves by one. The tables written read back as they were given
// (Yellow's list moved into the unused space where it grows past its home),
// no byte outside the tables, their operands and the unused space changes,
// and where the tables started as the game's, the moves the game's own walk
// of the written bytes finds (gamefacts::gameSpecialMoves) are Corvelle's.
//
// Input: a flags byte (bit 0: Yellow; bit 1: overwrite the tables), with bit
// 1 a length byte and that many bytes laid over the tables and operands in
// order; then changes of 6 bytes each (see Change).

#include "finding.h"
#include "gameimage.h"

#include "game/movenames.h"
#include "game/release.h"
#include "game/specialmoverules.h"
#include "game/specialmoves.h"
#include "gamefacts/gamefactsrom.h"
#include "layout/specialmovelayout.h"
#include "messages/errors.h"

#include <QByteArray>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>
#include <tuple>
#include <vector>

using namespace corvelle;

namespace {

[[noreturn]] void fail(const char *what)
{
    finding("specialmoves", what);
}

struct Change {
    std::uint8_t kind; // 0: put a move; 1: as learned; 2: insert a party; 3: remove one
    std::uint8_t classId; // mod 48
    std::uint8_t index;
    std::uint8_t members; // bits 0-2: the party's count (mod 7); bit 7: a level for each
    std::uint8_t place; // member (high nibble, mod 7), slot (low nibble, mod 5), from 0
    std::uint8_t move;
};

PartyOwner ownerOf(int classId, std::int32_t index, bool perMember)
{
    return { classId, index, perMember, "Class", "Class " + std::to_string(index) };
}

// The moves the tables give a party of six of the trainer, slot by slot:
// 0x100 + the move where a table gives one (0x00 too), 0 where none does,
// 0xFFFF where the moves are unknown.
std::array<int, 24> given(
    const SpecialMoves &moves, const MoveFacts &facts, const PartyOwner &owner, int members = 6)
{
    static const MoveNames names;
    BuiltParty party;
    party.members.resize(static_cast<std::size_t>(members));
    for (BuiltMember &member : party.members)
        member.moves = MoveSlots {};
    applySpecialMoves(party, moves, facts, owner, names);
    std::array<int, 24> bySlot {};
    for (std::size_t m = 0; m < party.members.size(); ++m) {
        for (std::size_t s = 0; s < 4; ++s) {
            const auto &built = party.members[m].moves;
            bySlot[m * 4 + s] = !built ? 0xFFFF : (*built)[s].special.empty() ? 0 : 0x100 + (*built)[s].move;
        }
    }
    return bySlot;
}

// A trainer's special moves as gameSpecialMoves writes them: "2/3 59".
QStringList listed(const std::array<int, 24> &bySlot, int members)
{
    QStringList list;
    for (int m = 0; m < members; ++m) {
        for (int s = 0; s < 4; ++s) {
            if (const int move = bySlot[std::size_t(m * 4 + s)])
                list << QStringLiteral("%1/%2 %3")
                            .arg(m + 1)
                            .arg(s + 1)
                            .arg(move & 0xFF, 2, 16, QLatin1Char('0'))
                            .toUpper();
        }
    }
    return list;
}

void checkChange(SpecialMoves &moves, const MoveFacts &facts, const Change &c)
{
    const int classId = c.classId % (trainerClassCount + 1);
    const PartyOwner owner = ownerOf(classId, c.index, c.members & 0x80);
    const int members = c.members % 7;
    const int member = (c.place >> 4) % 7;
    const int slot = (c.place & 0x0F) % 5;
    const std::optional<std::uint8_t> move
        = c.kind == 0 ? std::optional<std::uint8_t>(c.move) : std::optional<std::uint8_t>();
    const SpecialMoveSlot rule = specialMoveSlot(moves, facts, owner, members, member, slot);
    SpecialMoves changed;
    try {
        changed = withSpecialMove(moves, facts, owner, members, member, slot, move);
    } catch (const ERefusedEdit &) {
        if (move ? rule.set : (rule.asLearned || !rule.move))
            fail("a change the slot's rule allows was refused");
        return;
    }
    if (move ? !rule.set : !(rule.asLearned || !rule.move))
        fail("a change the slot's rule refuses was made");
    if (specialMoveSlot(changed, facts, owner, members, member, slot).move != move)
        fail("the slot does not give what was asked");
    moves = std::move(changed);
}

void checkShift(SpecialMoves &moves, const MoveFacts &facts, const Change &c)
{
    auto *list = std::get_if<TrainerMoveList>(&moves);
    if (!list)
        return;
    const int classId = c.classId % (trainerClassCount + 1);
    const std::int32_t index = c.index % 0xF0;
    const bool inserted = c.kind == 2;
    const TrainerMoveList changed
        = inserted ? withPartyInserted(*list, classId, index) : withPartyRemoved(*list, classId, index);
    const SpecialMoves before = *list;
    const SpecialMoves after = changed;
    const SpecialMoves none = TrainerMoveList { {}, list->problem };
    // Past the class's last entry every trainer has none.
    std::int32_t last = index + 1;
    for (const TrainerMoves &entry : list->entries) {
        if (entry.classId == classId)
            last = std::max<std::int32_t>(last, entry.number);
    }
    for (std::int32_t k = 0; k < std::min<std::int32_t>(0xF0, last + 2); ++k) {
        const PartyOwner owner = ownerOf(classId, k, true);
        if (k < index && given(after, facts, owner) != given(before, facts, owner))
            fail("a party before the one inserted or removed changed its moves");
        // An inserted party has no entry: no moves, or unknown ones where the list is cut short.
        if (k == index && inserted && given(after, facts, owner) != given(none, facts, owner))
            fail("an inserted party has moves");
        if (k > index && inserted
            && given(after, facts, owner) != given(before, facts, ownerOf(classId, k - 1, true)))
            fail("a later party's moves did not follow it on");
        if (k >= index && !inserted && k + 1 < 0xF0
            && given(after, facts, owner) != given(before, facts, ownerOf(classId, k + 1, true)))
            fail("a later party's moves did not follow it back");
    }
    *list = changed;
}

bool inside(const std::vector<Area> &areas, std::int32_t at)
{
    return std::any_of(
        areas.begin(), areas.end(), [&](const Area &area) { return at >= area.begin && at < area.end; });
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool yellow = data[0] & 1;
    const bool overwritten = data[0] & 2;
    const Release &release = yellow ? yellowRelease : redBlueRelease;
    const gamefacts::Game &game = yellow ? gamefacts::yellow : gamefacts::red;
    const MoveFacts &facts = *release.moves;
    const std::vector<Area> areas = specialMoveAreas(facts);

    std::vector<std::uint8_t> bytes = gameImage(yellow);
    std::size_t p = 1;
    if (overwritten && p < size) {
        const std::size_t length = data[p++];
        std::size_t laid = 0;
        for (const Area &area : areas) {
            for (std::int32_t at = area.begin; at < area.end && laid < length && p < size; ++at, ++laid)
                bytes[std::size_t(at)] = data[p++];
        }
    }
    const RomImage image(std::move(bytes));
    const SpecialMoves read = readSpecialMoves(image, facts);

    SpecialMoves moves = read;
    for (; p + sizeof(Change) <= size; p += sizeof(Change)) {
        const Change c { std::uint8_t(data[p] % 4), data[p + 1], data[p + 2], data[p + 3], data[p + 4],
            data[p + 5] };
        if (c.kind < 2)
            checkChange(moves, facts, c);
        else
            checkShift(moves, facts, c);
    }

    RomImage written = image;
    try {
        writeSpecialMoves(written, moves, release);
    } catch (const ERefusedEdit &) {
        return 0;
    }
    const SpecialMoves back = readSpecialMoves(written, facts);
    if (!ownersChanged(moves, back, facts).empty())
        fail("the tables written read back as other moves");
    std::vector<Area> writable = areas;
    writable.push_back(release.unused);
    const auto &was = image.bytes();
    const auto &is = written.bytes();
    for (auto [at, end] = std::mismatch(was.begin(), was.end(), is.begin()); at != was.end();
         std::tie(at, end) = std::mismatch(at + 1, was.end(), end + 1)) {
        if (!inside(writable, std::int32_t(at - was.begin())))
            fail("a byte outside the tables changed");
    }

    // The game's own walk of what was written, for the trainers whose moves
    // changed, where the tables began as the game's.
    if (overwritten)
        return 0;
    const QByteArray rom(reinterpret_cast<const char *>(written.bytes().data()), qsizetype(written.size()));
    for (const SpecialMovesOwner &changed : ownersChanged(read, moves, facts)) {
        if (changed.classId < 1 || changed.classId > game.classes.size())
            continue;
        const int trainers = game.classes[changed.classId - 1].number;
        for (int index = changed.index.value_or(0); index < (changed.index ? *changed.index + 1 : trainers);
             ++index) {
            if (index >= trainers)
                break;
            const QByteArray party = gamefacts::gameWalk(rom, changed.classId, index, game);
            if (party.isEmpty())
                continue;
            const bool perMember = std::uint8_t(party[0]) == 0xFF;
            const int members = perMember ? int(party.size() - 1) / 2 : int(party.size() - 1);
            if (members < 1 || members > 6)
                continue;
            const auto bySlot = given(back, facts, ownerOf(changed.classId, index, perMember), members);
            if (listed(bySlot, members) != gamefacts::gameSpecialMoves(rom, changed.classId, index, game))
                fail("the game's walk of the tables finds other moves");
        }
    }
    return 0;
}
