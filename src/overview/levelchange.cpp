// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/levelchange.h"

#include "messages/messages.h"
#include "offsets/offsetsfile.h"

#include <QString>

#include <algorithm>
#include <cmath>

namespace corvelle {

namespace {

int unclamped(int level, const LevelChange &change)
{
    return static_cast<int>(std::floor(level * change.scale + 0.5)) + change.add;
}

} // namespace

int changedLevel(int level, const LevelChange &change)
{
    return std::clamp(unclamped(level, change), 1, maxLevel);
}

std::vector<TrainerKey> selectTrainers(const std::vector<TrainerRow> &rows, const TrainerSelection &selection)
{
    const QString place = foldForSearch(QString::fromStdString(selection.location.value_or(std::string())));
    std::vector<TrainerKey> keys;
    for (const TrainerRow &row : rows) {
        if (selection.fromStage && (!row.stage || *row.stage < *selection.fromStage))
            continue;
        if (selection.className && !namesMatch(row.className, *selection.className))
            continue;
        if (selection.location && !row.search.location.contains(place))
            continue;
        keys.push_back(row.key);
    }
    return keys;
}

LevelChangePlan planLevelChange(
    const Document &document, const std::vector<TrainerKey> &keys, const LevelChange &change)
{
    LevelChangePlan plan;
    const auto next = [&](int level) {
        const int result = changedLevel(level, change);
        const int raw = unclamped(level, change);
        plan.clamped += raw != result ? 1 : 0;
        plan.levels += result != level ? 1 : 0;
        return result;
    };
    for (const TrainerKey &key : keys) {
        const Trainer trainer = document.trainer(key);
        if (!trainer.found || !trainer.view.notWritable.empty())
            continue;
        PartyEdit edit = trainer.edit;
        if (edit.kind == PartyKind::Simple && trainer.view.level)
            edit.level = next(edit.level);
        else if (edit.kind == PartyKind::PerMember)
            for (MemberEdit &member : edit.members)
                member.level = next(member.level);
        if (edit != trainer.edit)
            plan.parties.emplace_back(key, edit);
    }
    plan.text = messages::levelsStep(plan.parties.size(), change.scale, change.add);
    return plan;
}

} // namespace corvelle
