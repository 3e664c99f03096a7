// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/balanceplan.h"

#include "balance/hinttexts.h"
#include "document/trainerjson.h"
#include "game/species.h"
#include "overview/levelchange.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <map>

namespace corvelle {

namespace {

// Takes its own copy to sort. For an even count it picks the lower middle: {10,12,14,20} gives
// index (4-1)/2 = 1, so 12. Callers must pass at least one level; planBalance skips stages with
// none.
int median(std::vector<int> levels)
{
    std::sort(levels.begin(), levels.end());
    return levels[(levels.size() - 1) / 2];
}

// A point on the stage axis: x is where a battle falls (stage s spans s to s+1), and level is its
// highest level.
struct Knot {
    double x = 0;
    double level = 0;
};

// A monotone cubic through the knots (Fritsch and Carlson): smooth, and
// never above or below the knots on either side of a stretch, so that no
// stage overshoots the leaders around it. Flat outside them.
class SmoothCurve {
public:
    // Needs knots sorted by strictly rising x, because every secant divides by the gap between
    // neighbours. leaderKnots produces them in that order.
    explicit SmoothCurve(std::vector<Knot> knots)
        : knots_(std::move(knots))
    {
        const std::size_t n = knots_.size();
        slopes_.assign(n, 0);
        if (n < 2)
            return;
        std::vector<double> secant(n - 1);
        for (std::size_t k = 0; k + 1 < n; ++k)
            secant[k] = (knots_[k + 1].level - knots_[k].level) / (knots_[k + 1].x - knots_[k].x);
        // The end knots have only one neighbouring stretch, so their slope is that stretch's
        // secant.
        slopes_[0] = secant[0];
        slopes_[n - 1] = secant[n - 2];
        // An interior knot where the curve turns, with secants of opposite sign or a zero one,
        // gets slope 0. Otherwise it gets the mean of its two secants.
        for (std::size_t k = 1; k + 1 < n; ++k)
            slopes_[k] = secant[k - 1] * secant[k] <= 0 ? 0 : (secant[k - 1] + secant[k]) / 2;
        // Slopes are scaled back onto a circle of radius 3 in units of the secant, which keeps
        // each stretch monotone. Example: secant 2 with end slopes 8 and 0 gives a=4, b=0, size 16
        // > 9, t=0.75, so the first slope becomes 6.
        for (std::size_t k = 0; k + 1 < n; ++k) {
            // A flat stretch forces both of its end slopes to 0, so the curve stays level between
            // two equal knots.
            if (secant[k] == 0) {
                slopes_[k] = slopes_[k + 1] = 0;
                continue;
            }
            const double a = slopes_[k] / secant[k];
            const double b = slopes_[k + 1] / secant[k];
            const double size = a * a + b * b;
            if (size > 9) {
                const double t = 3 / std::sqrt(size);
                slopes_[k] = t * a * secant[k];
                slopes_[k + 1] = t * b * secant[k];
            }
        }
    }

