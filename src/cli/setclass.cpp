// SPDX-License-Identifier: GPL-3.0-or-later

// set-class ROM CLASS [--name N] [--prize N] [--ai CLASS2 [--uses N]]
// [--layers L,...]: a trainer class changed as a whole, in one save.
#include "commandsupport.h"

#include "cli.h"
#include "document/classjson.h"
#include "messages/classtexts.h"
#include "messages/errors.h"

#include <ostream>

namespace corvelle::cli {

namespace {

// Turns --layers text into a list. "none", in any case, gives an empty list. Otherwise each
// comma-separated part is trimmed and checked by wholeNumber against 1 to layerCount, and the
// parts are kept in the order given, so "2,2" keeps both.
Layers layersOf(const CommandLine &line, const QString &text)
{
    Layers layers;
    if (text.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0)
        return layers;
    for (const QString &part : text.split(QLatin1Char(',')))
        layers.push_back(wholeNumber(line, part.trimmed(), 1, layerCount, "each layer"));
    return layers;
}

} // namespace

// Starts from the class's stored properties and overlays only the options given, so anything not
// given keeps its stored value. The single changeClasses call then makes the whole edit one step.
int runSetClass(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const std::unique_ptr<Document> document = openRom(line);
    const int classId = document->requireGameClass(line.operands.at(1).toStdString());
    std::optional<ClassProperties> now = document->classProperties(classId);
    // No properties means the class tables were not found, and the stored classes' problem text
    // says why.
    if (!now)
        throw ERefusedEdit(messages::classTablesNotFound(document->storedClasses().problem));
    ClassProperties wanted = *now;
    if (const auto name = line.value("name")) {
        if (isRivalClass(classId))
            throw ERefusedEdit(rivalNameNotEdited());
        wanted.name = classNameBytes(name->toStdString());
    }
    if (const auto prize = line.value("prize"))
        wanted.multiplier = wholeNumber(line, *prize, 0, maxPrize, "--prize");
    // --ai names another class, and only that class's routine address is copied. The use count
    // stays as stored unless --uses is given as well.
    if (const auto ai = line.value("ai")) {
        const std::optional<std::uint16_t> routine = aiRoutineNamed(*document, ai->toStdString());
        if (!routine)
            throw line.usage("--ai names no class: \"" + ai->toStdString() + "\"");
        wanted.ai.address = *routine;
    }
    if (const auto uses = line.value("uses"))
        wanted.ai.uses = wholeNumber(line, *uses, 0, maxAiUses, "--uses");
    if (const auto layers = line.value("layers"))
        wanted.layers = layersOf(line, *layers);
    // Every option goes in as one change, under a step named after the class.
    document->changeClasses({ { classId, wanted } }, messages::classStep(document->gameClassName(classId)));
    // A zero multiplier skips the warnings. When there are warnings, they go to the error stream
    // after the change is made and before the save.
    if (wanted.multiplier)
        for (const std::string &warning : document->prizeWarnings(classId))
            err << "Warning: " << warning << '\n';
    printSaved(saveDocument(*document, line), out);
    return exitOk;
}

} // namespace corvelle::cli
