// SPDX-License-Identifier: GPL-3.0-or-later

// levels ROM (--scale F | --add N) [--from-stage S] [--class C] [--location TEXT]:
// the levels of many trainers changed as Change Levels does, in one save.
#include "commandsupport.h"

#include "cli.h"
#include "document/trainerjson.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "overview/levelchange.h"
#include "overview/trainerrow.h"

#include <ostream>

namespace corvelle::cli {

namespace {

// Either option, both or neither may be given; a field stays as LevelChange defaults it when its
// option is absent. --add is bounded to maxAdd either way, so -maxAdd is the lowest it accepts.
LevelChange changeOf(const CommandLine &line)
{
    LevelChange change;
    if (const std::optional<QString> text = line.value("scale")) {
        const std::optional<double> scale = parseScale(*text);
        if (!scale)
            throw line.usage(
                "--scale must be a factor such as 1.2 or a percentage such as 120%, from 0 to 10");
        change.scale = *scale;
    }
    if (const std::optional<QString> add = line.value("add"))
        change.add = wholeNumber(line, *add, -maxAdd, maxAdd, "--add");
    return change;
}

} // namespace

// Every option that needs no ROM is checked before the file is opened, so a usage mistake is
// reported without reading it.
int runLevels(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const LevelChange change = changeOf(line);
    TrainerSelection selection;
    if (const std::optional<QString> stage = line.value("from-stage"))
        selection.fromStage = wholeNumber(line, *stage, 0, maxStage, "--from-stage");
    if (const std::optional<QString> location = line.value("location"))
        selection.location = location->toStdString();

    const std::unique_ptr<Document> document = openRom(line);
    if (const std::optional<QString> className = line.value("class")) {
        selection.className = className->toStdString();
        // The class is looked up only once the document is open, because its names come from the
        // ROM. An unknown name is an error here instead of a selection that matches nothing.
        if (!document->classRow(*selection.className))
            throw Exception(messages::noSuchClass(*selection.className));
    }
    const std::vector<TrainerKey> keys = selectTrainers(trainerRows(*document), selection);
    // A selection that matches no trainer is a failure, unlike one whose trainers need no change.
    if (keys.empty()) {
        err << messages::noTrainerMatches() << '\n';
        return exitFailed;
    }
    const LevelChangePlan plan = planLevelChange(*document, keys, change);
    // The trainers matched, but none of their levels change, so nothing is saved and the run still
    // succeeds.
    if (plan.parties.empty()) {
        out << messages::nothingToChange() << '\n';
        return exitOk;
    }
    // The summary gives how many parties change, along with the plan's level count and how many
    // were clamped.
    return saveChanges(*document, line, plan.parties, plan.text,
        messages::levelChangeSummary(plan.parties.size(), plan.levels, plan.clamped), out, err);
}

} // namespace corvelle::cli
