// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/levelchange.h"

#include "messages/messages.h"
#include "offsets/offsetsfile.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace corvelle {

namespace {

// Far below a level's half and far above the error of level × scale in
// doubles, so that 0.29 × 50, a hair below 14.5, still rounds up.
constexpr double roundingSlack = 1e-9;

// Rounded and moved, not yet kept within 1 to 100; in doubles, as a huge
// level × scale would not fit an int.
double unclamped(int level, const LevelChange &change)
{
    // Level 30, scale 1.2, add 2: 36 + 0.5 + slack floors to 36, then 38. Level 50, scale 0.29: a
    // hair under 14.5, plus 0.5 and the slack, floors to 15.
    return std::floor(level * change.scale + 0.5 + roundingSlack) + change.add;
}

int clamped(double level)
{
    // Clamping happens while still a double, so a huge level never reaches the int cast. The value
    // is already whole, so the cast drops nothing: 108 gives 100 and -3 gives 1.
    return static_cast<int>(std::clamp(level, double(minLevel), double(maxLevel)));
}

} // namespace

std::optional<double> parseScale(const QString &text)
{
    // The form takes digits with an optional fraction, or a bare ".5", then an optional "%", with
    // spaces around. It has no sign, so a negative factor fails here, while "1." passes.
    static const QRegularExpression form(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]*)?|\\.[0-9]+)\\s*(%?)\\s*$"));
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    bool ok = false;
    double scale = match.captured(1).toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // "120%" captures 120 and the "%", giving 1.2. The bound is checked after this division, so
    // "1000%" passes as 10 and "1001%" fails.
    if (!match.captured(2).isEmpty())
        scale /= 100;
    if (!std::isfinite(scale) || scale > maxScale)
        return std::nullopt;
    return scale;
}

int changedLevel(int level, const LevelChange &change)
{
    return clamped(unclamped(level, change));
}

std::vector<TrainerKey> selectTrainers(const std::vector<TrainerRow> &rows, const TrainerSelection &selection)
{
    // The location is folded once, outside the loop. row.search.location is already folded, so
    // matching ignores case and accents, as the overview filter does.
    const QString place = foldForSearch(QString::fromStdString(selection.location.value_or(std::string())));
    std::vector<TrainerKey> keys;
    for (const TrainerRow &row : rows) {
        // Once a stage is asked for, a row with no stage (an unused party) is always dropped.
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
    // A level the change leaves exactly where it was returns before clamping, so a stored 120
    // survives scale 1, add 0. Otherwise: level 90, scale 1.2 gives 108, held at 100, which counts
    // once as clamped and once as changed. Level 100, add 5 counts as clamped but not as changed.
    const auto next = [&](int level) {
        const double raw = unclamped(level, change);
        if (raw == level)
            return level;
        const int result = clamped(raw);
        plan.clamped += raw != result ? 1 : 0;
        plan.levels += result != level ? 1 : 0;
        return result;
    };
    for (const TrainerKey &key : keys) {
        const Trainer trainer = document.trainer(key);
        if (!trainer.found || !trainer.view.notWritable.empty())
            continue;
        PartyEdit edit = trainer.edit;
        // A simple party whose view shows no shared level is left as it is.
        if (edit.kind == PartyKind::Simple && trainer.view.level)
            edit.level = next(edit.level);
        else if (edit.kind == PartyKind::PerMember)
            for (MemberEdit &member : edit.members)
                member.level = next(member.level);
        // Only parties that actually differ enter the plan. A party whose levels were only held at
        // 100 still adds to the clamped count, though it is left out.
        if (edit != trainer.edit)
            plan.parties.emplace_back(key, edit);
    }
    // The text counts the parties that change, which can be fewer than the keys given.
    plan.text = messages::levelsStep(plan.parties.size(), change.scale, change.add);
    return plan;
}

TrainerRow withLevels(TrainerRow row, const PartyEdit &edit)
{
    if (edit.kind == PartyKind::Simple) {
        for (PartyMember &member : row.members)
            member.level = edit.level;
        row.lowest = row.highest = edit.level;
    } else {
        // Levels are copied by place, up to the shorter list. An empty party keeps its old lowest
        // and highest.
        for (std::size_t k = 0; k < row.members.size() && k < edit.members.size(); ++k)
            row.members[k].level = edit.members[k].level;
        const auto [low, high] = std::minmax_element(row.members.begin(), row.members.end(),
            [](const PartyMember &a, const PartyMember &b) { return a.level < b.level; });
        if (low != row.members.end()) {
            row.lowest = low->level;
            row.highest = high->level;
        }
    }
    row.changed = true;
    return row;
}

} // namespace corvelle
