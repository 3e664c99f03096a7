// SPDX-License-Identifier: GPL-3.0-or-later

// moves ROM SPECIES LEVEL: what a Pokemon of that species gets at that level
// from the ROM's tables, before any trainer's special move.
#include "commandsupport.h"

#include "cli.h"
#include "game/species.h"
#include "party/party.h"

#include <ostream>

namespace corvelle::cli {

int runMoves(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::string name = line.operands.at(1).toStdString();
    const std::optional<int> position = species::positionOfName(name);
    if (!position)
        throw line.usage("unknown species \"" + name + "\"");
    // As a stored level can be, so that every party shown can be asked about.
    const int level = wholeNumber(line, line.operands.at(2), minLevel, maxStoredLevel, "LEVEL");
    const std::unique_ptr<Document> document = openRom(line);
    out << builtMemberText(*document, document->builtMember(species::idOf(*position), level)) << '\n';
    return exitOk;
}

} // namespace corvelle::cli
