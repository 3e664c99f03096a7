// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/hintrules.h"

#include "balance/hinttexts.h"
#include "game/species.h"
#include "messages/messages.h"
#include "party/party.h"

#include <algorithm>

namespace corvelle {

namespace {

// Packs the row's key with a member index (−1 where the hint is about the whole party), the rule,
// the level and the text; every rule builds its hints through it.
Hint hint(const TrainerRow &row, int member, HintRule rule, HintLevel level, std::string text)
{
    return { row.key, member, rule, level, std::move(text) };
}

// The median of the levels, the lower of the middle two.
int median(std::vector<int> levels)
{
    // The levels come by value, so sorting leaves the caller's list alone.
    std::sort(levels.begin(), levels.end());
    // Index (size − 1) / 2 takes the lower middle: for 12, 20, 18, 25 sorted to 12, 18, 20, 25 it
    // is index 1, so 18. The list must not be empty; offCurve checks that before calling.
    return levels[(levels.size() - 1) / 2];
}

// Whether `other` is met before the leader's battle: at an earlier stage,
// at the same stage as one of its trainers, or earlier in the leaders' line.
bool metBefore(const TrainerRow &other, const TrainerRow &leader)
{
    // A row without a stage is never met before, and the leader is never compared with itself.
    if (!other.stage || other.key == leader.key)
        return false;
    // Another leader counts only when it comes earlier in the leaders' line and at no later stage.
    if (other.leader >= 0)
        return other.leader < leader.leader && *other.stage <= *leader.stage;
    // Any other trainer at the same or an earlier stage counts, so a stage's own battles come
    // before its leader.
    return *other.stage <= *leader.stage;
}

std::string strongestName(const Strongest &strongest)
{
    return strongestText(strongest);
}

} // namespace

void HintScene::prepare()
{
    // Rebuilt from scratch, so prepare() can run again after rows change; offCurve reads
    // stageLevels and sees nothing until this has run.
    stageLevels.clear();
    for (const TrainerRow &row : rows) {
        // The same rows offCurve skips are left out here: leaders, rows without a stage, and rows
        // whose highest level is 0.
        if (row.stage && row.leader < 0 && row.highest > 0)
            stageLevels[*row.stage].emplace_back(row.key, row.highest);
    }
}

void earlyEvolutions(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out)
{
    for (std::size_t k = 0; k < row.members.size(); ++k) {
        const PartyMember &member = row.members[k];
        const std::optional<Earliest> &earliest = scene.evolutions.earliest(member.id);
        // An empty path means the species needs no evolution, so no hint. With an earliest level
        // of 16, a member at 12 gets a warning and one at 16 does not.
        if (earliest && !earliest->path.empty() && member.level < earliest->level)
            out.push_back(hint(row, int(k), HintRule::EarlyEvolution, HintLevel::Warning,
                hinttexts::earlyEvolution(member.id, member.level, earliest->path)));
    }
}

void lateEvolutions(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out)
{
    for (std::size_t k = 0; k < row.members.size(); ++k) {
        const PartyMember &member = row.members[k];
        // Item and trade evolutions are the trainer's to make or not.
        const std::optional<Evolution> next = scene.evolutions.nextByLevel(member.id);
        // With a next level of 7 and the margin of 15, a member at 22 gets a note and one at 21
        // does not.
        if (next && member.level >= next->level + lateEvolutionMargin)
            out.push_back(hint(row, int(k), HintRule::LateEvolution, HintLevel::Note,
                hinttexts::lateEvolution(member.id, member.level, next->level)));
    }
}

void noDamage(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out)
{
    for (std::size_t k = 0; k < row.built.members.size(); ++k) {
        const BuiltMember &member = row.built.members[k];
        // Members without a move list are skipped entirely.
        if (!member.moves)
            continue;
        std::vector<std::string> names;
        bool harmless = true;
        for (const MoveSlot &slot : *member.moves) {
            // Empty slots neither add a name nor change `harmless`.
            if (slot.move == 0)
                continue;
            const std::optional<MoveData> &data = scene.moves[slot.move];
            // A move whose data cannot be read may hurt: no hint.
            harmless = harmless && data && cannotDamage(*data);
            names.push_back(scene.names.labelOf(slot.move));
        }
        // No move at all gets its own warning. Otherwise the warning needs every listed move to be
        // readable and unable to damage.
        if (names.empty())
            out.push_back(hint(row, int(k), HintRule::NoDamage, HintLevel::Warning,
                hinttexts::noMove(member.species, member.level)));
        else if (harmless)
            out.push_back(hint(row, int(k), HintRule::NoDamage, HintLevel::Warning,
                hinttexts::noDamage(member.species, member.level, names)));
    }
}

void offCurve(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out)
{
    // Leaders and rows without a stage or a level are never judged against the curve.
    if (!row.stage || row.leader >= 0 || row.highest == 0)
        return;
    const auto stage = scene.stageLevels.find(*row.stage);
    if (stage == scene.stageLevels.end())
        return;
    std::vector<int> others;
    for (const auto &[key, level] : stage->second) {
        // The row's own entry is left out, so it is compared only with the rest of its stage.
        if (key != row.key)
            others.push_back(level);
    }
    // A trainer alone at its stage has nothing to be off from.
    if (others.empty())
        return;
    const int middle = median(std::move(others));
    // With others at 18, 20 and 25 the median is 20. A highest of 31 stands 11 away and gets a
    // note; a highest of 30 does not.
    if (std::abs(row.highest - middle) > offCurveMargin)
        out.push_back(hint(row, -1, HintRule::OffCurve, HintLevel::Note,
            hinttexts::offCurve(row.highest, *row.stage, middle)));
}

void weakLeader(const TrainerRow &row, const HintScene &scene, std::vector<Hint> &out)
{
    // Only a leader with a stage and a known strongest member is judged.
    if (row.leader < 0 || !row.stage || row.strongest.member < 0)
        return;
    const TrainerRow *stronger = nullptr;
    for (const TrainerRow &other : scene.rows) {
        if (other.strongest.member < 0 || !metBefore(other, row))
            continue;
        // Integer percents avoid floating point. For a leader total of 276, the bar is 276 × 105 =
        // 28980. A total of 289 gives 28900 and is skipped, while 291 gives 29100 and counts.
        if (other.strongest.total * 100 <= row.strongest.total * (100 + weakLeaderMargin))
            continue;
        // Of all that pass, the strongest is named; on a tie the earlier row in table order stays.
        if (!stronger || other.strongest.total > stronger->strongest.total)
            stronger = &other;
    }
    if (stronger)
        out.push_back(hint(row, row.strongest.member, HintRule::WeakLeader, HintLevel::Warning,
            hinttexts::weakLeader(strongestName(row.strongest),
                messages::trainerName(stronger->className, stronger->key.index),
                strongestName(stronger->strongest))));
}

void oddStored(const TrainerRow &row, const HintScene &, std::vector<Hint> &out)
{
    // A shared level is one byte for the whole party: one hint.
    bool levelTold = false;
    for (std::size_t k = 0; k < row.members.size(); ++k) {
        const PartyMember &member = row.members[k];
        // A simple party's hints point at no single member.
        const int place = row.kind == PartyKind::Simple ? -1 : int(k);
        if (member.level > maxLevel && !levelTold) {
            out.push_back(
                hint(row, place, HintRule::OddLevel, HintLevel::Warning, hinttexts::oddLevel(member.level)));
            // Only a simple party stops after its first hint; other kinds get one level hint per
            // member above maxLevel.
            levelTold = row.kind == PartyKind::Simple;
        }
        // Every member with an id that has no species position is warned about, whatever the party
        // kind.
        if (!species::positionOf(member.id))
            out.push_back(hint(
                row, int(k), HintRule::OddSpecies, HintLevel::Warning, hinttexts::oddSpecies(member.id)));
    }
}

std::span<const HintRuleFunction> hintRules()
{
    // The array's order is the order in which a trainer's hints appear. Being static, it lets the
    // returned span outlive the call.
    static constexpr HintRuleFunction rules[]
        = { oddStored, earlyEvolutions, noDamage, weakLeader, offCurve, lateEvolutions };
    return rules;
}

std::vector<Hint> hintsOf(const TrainerRow &row, const HintScene &scene)
{
    std::vector<Hint> hints;
    for (const HintRuleFunction rule : hintRules())
        rule(row, scene, hints);
    return hints;
}

std::vector<Hint> allHints(const HintScene &scene)
{
    std::vector<Hint> hints;
    for (const TrainerRow &row : scene.rows) {
        // Rows are visited in table order, and each row's hints keep their rule order, moved
        // rather than copied into the result.
        std::vector<Hint> mine = hintsOf(row, scene);
        hints.insert(hints.end(), std::make_move_iterator(mine.begin()), std::make_move_iterator(mine.end()));
    }
    return hints;
}

} // namespace corvelle
