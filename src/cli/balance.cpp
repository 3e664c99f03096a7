// SPDX-License-Identifier: GPL-3.0-or-later

// balance ROM --target T [--within N] [--evolve] [--dry-run]: the trainers'
// levels moved toward a target curve, as the window's Balance does, in one
// save.
#include "commandsupport.h"

#include "balance/balanceplan.h"
#include "balance/hintbook.h"
#include "balance/hinttexts.h"
#include "cli.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "messages/messages.h"

#include <ostream>

namespace corvelle::cli {

namespace {

// Turns the parsed line into BalanceOptions. A --target that parseTarget rejects is a usage error
// with exit code 2. It is raised before runBalance opens the ROM. --within, when given, must be a
// whole number from 0 to maxWithin; --evolve is a plain flag.
BalanceOptions optionsOf(const CommandLine &line)
{
    BalanceOptions options;
    const std::optional<BalanceTarget> target = parseTarget(line.value("target").value_or(QString()));
    if (!target)
        throw line.usage(
            "--target must be leaders, a factor such as 1.2 or 120%, or nine levels, one a stage "
            "from 0 to 8 badges: 8,14,20,24,30,38,42,46,54");
    options.target = *target;
    if (const std::optional<QString> within = line.value("within"))
        options.within = wholeNumber(line, *within, 0, maxWithin, "--within");
    options.evolve = line.has("evolve");
    return options;
}

// Lists each stage that has a current or a target level, skips stages with neither, and shows a
// missing level as "-". For example, now 8 and target 10 at stage 0, nothing at stage 1, and only
// a target of 14 at stage 2 give "0: 8 -> 10, 2: - -> 14".
std::string curveText(const BalancePlan &plan)
{
    std::string text;
    for (int s = 0; s < balanceStages; ++s) {
        if (!plan.now[std::size_t(s)] && !plan.target[std::size_t(s)])
            continue;
        const auto level
            = [](const std::optional<int> &l) { return l ? std::to_string(*l) : std::string("-"); };
        text += (text.empty() ? "" : ", ") + std::to_string(s) + ": " + level(plan.now[std::size_t(s)])
            + " -> " + level(plan.target[std::size_t(s)]);
    }
    return text;
}

} // namespace

int runBalance(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const BalanceOptions options = optionsOf(line);
    const std::unique_ptr<Document> document = openRom(line);
    const BalancePlan plan = planBalance(*document, hintSceneOf(*document), options);
    out << hinttexts::stagesLine(curveText(plan)) << '\n';
    // With nothing to change, the summary is printed with zero counts and the command ends without
    // saving.
    if (plan.changes.empty()) {
        out << hinttexts::balanceSummary(0, 0, 0, 0, options.within) << '\n';
        return exitOk;
    }
    return saveChanges(*document, line, plan.parties(), plan.text,
        hinttexts::balanceSummary(
            plan.changes.size(), plan.levels, plan.evolved, plan.devolved, options.within),
        out, err);
}

} // namespace corvelle::cli
