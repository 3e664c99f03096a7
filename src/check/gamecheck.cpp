// SPDX-License-Identifier: GPL-3.0-or-later

#include "check/gamecheck.h"

#include "check/trainercalls.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle::check {

namespace {

EditorParty editorParty(const Document &document, const Trainer &found)
{
    // The party as saved: the image the game runs holds no unsaved change.
    Trainer saved = found;
    saved.view = viewParty(document.image(), saved.party);
    saved.changed = false;
    EditorParty party;
    party.trainer = document.trainerName(found.key);
    for (const BuiltMember &built : document.builtPartyOf(saved).members) {
        EditorMember member { built.species, built.level, std::nullopt, built.stats };
        if (built.moves) {
            MoveIds ids {};
            std::transform(built.moves->begin(), built.moves->end(), ids.begin(),
                [](const MoveSlot &slot) { return slot.move; });
            member.moves = ids;
        }
        party.members.push_back(member);
    }
    return party;
}

} // namespace

CheckPlan planCheck(const Document &document)
{
    CheckPlan plan { document.image(), {}, std::make_shared<const MoveNames>(document.moveNames()) };
    for (int row = 0; row < document.classCount(); ++row) {
        const std::optional<GameClass> gameClass = document.gameClass(row);
        if (!gameClass)
            continue;
        document.walk(row, [&](const Trainer &found) {
            plan.trainers.push_back(
                { found.key, trainerCall(document.release(), gameClass->classId, found.key.index),
                    editorParty(document, found) });
        });
    }
    return plan;
}

std::size_t CheckReport::differing() const
{
    return static_cast<std::size_t>(std::count_if(trainers.begin(), trainers.end(),
        [](const TrainerVerdict &verdict) { return !verdict.differences.empty(); }));
}

std::string CheckReport::summary() const
{
    std::vector<std::string> names;
    for (const TrainerVerdict &verdict : trainers) {
        if (!verdict.differences.empty())
            names.push_back(verdict.trainer);
    }
    return messages::gameCheckSummary(trainers.size() - names.size(), total, names);
}

CheckReport runCheck(const CheckPlan &plan, const RunControl &control)
{
    CheckReport report;
    report.total = plan.trainers.size();
    GameChecker checker(plan.image, control.cancel);
    std::vector<TrainerCall> calls;
    calls.reserve(plan.trainers.size());
    for (const PlannedTrainer &trainer : plan.trainers)
        calls.push_back(trainer.call);
    RunResults run = checker.run(calls, control);
    report.cancelled = run.cancelled;
    const MoveLabel label = [names = plan.moveNames](std::uint8_t id) { return names->labelOf(id); };
    for (std::size_t k = 0; k < run.results.size(); ++k) {
        const PlannedTrainer &trainer = plan.trainers[k];
        report.trainers.push_back({ trainer.key, trainer.editor.trainer, run.results[k].outcome,
            compareParty(trainer.editor, run.results[k], label) });
    }
    return report;
}

} // namespace corvelle::check
