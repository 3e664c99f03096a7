// SPDX-License-Identifier: GPL-3.0-or-later

// apply ROM FILE: the changes of an edited export, all in one save.
#include "commandsupport.h"

#include "cli.h"
#include "document/trainerjson.h"
#include "messages/bulkchanges.h"
#include "messages/errors.h"

#include <ostream>

namespace corvelle::cli {

int runApply(const CommandLine &line, std::ostream &out, std::ostream &err)
{
    const std::unique_ptr<Document> document = openRom(line);
    const RomImage changes = loadRom(line.operands.at(1));
    const auto &bytes = changes.bytes();
    Applied applied = applyTrainers(
        *document, QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
    if (applied.refusals.empty() && document->isModified()) {
        // Whether they fit together is known once the image is made.
        try {
            document->editedImage();
        } catch (const ERefusedEdit &refused) {
            applied.refusals.push_back(refused.what());
        }
    }
    if (!applied.refusals.empty())
        return refused(applied.refusals, err);
    for (const std::string &change : applied.changes)
        out << change << '\n';
    if (applied.changes.empty()) {
        out << messages::nothingToChange() << '\n';
        return exitOk;
    }
    if (line.has("dry-run")) {
        out << messages::wouldChange(applied.changes.size()) << '\n';
        return exitOk;
    }
    printSaved(saveDocument(*document, line), out);
    return exitOk;
}

} // namespace corvelle::cli
