// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/hinttexts.h"

#include "game/species.h"

#include <algorithm>

namespace corvelle::hinttexts {

namespace {

// The stones of the releases' item evolutions, by item id; any other item
// by its number.
std::string itemName(std::uint8_t item)
{
    // The five stones are named; any other id falls through to its number.
    switch (item) {
    case 0x0A:
        return "a Moon Stone";
    case 0x20:
        return "a Fire Stone";
    case 0x21:
        return "a Thunder Stone";
    case 0x22:
        return "a Water Stone";
    case 0x2F:
        return "a Leaf Stone";
    }
    static const char digits[] = "0123456789ABCDEF";
    // Two upper-case hex digits, high nibble first: 0x3B gives "item $3B".
    return std::string("item $") + digits[item >> 4] + digits[item & 0x0F];
}

// How a step happens, after the species it gives: "at 36", "by trade".
std::string how(const Evolution &evolution)
{
    // Trade, like any kind not listed, ends at "by trade".
    switch (evolution.kind) {
    case EvolutionKind::Level:
        return "at " + std::to_string(evolution.level);
    case EvolutionKind::Item:
        return "with " + itemName(evolution.item);
    case EvolutionKind::Trade:
        break;
    }
    return "by trade";
}

std::string plural(std::size_t n, const char *one, const char *many)
{
    // Only exactly 1 takes the singular, so 0 reads "0 warnings".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

std::string memberAt(std::uint8_t species, int level)
{
    // Every member sentence starts from this, for example "Pidgeot at level 12".
    return species::labelOf(species) + " at level " + std::to_string(level);
}

std::string step(const EvolutionStep &step)
{
    // The first step of a sentence is written in full; later steps are given by earlyEvolution
    // with only their result.
    return species::labelOf(step.from) + " becomes " + species::labelOf(step.evolution.species) + " "
        + how(step.evolution);
}

std::string earlyEvolution(std::uint8_t species, int level, const std::vector<EvolutionStep> &steps)
{
    // From the last step of the highest level: the ones before it matter less.
    auto binding = steps.begin();
    for (auto at = steps.begin(); at != steps.end(); ++at) {
        // `>=` moves the binding step to the last of equal levels: with levels 16 then 36, the
        // text starts at the 36 step.
        if (at->evolution.level >= binding->evolution.level)
            binding = at;
    }
    std::string text = memberAt(species, level) + ": ";
    // Steps before the binding one are dropped, and each step after it adds ", then" with its
    // species and how.
    for (auto at = binding; at != steps.end(); ++at)
        text += at == binding
            ? step(*at)
            : ", then " + species::labelOf(at->evolution.species) + " " + how(at->evolution);
    return text;
}

std::string lateEvolution(std::uint8_t species, int level, int evolvesAt)
{
    return memberAt(species, level) + ": evolves at " + std::to_string(evolvesAt);
}

std::string noDamage(std::uint8_t species, int level, const std::vector<std::string> &moves)
{
    std::string list;
    for (std::size_t k = 0; k < moves.size(); ++k)
        list += (k == 0 ? "" : k + 1 == moves.size() ? " and " : ", ") + moves[k];
    return memberAt(species, level) + " knows only " + list + ", no attacking move";
}

std::string noMove(std::uint8_t species, int level)
{
    return memberAt(species, level) + " knows no move: the game makes it use Struggle";
}

std::string offCurve(int highest, int stage, int others)
{
    // The sign picks the word: a highest of 31 with others at 20 gives "11 above". A difference of
    // 0 would read "below", but offCurve only calls this past its margin.
    const int by = highest - others;
    return "Highest level " + std::to_string(highest) + ", " + std::to_string(std::abs(by))
        + (by > 0 ? " above" : " below") + " the other battles of stage " + std::to_string(stage) + " ("
        + std::to_string(others) + ")";
}

std::string weakLeader(const std::string &strongest, const std::string &trainer, const std::string &theirs)
{
    return "Strongest " + strongest + " is weaker than " + trainer + "'s " + theirs + ", met before";
}

std::string oddLevel(int level)
{
    return "Level " + std::to_string(level)
        + " is above 100: the game builds it by its formula, but it was never tried in battle";
}

std::string oddSpecies(std::uint8_t id)
{
    return species::labelOf(id)
        + " is no Pok\xC3\xA9mon: the game builds it from whatever data its id leads to";
}

std::string named(const std::string &trainer, const std::string &hint)
{
    return trainer + ": " + hint;
}

std::string hintCount(std::size_t warnings, std::size_t notes)
{
    // Zero in both gives "No hints". Otherwise both counts are shown even when one is 0, as in "2
    // hints (0 warnings, 2 notes)".
    if (warnings + notes == 0)
        return "No hints";
    return plural(warnings + notes, "hint", "hints") + " (" + plural(warnings, "warning", "warnings") + ", "
        + plural(notes, "note", "notes") + ")";
}

} // namespace corvelle::hinttexts

namespace corvelle::hinttexts {

std::string scaledTarget(double scale)
{
    // std::to_string writes six decimals. 1.2 becomes "1.200000", is trimmed to "1.2", and 2.0
    // goes through "2." to "2".
    std::string factor = std::to_string(scale);
    factor.erase(factor.find_last_not_of('0') + 1);
    if (!factor.empty() && factor.back() == '.')
        factor.pop_back();
    return "the game's curve \xC3\x97" + factor;
}

std::string typedTarget()
{
    return "the levels typed for each stage";
}

std::string leadersTarget()
{
    return "a smooth curve through the leaders' aces";
}

std::string balanceStep(std::size_t trainers, const std::string &target)
{
    return "Balance of " + plural(trainers, "trainer", "trainers") + " toward " + target;
}

std::string balanceSummary(std::size_t trainers, int levels, int evolved, int devolved, int within)
{
    // With no trainer changing, the sentence gives only `within`; the counts are left out.
    if (trainers == 0)
        return "Nothing changes: every trainer is within " + std::to_string(within)
            + " levels of the target, as far as it can be.";
    // Evolved and de-evolved counts are added only when above zero: "1 trainer changes: 3 levels."
    std::string text = plural(trainers, "trainer changes", "trainers change") + ": "
        + plural(std::size_t(levels), "level", "levels");
    if (evolved > 0)
        text += ", " + plural(std::size_t(evolved), "Pok\xC3\xA9mon evolved", "Pok\xC3\xA9mon evolved");
    if (devolved > 0)
        text += ", " + plural(std::size_t(devolved), "de-evolved", "de-evolved");
    return text + ".";
}

std::string balanceRule()
{
    return "Each stage's battles move toward the target: a trainer's highest level goes to its stage's "
           "target, "
           "give or take what it stood above or below its stage (up to the levels allowed), and its other "
           "members move with it. Leaders move with their stage, or stay on the curve through their aces.";
}

} // namespace corvelle::hinttexts

namespace corvelle::hinttexts {

const char *levelsNow()
{
    // A string literal, so the pointer stays valid for the program's life.
    return "Now";
}

std::string stagesLine(const std::string &stages)
{
    // `stages` is inserted as given; its layout is the caller's.
    return "Stage levels now -> target (badges: level): " + stages;
}

} // namespace corvelle::hinttexts
