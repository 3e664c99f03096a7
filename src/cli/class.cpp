// SPDX-License-Identifier: GPL-3.0-or-later

// class ROM [CLASS] [--json]: the trainer classes as a whole — the name the
// battle texts print, the prize, the battle AI, the move-choice layers.
#include "commandsupport.h"

#include "check/classcheck.h"
#include "cli.h"
#include "document/classjson.h"
#include "document/trainerjson.h"
#include "messages/classtexts.h"
#include "messages/errors.h"
#include "messages/trainerindex.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <ostream>

namespace corvelle::cli {

namespace {

// Every printer below dereferences classProperties, so runClass calls this first; unreadable
// tables end the command with the stored problem as its message.
void requireTables(const Document &document)
{
    if (!document.storedClasses().tables)
        throw Exception(
            "The class tables of this ROM cannot be read: " + document.storedClasses().problem + ".");
}

// One tab-separated row per class for the listing without a CLASS: the game's class name, the name
// shown, the prize multiplier, the AI summary and the layers.
std::string shortLine(const Document &document, int classId)
{
    const ClassProperties now = *document.classProperties(classId);
    return document.gameClassName(classId) + '\t' + document.classNameShown(classId) + '\t'
        + messages::multiplierText(now.multiplier) + '\t' + "AI "
        + messages::aiSummary(document.release(), now.ai) + '\t' + "layers " + layersText(now.layers);
}

void printClass(const Document &document, int classId, std::ostream &out)
{
    const ClassProperties now = *document.classProperties(classId);
    out << document.gameClassName(classId) << " (class " << classId << ")\n";
    // Rival classes show rivalNameShown in place of the stored name; the others also show their
    // name in meetingText's form.
    if (isRivalClass(classId))
        out << "Name: " << rivalNameShown() << '\n';
    else
        out << "Name: " << document.classNameShown(classId) << " (\""
            << meetingText(document.classNameShown(classId)) << "\")\n";
    out << "Prize: " << messages::multiplierText(now.multiplier);
    // After the multiplier come the prizes that classPrizes gives for this class, each labelled
    // with its key's index.
    for (const auto &[key, prize] : document.classPrizes(classId))
        out << "; " << indexText(key.index) << ' ' << messages::prizeText(prize);
    out << '\n';
    for (const std::string &warning : document.prizeWarnings(classId))
        out << "Warning: " << warning << '\n';
    out << "AI: " << messages::aiSummary(document.release(), now.ai) << ". "
        << aiSentence(*document.release().classFacts, now.ai) << '\n';
    out << "Layers: " << layersText(now.layers) << '\n';
    for (const int layer : now.layers)
        out << "  " << layer << ": " << layerSentence(layer) << '\n';
}

// Each class's name and multiplier as the game's own code fetches them from
// the file, beside what Corvelle reads; the exit code.
int printByGame(const Document &document, std::optional<int> classId, std::ostream &out)
{
    // Just the given class, or every class from 1 to trainerClassCount: a class of 5 gives {5}.
    std::vector<int> ids;
    for (int id = classId.value_or(1); id <= (classId ? *classId : trainerClassCount); ++id)
        ids.push_back(id);
    bool agree = true;
    for (const check::ClassByGame &fetched : check::classesByGame(document.image(), ids)) {
        // Stored classes are indexed from 0 and class ids from 1, so class 5 reads classes[4].
        const ClassProperties &read = document.storedClasses().classes[std::size_t(fetched.classId - 1)];
        // The rival's classes print the name the player chose, from RAM.
        const bool same = fetched.returned && fetched.multiplier == read.multiplier
            && (isRivalClass(fetched.classId) || fetched.name == read.name);
        // One differing class makes the exit code failed, but every row is still printed.
        agree = agree && same;
        out << document.gameClassName(fetched.classId) << '\t'
            << (!fetched.returned                      ? std::string("(the game's code did not return)")
                       : isRivalClass(fetched.classId) ? rivalNameShown()
                                                       : decodeText(fetched.name))
            << '\t' << messages::multiplierText(fetched.multiplier) << '\t' << (same ? "as read" : "differs")
            << '\n';
    }
    return agree ? exitOk : exitFailed;
}

} // namespace

int runClass(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    requireTables(*document);
    std::optional<int> classId;
    // The optional second operand names a class; requireGameClass resolves it or throws.
    if (line.operands.size() > 1)
        classId = document->requireGameClass(line.operands.at(1).toStdString());
    // --game is tested before --json, so when both are given only the game's fetch is printed.
    if (line.has("game"))
        return printByGame(*document, classId, out);
    if (line.has("json")) {
        const QJsonDocument json
            = classId ? QJsonDocument(classJson(*document, *classId)) : QJsonDocument(classesJson(*document));
        out << json.toJson(QJsonDocument::Indented).toStdString();
    } else if (classId) {
        printClass(*document, *classId, out);
    } else {
        for (int id = 1; id <= trainerClassCount; ++id)
            out << shortLine(*document, id) << '\n';
    }
    return exitOk;
}

} // namespace corvelle::cli
