// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/gamecheck.h"

#include "check/trainercalls.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <algorithm>
#include <array>

namespace corvelle::check {

namespace {

// The party as the image the game runs holds it: as shown where that image
// holds the unsaved changes, as saved where it does not.
EditorParty editorParty(const Document &document, const Trainer &found, bool asShown)
{
    // The caller's trainer is copied so that, when the unsaved changes are not in the image the
    // game runs, the party can be re-read from the saved image and marked unchanged without
    // touching the caller's record; builtPartyOf then sees only the saved bytes.
    Trainer checked = found;
    if (!asShown) {
        checked.view = viewParty(document.image(), checked.party);
        checked.changed = false;
    }
    EditorParty party;
    party.trainer = document.trainerName(found.key);
    const BuiltParty built = document.builtPartyOf(checked);
    // Members listed here carry empty moves and stats problems, so notCompared later marks both
    // moves and stats as left out, with no reason text. When built is empty but the party is
    // changed, this branch is skipped and the party ends with no members.
    if (built.members.empty() && !checked.changed) {
        // No member or more than six: the members the record holds, however many.
        for (const PartyMember &member : recordMembers(document.image(), checked.party))
            party.members.push_back({ member.id, member.level, std::nullopt, std::nullopt, {}, {} });
        return party;
    }
    // Each built member keeps the document's stats and problem texts. Its move slots are reduced
    // to bare ids, because compareParty compares ids with the four move bytes the game leaves.
    for (const BuiltMember &member : built.members) {
        EditorMember says { member.species, member.level, std::nullopt, member.stats, member.movesProblem,
            member.statsProblem };
        if (member.moves) {
            MoveIds ids {};
            std::transform(member.moves->begin(), member.moves->end(), ids.begin(),
                [](const MoveSlot &slot) { return slot.move; });
            says.moves = ids;
        }
        party.members.push_back(says);
    }
    return party;
}

} // namespace

CheckPlan planCheck(const Document &document)
{
    CheckPlan plan;
    // The move names are set before the refusal check, so even a refused plan carries them, and
    // the plan holds its own copy rather than a reference into the document.
    plan.moveNames = std::make_shared<const MoveNames>(document.moveNames());
    if (const std::optional<std::string> &cutShort = document.cutShort()) {
        plan.refusal = messages::gameCheckCutShort(*cutShort);
        return plan;
    }
    // editedImage can throw ERefusedEdit. In that case the saved image is used, and each changed
    // trainer's name is kept so the report can say which edits the game never ran.
    if (document.isModified()) {
        try {
            plan.image = document.editedImage().image;
            plan.checked.unsavedIncluded = true;
        } catch (const ERefusedEdit &) {
            for (const TrainerKey &key : document.changedTrainers())
                plan.checked.unsavedNotChecked.push_back(document.trainerName(key));
        }
    }
    // Reached both when nothing is modified and when the edited image was refused.
    if (!plan.checked.unsavedIncluded)
        plan.image = document.image();
    // Rows for which gameClass returns nothing are skipped. Every trainer walked in a kept row
    // gets a call and an editor party, and that party is read from the same image the check will
    // boot.
    for (int row = 0; row < document.classCount(); ++row) {
        const std::optional<GameClass> gameClass = document.gameClass(row);
        if (!gameClass)
            continue;
        document.walk(row, [&](const Trainer &found) {
            plan.trainers.push_back(
                { found.key, trainerCall(document.release(), gameClass->classId, found.key.index),
                    editorParty(document, found, plan.checked.unsavedIncluded) });
        });
    }
    return plan;
}

// agreeing, differing and inPart split the verdicts with no overlap, so their sum is
// trainers.size(). That equals total unless a cancel stopped the run.
std::size_t CheckReport::agreeing() const
{
    return static_cast<std::size_t>(std::count_if(
        trainers.begin(), trainers.end(), [](const TrainerVerdict &verdict) { return verdict.agrees(); }));
}

std::size_t CheckReport::differing() const
{
    return static_cast<std::size_t>(std::count_if(trainers.begin(), trainers.end(),
        [](const TrainerVerdict &verdict) { return !verdict.differences.empty(); }));
}

std::size_t CheckReport::inPart() const
{
    return static_cast<std::size_t>(std::count_if(
        trainers.begin(), trainers.end(), [](const TrainerVerdict &verdict) { return verdict.inPart(); }));
}

// Differing trainers are named one by one. Trainers that agree in part are sorted by what was left
// out. inPart needs at least one of moves or stats, so the three groups (both, moves only, stats
// only) cover every such verdict. For example, a trainer whose moves were left out but whose stats
// were compared has notCompared {true, false} and joins the second group.
std::string CheckReport::summary() const
{
    std::vector<std::string> differ;
    // Those compared in part, by what was left out.
    struct Group {
        bool moves;
        bool stats;
        std::vector<std::string> trainers;
    };
    // The order of these groups fixes the order of the clauses in the summary.
    std::array<Group, 3> groups { { { true, true, {} }, { true, false, {} }, { false, true, {} } } };
    for (const TrainerVerdict &verdict : trainers) {
        if (!verdict.differences.empty()) {
            differ.push_back(verdict.trainer);
        } else if (verdict.inPart()) {
            for (Group &group : groups) {
                if (group.moves == verdict.notCompared.moves && group.stats == verdict.notCompared.stats)
                    group.trainers.push_back(verdict.trainer);
            }
        }
    }
    std::vector<std::string> clauses;
    for (const Group &group : groups) {
        if (!group.trainers.empty())
            clauses.push_back(messages::gameCheckInPart(group.moves, group.stats, group.trainers));
    }
    // The planned total is passed rather than trainers.size(), so after a cancel the line reads as
    // a count out of all trainers planned.
    return messages::gameCheckSummary(agreeing(), total, differ, clauses);
}

CheckReport runCheck(const CheckPlan &plan, const RunControl &control)
{
    // A plan that was refused throws here, before any emulator is booted.
    if (plan.refusal)
        throw EGameCheckRefused(*plan.refusal);
    CheckReport report;
    report.total = plan.trainers.size();
    report.checked = plan.checked;
    // The checker boots on the plan's image. Its constructor throws EGameCheckRefused for code
    // that is not the release's, and EGameNotStarted for a game that never started.
    GameChecker checker(plan.image, control.cancel);
    std::vector<TrainerCall> calls;
    calls.reserve(plan.trainers.size());
    for (const PlannedTrainer &trainer : plan.trainers)
        calls.push_back(trainer.call);
    RunResults run = checker.run(calls, control);
    report.cancelled = run.cancelled;
    // The lambda captures its own copy of the shared pointer, so the names stay alive for as long
    // as the label does.
    const MoveLabel label = [names = plan.moveNames](std::uint8_t id) { return names->labelOf(id); };
    // After a cancel, run.results can be shorter than plan.trainers. Index k pairs each result
    // with the planned trainer at the same position, because run keeps the order of the calls.
    for (std::size_t k = 0; k < run.results.size(); ++k) {
        const PlannedTrainer &trainer = plan.trainers[k];
        TrainerVerdict verdict { trainer.key, trainer.editor.trainer, run.results[k].outcome,
            compareParty(trainer.editor, run.results[k], label), {} };
        // notCompared is worked out only for parties with no differences. A differing verdict
        // keeps the default, so its inPart() stays false.
        if (verdict.differences.empty())
            verdict.notCompared = notCompared(trainer.editor);
        report.trainers.push_back(std::move(verdict));
    }
    return report;
}

} // namespace corvelle::check
