// SPDX-License-Identifier: GPL-3.0-or-later

// export ROM [-o FILE]: every trainer's party as JSON, for apply.
#include "commandsupport.h"

#include "cli.h"
#include "document/trainerjson.h"
#include "rom/savefile.h"

#include <sstream>

namespace corvelle::cli {

int runExport(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    const std::optional<QString> file = line.value("o");
    if (!file) {
        writeTrainers(*document, out);
        return exitOk;
    }
    std::ostringstream text;
    writeTrainers(*document, text);
    saveFile(*file, text.str());
    return exitOk;
}

} // namespace corvelle::cli
