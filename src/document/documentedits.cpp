// SPDX-License-Identifier: GPL-3.0-or-later

// The document's edits of parties, each a step of the history, and the
// history run: a step made, undone and redone.
#include "document/document.h"

#include "game/species.h"
#include "messages/messages.h"
#include "party/partyedits.h"

namespace corvelle {

namespace {

// Prefers the species the edit places in member k, which is the party after the change. Otherwise
// it uses the label of the shown member, and it gives an empty string when k is past both lists.
std::string speciesName(const PartyEdit &edit, const PartyView &view, std::size_t k)
{
    if (k < edit.members.size() && edit.members[k].position)
        return std::string(species::nameOf(*edit.members[k].position));
    return k < view.members.size() ? species::labelOf(view.members[k].id) : std::string();
}

} // namespace

void Document::setParty(TrainerKey key, const PartyEdit &edit)
{
    // A trainer that editable rejects is left as it is, silently.
    if (editable(key))
        run(partiesStep(messages::partyStep(trainerName(key)), { { key, edit } }));
}

void Document::setLevel(TrainerKey key, int level)
{
    const std::optional<Trainer> shown = editable(key);
    // A record of no bytes has no level to change.
    if (!shown || !shown->view.level)
        return;
    if (const auto edit = partyedits::withLevel(shown->edit, level))
        run(partiesStep(messages::levelStep(trainerName(key), level), { { key, *edit } },
            PartyChanges::TypedLevel { key, -1 }));
}

void Document::setMemberLevel(TrainerKey key, int member, int level)
{
    const std::optional<Trainer> shown = editable(key);
    const auto edit = shown ? partyedits::withMemberLevel(shown->edit, member, level) : std::nullopt;
    if (!edit)
        return;
    // Members count from 0 in code but from 1 in the step's text: member 0 is shown as member 1.
    run(partiesStep(messages::memberLevelStep(trainerName(key), member + 1,
                        speciesName(*edit, shown->view, std::size_t(member)), level),
        { { key, *edit } }, PartyChanges::TypedLevel { key, member }));
}

void Document::setSpecies(TrainerKey key, int member, int position)
{
    const std::optional<Trainer> shown = editable(key);
    const auto edit = shown ? partyedits::withSpecies(shown->edit, member, position) : std::nullopt;
    if (edit)
        run(partiesStep(
            messages::speciesStep(trainerName(key), member + 1, std::string(species::nameOf(position))),
            { { key, *edit } }));
}

void Document::addMember(TrainerKey key)
{
    // withMemberAdded's result is dereferenced unchecked, so actions(key).add is the only guard
    // for this call; removeMember relies on actions(key).remove the same way.
    if (actions(key).add)
        run(partiesStep(messages::addStep(trainerName(key)),
            { { key, *partyedits::withMemberAdded(trainer(key).edit) } }));
}

void Document::removeMember(TrainerKey key)
{
    if (actions(key).remove)
        run(partiesStep(messages::removeStep(trainerName(key)),
            { { key, *partyedits::withLastMemberRemoved(trainer(key).edit) } }));
}

void Document::setKind(TrainerKey key, PartyKind kind, std::optional<int> sharedLevel)
{
    if (!actions(key).changeKind)
        return;
    const auto edit = partyedits::withKind(trainer(key).edit, kind, sharedLevel);
    if (!edit)
        return;
    // The shared-level text quotes edit->level, the level after the change rather than the one
    // asked for.
    run(partiesStep(kind == PartyKind::PerMember ? messages::perMemberStep(trainerName(key))
                                                 : messages::sharedLevelStep(trainerName(key), edit->level),
        { { key, *edit } }));
}

// Parties that editable rejects are dropped without a word. The party step and the special-move
// step are joined by oneStep into a single step, so one undo reverts both; when neither changes
// anything, run receives null and records nothing.
void Document::changeParties(const std::vector<std::pair<TrainerKey, PartyEdit>> &parties,
    const std::string &text, const std::optional<std::pair<TrainerKey, SpecialMoves>> &specialMoves)
{
    std::vector<std::pair<TrainerKey, PartyEdit>> editableOnes;
    for (const auto &party : parties) {
        if (editable(party.first))
            editableOnes.push_back(party);
    }
    std::vector<std::unique_ptr<Edit>> steps;
    steps.push_back(partiesStep(text, editableOnes));
    if (specialMoves)
        steps.push_back(specialMovesStep(text, specialMoves->first, specialMoves->second));
    run(oneStep(text, std::move(steps)));
}

// Each change pairs the trainer's current party, from current(key), with the party after the edit.
std::unique_ptr<Edit> Document::partiesStep(
    std::string text, const Parties &parties, std::optional<PartyChanges::TypedLevel> typed) const
{
    std::vector<PartyChanges::Change> changes;
    for (const auto &[key, after] : parties)
        changes.push_back({ key, current(key), after });
    return std::make_unique<PartyChanges>(std::move(text), std::move(changes), typed);
}

// An edit equal to the stored party is not kept, so a step undone back to the ROM's party leaves
// no pending change. Every key is returned, even where nothing differs.
std::vector<TrainerKey> Document::setPartiesNow(const Parties &parties)
{
    std::vector<TrainerKey> keys;
    for (const auto &[key, edit] : parties) {
        changed_.erase(key); // so that trainer() gives the stored party
        if (trainer(key).edit != edit)
            changed_[key] = edit;
        keys.push_back(key);
    }
    return keys;
}

// Steps that change nothing never enter the history. A step is applied before it is pushed, so a
// throwing apply leaves the history unchanged.
void Document::run(std::unique_ptr<Edit> edit)
{
    if (!edit || edit->changesNothing())
        return;
    applyStep(*edit, true);
    history_.push(std::move(edit));
}

// The modified state is compared before and after, so modifiedChanged is sent only when it flips.
std::vector<TrainerKey> Document::applyStep(const Edit &edit, bool forward)
{
    const bool wasModified = isModified();
    const std::vector<TrainerKey> keys = edit.apply(*this, forward);
    emit trainersChanged(keys);
    if (wasModified != isModified())
        emit modifiedChanged(isModified());
    return keys;
}

std::vector<TrainerKey> Document::undo()
{
    // With nothing to undo, it returns an empty list and touches nothing; the undone step is
    // applied backward.
    return history_.canUndo() ? applyStep(history_.undo(), false) : std::vector<TrainerKey>();
}

std::vector<TrainerKey> Document::redo()
{
    return history_.canRedo() ? applyStep(history_.redo(), true) : std::vector<TrainerKey>();
}

} // namespace corvelle
