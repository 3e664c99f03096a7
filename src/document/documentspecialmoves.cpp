// SPDX-License-Identifier: GPL-3.0-or-later

// The document's special moves: what may be done with each slot, the
// changes asked for, checked and made as steps of the history.
#include "document/document.h"

#include "document/specialmoveschange.h"
#include "layout/specialmovelayout.h"
#include "messages/errors.h"
#include "messages/messages.h"

namespace corvelle {

// An empty string means the special moves may be changed. Unwritable party bytes give their reason
// first; otherwise a move list away from its home is locked unless moveListInUnused holds.
std::string Document::specialMovesLocked(const Trainer &shown) const
{
    if (!shown.view.notWritable.empty())
        return shown.view.notWritable;
    // Yellow's list is rewritten only where the game keeps it or where a
    // layout moved it: other bytes may be anyone's.
    const auto *listFacts = std::get_if<TrainerMoveFacts>(&release_->moves->specialMoves);
    const auto list = listFacts ? trainerMoveListArea(image_, *listFacts) : std::nullopt;
    if (list && list->begin != listFacts->home.begin && !moveListInUnused(image_, *release_))
        return messages::moveListElsewhere(list->begin);
    return {};
}

SpecialMoveSlot Document::specialMoveSlot(TrainerKey key, int member, int slot) const
{
    const Trainer shown = trainer(key);
    // With no party, the slot gets a fixed refusal.
    if (!shown.found)
        return { std::nullopt, false, false, noPartyRefusal, {} };
    const int members = static_cast<int>(shown.view.members.size());
    SpecialMoveSlot rule
        = corvelle::specialMoveSlot(specialMoves_, *release_->moves, ownerOf(shown), members, member, slot);
    // Locking only tightens a slot that could be set or holds a move: it can no longer be set,
    // asLearned holds only where it has no move, and the lock's reason replaces any other.
    if (std::string locked = specialMovesLocked(shown); !locked.empty() && (rule.set || rule.move)) {
        rule.set = false;
        rule.asLearned = !rule.move;
        rule.why = std::move(locked);
    }
    return rule;
}

SpecialMoves Document::withSpecialMove(const SpecialMoves &from, TrainerKey key, int members, int member,
    int slot, std::optional<std::uint8_t> move) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        throw ERefusedEdit(noPartyRefusal);
    // Refuses a move number that has no name before anything is computed.
    if (move && !moveNames().nameOf(*move))
        throw ERefusedEdit(messages::notAMove(*move));
    SpecialMoves changed
        = corvelle::withSpecialMove(from, *release_->moves, ownerOf(shown), members, member, slot, move);
    // The lock refuses only a real change, so asking for what is already there passes.
    if (const std::string locked = specialMovesLocked(shown); !locked.empty() && changed != from)
        throw ERefusedEdit(locked);
    return changed;
}

// Applies the requests in order, keeping the moves after each, then checks that every request
// still holds at the end. For one that does not, it searches for the first later request after
// which it no longer holds.
SpecialMoves Document::withSpecialMoves(const SpecialMoves &from, TrainerKey key, int members,
    const std::vector<SpecialMoveRequest> &requests) const
{
    const Trainer shown = trainer(key);
    if (!shown.found)
        throw ERefusedEdit(noPartyRefusal);
    const PartyOwner owner = ownerOf(shown);
    const auto holds = [&](const SpecialMoves &moves, const SpecialMoveRequest &asked) {
        return corvelle::specialMoveSlot(moves, *release_->moves, owner, members, asked.member, asked.slot)
                   .move
            == asked.move;
    };
    std::vector<SpecialMoves> after; // the moves after each request
    SpecialMoves moves = from;
    for (const SpecialMoveRequest &asked : requests) {
        moves = withSpecialMove(moves, key, members, asked.member, asked.slot, asked.move);
        after.push_back(moves);
    }
    for (std::size_t k = 0; k < requests.size(); ++k) {
        if (holds(moves, requests[k]))
            continue;
        // The first later request after which this one no longer holds.
        std::size_t later = k + 1;
        // With requests A, B and C, where A fails at the end: later starts at 1, and if A still
        // holds after B, it moves to 2 and stops there. C is then named as the conflict. The last
        // index is never passed, since after it A fails by the outer check.
        while (later + 1 < requests.size() && holds(after[later], requests[k]))
            ++later;
        const auto text = [&](const SpecialMoveRequest &asked) {
            return messages::specialMoveAsked(asked.move ? moveNames().labelOf(*asked.move) : std::string(),
                asked.slot + 1, asked.member + 1);
        };
        // Slots and members are shown counting from 1; a request with no move names no move.
        throw ERefusedEdit(messages::specialMovesConflict(text(requests[k]), text(requests[later])));
    }
    return moves;
}