    // Returns 0 with no knots, and the end levels outside the knot range. Inside, it evaluates a
    // cubic Hermite segment on the stretch holding x.
    double at(double x) const
    {
        if (knots_.empty())
            return 0;
        if (x <= knots_.front().x)
            return knots_.front().level;
        if (x >= knots_.back().x)
            return knots_.back().level;
        std::size_t k = 0;
        // x lies strictly inside the range here, so the scan stops at the first stretch whose
        // right knot is at or past x without running off the end.
        while (knots_[k + 1].x < x)
            ++k;
        const Knot &p = knots_[k];
        const Knot &q = knots_[k + 1];
        const double h = q.x - p.x;
        const double t = (x - p.x) / h;
        const double t2 = t * t;
        const double t3 = t2 * t;
        // The Hermite basis gives p.level at t=0 and q.level at t=1, with the two computed slopes
        // scaled by the stretch width h.
        return (2 * t3 - 3 * t2 + 1) * p.level + (t3 - 2 * t2 + t) * h * slopes_[k]
            + (-2 * t3 + 3 * t2) * q.level + (t3 - t2) * h * slopes_[k + 1];
    }

private:
    std::vector<Knot> knots_;
    std::vector<double> slopes_;
};

// The leaders' battles in the order a play-through meets them, each at
// its highest level: a battle closes its stage, the Elite Four and the
// Champion one after the other past the last stage's start.
std::vector<Knot> leaderKnots(const HintScene &scene)
{
    // Rows of the same leader merge into one battle. The stage comes from the first row met, and
    // the level is the highest over all its rows.
    std::map<int, std::pair<int, int>> battles; // leader index → (stage, highest)
    for (const TrainerRow &row : scene.rows) {
        // Only leaders' rows that have a stage and a nonzero highest level become knots.
        if (row.leader < 0 || !row.stage || row.highest == 0)
            continue;
        auto [at, fresh] = battles.try_emplace(row.leader, *row.stage, row.highest);
        if (!fresh)
            at->second.second = std::max(at->second.second, row.highest);
    }
    std::vector<std::pair<int, int>> ordered;
    for (const auto &[leader, battle] : battles)
        ordered.push_back(battle);
    // The stable sort keeps leaders of the same stage in leader-index order, the order the map
    // gave.
    std::stable_sort(
        ordered.begin(), ordered.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::map<int, int> perStage;
    for (const auto &[stage, level] : ordered)
        ++perStage[stage];
    std::vector<Knot> knots;
    std::map<int, int> seen;
    for (const auto &[stage, level] : ordered) {
        const int j = seen[stage]++;
        // Battles of a stage share the span from stage+1 evenly. Two leaders in stage 2 sit at
        // x=3.0 and x=3.5; a lone leader in stage 0 sits at 1.0.
        knots.push_back({ stage + 1 + double(j) / perStage[stage], double(level) });
    }
    return knots;
}

// Gives one target per stage. Scaled keeps the stages that have no median as none, Typed fills all
// of them, and Leaders follows the curve capped below each closing leader.
std::array<std::optional<int>, balanceStages> targetsOf(const HintScene &scene,
    const std::array<std::optional<int>, balanceStages> &now, const BalanceTarget &target, int within)
{
    std::array<std::optional<int>, balanceStages> targets {};
    switch (target.kind) {
    case TargetKind::Scaled:
        for (int s = 0; s < balanceStages; ++s) {
            // changedLevel is called with the scale and an offset of 0, applied to the stage's
            // current median.
            if (now[s])
                targets[s] = changedLevel(*now[s], { target.scale, 0 });
        }
        break;
    case TargetKind::Typed:
        for (int s = 0; s < balanceStages; ++s)
            targets[s] = std::clamp(target.levels[s], minLevel, maxLevel);
        break;
    case TargetKind::Leaders: {
        std::vector<Knot> knots = leaderKnots(scene);
        // With no leader battles the targets are simply the current medians.
        if (knots.empty())
            return now;
        // A stage's battles stay below the leader who closes it, their
        // spread included, where the aces stand still between two leaders.
        std::array<std::optional<double>, balanceStages> below {};
        for (const Knot &knot : knots) {
            // closes is ceil(x)-1: x=3.0 gives stage 2, and x=3.5 gives stage 3. Only the first
            // knot that maps to a stage sets its cap.
            const int closes = int(std::ceil(knot.x)) - 1;
            if (closes >= 0 && closes < balanceStages && !below[closes] && knot.x > 0)
                below[closes] = knot.level - within - 1;
        }
        const SmoothCurve curve(std::move(knots));
        for (int s = 0; s < balanceStages; ++s) {
            // The curve is read at the stage's middle, s+0.5. Stages with no cap use maxLevel,
            // which leaves the curve alone.
            const double level = std::min(curve.at(s + 0.5), below[s].value_or(maxLevel));
            targets[s] = std::clamp(int(std::lround(level)), minLevel, maxLevel);
        }
        break;
    }
    }
    return targets;
}

// The highest level a leader's battle goes to.
std::optional<int> leaderTarget(const TrainerRow &row, const BalanceTarget &target,
    const std::array<std::optional<int>, balanceStages> &now,
    const std::array<std::optional<int>, balanceStages> &targets)
{
    // Callers must pass a row that has a stage; planBalance only calls this for stages within 0 to
    // balanceStages-1.
    const int s = *row.stage;
    switch (target.kind) {
    case TargetKind::Scaled:
        // Under Scaled a leader's own highest level is scaled, not its stage's median.
        return changedLevel(row.highest, { target.scale, 0 });
    case TargetKind::Typed:
        if (s >= balanceStages || !now[s] || !targets[s] || *now[s] == 0)
            return std::nullopt;
        // Keeps the leader's ratio to its stage's median. Example: highest 24, median 20, target
        // 25 gives lround(24*25/20) = 30.
        return std::clamp(int(std::lround(row.highest * double(*targets[s]) / *now[s])), minLevel, maxLevel);
    case TargetKind::Leaders:
        // Under Leaders the leaders' own battles get no goal, so planBalance leaves their parties
        // as they are.
        break;
    }
    return std::nullopt; // the curve goes through it
}

// Whether `to` comes from `from` by level evolutions.
bool evolvesInto(const EvolutionPaths &evolutions, std::uint8_t from, std::uint8_t to)
{
    // Walks backwards from `to` along level evolutions. The guard of 256 stops a table whose
    // evolutions loop.
    std::uint8_t at = to;
    for (int guard = 0; guard < 256; ++guard) {
        const std::optional<EvolutionStep> previous = evolutions.previousByLevel(at);
        if (!previous)
            return false;
        if (previous->from == from)
            return true;
        at = previous->from;
    }
    return false;
}

// The party's text is taken from its JSON form, as in "Lv12 Geodude, Lv14 Onix".
std::string partyNow(const Document &document, const Trainer &trainer)
{
    return partyText(trainerJson(document, trainer));
}

} // namespace

// Checks in order: the word "leaders" in any case, then a comma list that must have exactly
// balanceStages levels from minLevel to maxLevel, then a factor that must be above 0.
std::optional<BalanceTarget> parseTarget(const QString &text)
{
    const QString trimmed = text.trimmed();
    BalanceTarget target;
    if (trimmed.compare(QLatin1String("leaders"), Qt::CaseInsensitive) == 0) {
        target.kind = TargetKind::Leaders;
        return target;
    }
    if (trimmed.contains(QLatin1Char(','))) {
        const QStringList parts = trimmed.split(QLatin1Char(','));
        if (parts.size() != balanceStages)
            return std::nullopt;
        target.kind = TargetKind::Typed;
        for (int s = 0; s < balanceStages; ++s) {
            bool ok = false;
            const int level = parts[s].trimmed().toInt(&ok);
            if (!ok || level < minLevel || level > maxLevel)
                return std::nullopt;
            target.levels[std::size_t(s)] = level;
        }
        return target;
    }
    const std::optional<double> scale = parseScale(trimmed);
    if (!scale || *scale <= 0)
        return std::nullopt;
    target.scale = *scale;
    return target;
}

// Example: 98 moved by +5 gives 103, which is clamped to maxLevel.
int movedLevel(int level, int delta)
{
    return std::clamp(level + delta, minLevel, maxLevel);
}

// Evolves first, then de-evolves, repeating until neither applies. Only steps whose species has a
// position are taken, so the result always stays on known species unless the input was not one.
std::uint8_t speciesAtLevel(const EvolutionPaths &evolutions, std::uint8_t species, int level)
{
    // A table that loops stops after as many steps as there are ids.
    for (int guard = 0; guard < 256; ++guard) {
        const std::optional<Evolution> next = evolutions.nextByLevel(species);
        if (next && level >= next->level && species::positionOf(next->species)) {
            species = next->species;
            continue;
        }
        const std::optional<EvolutionStep> previous = evolutions.previousByLevel(species);
        if (previous && level < previous->evolution.level && species::positionOf(previous->from)) {
            species = previous->from;
            continue;
        }
        break;
    }
    return species;
}

// Pairs come out in the same order as changes.
std::vector<std::pair<TrainerKey, PartyEdit>> BalancePlan::parties() const
{
    std::vector<std::pair<TrainerKey, PartyEdit>> parties;
    for (const BalanceChange &change : changes)
        parties.emplace_back(change.key, change.edit);
    return parties;
}

// Finds each stage's median first, then the targets, then an edit per row. A row is skipped when
// it has no goal, would not move, its trainer cannot be written, or the edit comes out unchanged.
BalancePlan planBalance(const Document &document, const HintScene &scene, const BalanceOptions &options)
{
    BalancePlan plan;
    // now is the median of the highest levels listed for each stage; stages outside 0 to 8 or
    // without levels stay none.
    for (const auto &[stage, levels] : scene.stageLevels) {
        if (stage < 0 || stage >= balanceStages || levels.empty())
            continue;
        std::vector<int> highest;
        for (const auto &[key, level] : levels)
            highest.push_back(level);
        plan.now[std::size_t(stage)] = median(std::move(highest));
    }
    plan.target = targetsOf(scene, plan.now, options.target, options.within);

    for (const TrainerRow &row : scene.rows) {
        if (!row.stage || *row.stage < 0 || *row.stage >= balanceStages || row.highest == 0)
            continue;
        const auto s = std::size_t(*row.stage);
        std::optional<int> goal;
        // Leaders get their goal from leaderTarget. Other trainers keep their distance from the
        // median, clamped to within. Example: median 20, target 25, within 3, highest 27: the
        // offset 7 is clamped to 3, giving 28.
        if (row.leader >= 0)
            goal = leaderTarget(row, options.target, plan.now, plan.target);
        else if (plan.now[s] && plan.target[s])
            goal = *plan.target[s] + std::clamp(row.highest - *plan.now[s], -options.within, options.within);
        if (!goal)
            continue;
        // One delta moves every member, so the party's spread is kept except where members hit
        // minLevel or maxLevel.
        const int delta = std::clamp(*goal, minLevel, maxLevel) - row.highest;
        if (delta == 0)
            continue;
        const Trainer trainer = document.trainer(row.key);
        if (!trainer.found || !trainer.view.notWritable.empty())
            continue;
        PartyEdit edit = trainer.edit;
        int levels = 0;
        // Counts only members whose level actually moved; a member already at the clamp edge is
        // not counted.
        const auto move = [&](int &level) {
            const int moved = movedLevel(level, delta);
            levels += moved != level ? 1 : 0;
            level = moved;
        };
        // A Simple party stores one level for all its members; a PerMember party stores one level
        // on each member.
        if (edit.kind == PartyKind::Simple)
            move(edit.level);
        for (std::size_t k = 0; k < edit.members.size(); ++k) {
            MemberEdit &member = edit.members[k];
            if (edit.kind == PartyKind::PerMember)
                move(member.level);
            if (!options.evolve || k >= trainer.view.members.size())
                continue;
            // A species already chosen in the edit takes precedence over the stored id.
            const std::uint8_t id
                = member.position ? species::idOf(*member.position) : trainer.view.members[k].id;
            if (!species::positionOf(id))
                continue; // an id no species has keeps its byte
            const int level = edit.kind == PartyKind::Simple ? edit.level : member.level;
            const std::uint8_t becomes = speciesAtLevel(scene.evolutions, id, level);
            if (becomes == id)
                continue;
            member.position = species::positionOf(becomes);
            // Any change that is not reached forward by level evolution counts as a de-evolution.
            const bool evolved = evolvesInto(scene.evolutions, id, becomes);
            ++(evolved ? plan.evolved : plan.devolved);
        }
        // The edit can equal the original when every level was clamped in place and no species
        // changed.
        if (edit == trainer.edit)
            continue;
        plan.levels += levels;
        // before is the party as stored; after is the same trainer read with the edit applied.
        plan.changes.push_back({ row.key, edit, partyNow(document, trainer),
            partyNow(document, document.trainer(row.key, edit)) });
    }
    std::string target;
    switch (options.target.kind) {
    case TargetKind::Scaled:
        target = hinttexts::scaledTarget(options.target.scale);
        break;
    case TargetKind::Typed:
        target = hinttexts::typedTarget();
        break;
    case TargetKind::Leaders:
        target = hinttexts::leadersTarget();
        break;
    }
    // The text depends only on how many trainers change and on which kind of target was asked for.
    plan.text = hinttexts::balanceStep(plan.changes.size(), target);
    return plan;
}

} // namespace corvelle