std::optional<std::uint8_t> Document::specialMoveIn(
    const SpecialMoves &moves, TrainerKey key, int members, int member, int slot) const
{
    const Trainer shown = trainer(key);
    // With no party, there is no move to report.
    if (!shown.found)
        return std::nullopt;
    return corvelle::specialMoveSlot(moves, *release_->moves, ownerOf(shown), members, member, slot).move;
}

void Document::setSpecialMoves(TrainerKey key, const std::vector<SpecialMoveRequest> &requests)
{
    const int members = static_cast<int>(trainer(key).view.members.size());
    const SpecialMoves changed = withSpecialMoves(specialMoves_, key, members, requests);
    // An unchanged request makes no step, and room is checked only for a real change.
    if (changed == specialMoves_)
        return;
    checkSpecialMovesRoom(changed);
    run(specialMovesStep(messages::specialMoveStep(trainerName(key)), key, changed));
}

// Builds an image only when the list form needs more bytes than its home holds. The image includes
// pending party changes that saving would accept and is then discarded. ENoRoom becomes a refusal
// that gives how many bytes are missing.
void Document::checkSpecialMovesRoom(const SpecialMoves &moves) const
{
    const auto *list = std::get_if<TrainerMoveList>(&moves);
    const auto *facts = std::get_if<TrainerMoveFacts>(&release_->moves->specialMoves);
    if (!list || !facts || static_cast<std::int32_t>(moveListBytes(*list).size()) <= facts->home.size())
        return;
    // The parties as they are now, less any change that saving would refuse.
    std::vector<PartyChange> parties;
    for (const auto &[key, edit] : changed_) {
        if (!refusalOf(key, edit))
            parties.push_back({ trainer(key).party, edit,
                classes_.classes.classentry.at(static_cast<std::size_t>(key.row)) });
    }
    try {
        corvelle::editedImage(image_, parties, sizes(), *release_, &moves);
    } catch (const ENoRoom &noRoom) {
        throw ERefusedEdit(messages::noRoomForSpecialMove(static_cast<long>(noRoom.missing())));
    }
}

void Document::setSpecialMove(TrainerKey key, int member, int slot, std::optional<std::uint8_t> move)
{
    const Trainer shown = trainer(key);
    const int members = static_cast<int>(shown.view.members.size());
    const SpecialMoves changed = withSpecialMove(specialMoves_, key, members, member, slot, move);
    if (changed == specialMoves_)
        return;
    checkSpecialMovesRoom(changed);
    run(specialMovesStep(messages::specialMoveStep(trainerName(key)), key, changed));
}

std::unique_ptr<Edit> Document::specialMovesStep(
    std::string text, TrainerKey key, const SpecialMoves &after) const
{
    // The step keeps the current special moves as its "before".
    return std::make_unique<SpecialMovesChange>(std::move(text), key, specialMoves_, after);
}

bool Document::specialMovesChanged() const
{
    // Compares against the special moves read from the ROM, not against the last step.
    return specialMoves_ != moves_->specialMoves();
}

// Covers every row whose game class has classId. With an index, only that trainer is added, and
// only if the row has more trainers than the index; without one, all are added. For a row of 3,
// index 5 adds nothing, while no index adds (row, 0), (row, 1) and (row, 2).
void Document::addTrainersOf(
    std::vector<TrainerKey> &keys, int classId, std::optional<std::int32_t> index) const
{
    for (int row = 0; row < classCount(); ++row) {
        const std::optional<GameClass> trainerClass = gameClass(row);
        if (!trainerClass || trainerClass->classId != classId)
            continue;
        const std::int32_t number = classes_.classes.classnumber[std::size_t(row)];
        if (index) {
            if (*index < number)
                keys.push_back({ row, *index });
        } else {
            for (std::int32_t k = 0; k < number; ++k)
                keys.push_back({ row, k });
        }
    }
}

std::vector<TrainerKey> Document::setSpecialMovesNow(const SpecialMoves &moves)
{
    std::vector<TrainerKey> touched;
    // The trainers touched are taken from the old and new moves before specialMoves_ is replaced.
    for (const SpecialMovesOwner &owner : ownersChanged(specialMoves_, moves, *release_->moves))
        addTrainersOf(touched, owner.classId, owner.index);
    specialMoves_ = moves;
    std::vector<TrainerKey> changed;
    // specialChanged_ holds the owners that differ from the ROM, not just those in this step.
    for (const SpecialMovesOwner &owner : ownersChanged(moves_->specialMoves(), moves, *release_->moves))
        addTrainersOf(changed, owner.classId, owner.index);
    specialChanged_ = { changed.begin(), changed.end() };
    return touched;
}

} // namespace corvelle
