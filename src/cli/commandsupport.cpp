// SPDX-License-Identifier: GPL-3.0-or-later

#include "commandsupport.h"

#include "cli.h"
#include "document/reports.h"
#include "game/memberwords.h"
#include "messages/bulkchanges.h"
#include "messages/errors.h"
#include "messages/messages.h"
#include "messages/trainerindex.h"
#include "rom/backup.h"

#include <QRegularExpression>

#include <ostream>

namespace corvelle::cli {

std::unique_ptr<Document> openRom(const CommandLine &line, bool anyRom)
{
    OpenOptions options;
    options.offsetsFile = line.ini;
    options.anyRom = anyRom;
    std::unique_ptr<Document> document = Document::open(line.operands.at(0), options);
    // check tells what it can of a ROM of no known game or one cut short.
    const bool checked = anyRom && document->gameName().empty();
    if (document->offsetsState() != OffsetsState::Loaded && !checked)
        throw Exception(document->offsetsProblem());
    if (document->cutShort() && !anyRom)
        throw Exception(*document->cutShort());
    return document;
}

SaveResult saveDocument(Document &document, const CommandLine &line)
{
    // A file changed since it was read is refused: there is nobody to ask.
    SaveOptions options;
    options.backup = !line.has("no-backup");
    return document.save(options);
}

void printSaved(const SaveResult &result, std::ostream &out)
{
    out << savedReport(result) << '\n';
}

int refused(const std::vector<std::string> &refusals, std::ostream &err)
{
    for (const std::string &refusal : refusals)
        err << refusal << '\n';
    err << messages::refusalCount(refusals.size()) << '\n';
    return exitFailed;
}

std::int32_t indexOperand(const CommandLine &line, qsizetype at)
{
    if (const std::optional<std::int32_t> index = parseIndex(line.operands.at(at).toStdString()))
        return *index;
    throw line.usage("INDEX must be a trainer index in hex, as the window lists it (00, 0A, 100)");
}

std::string builtMemberText(const Document &document, const BuiltMember &member)
{
    std::string text = memberLabel(member.species, member.level) + "\t";
    if (member.moves)
        text += movesLine(*member.moves, document.moveNames());
    else
        text += messages::movesUnknown() + ": " + member.movesProblem;
    text += "\t";
    if (const std::optional<Stats> &stats = member.stats)
        text += messages::statsLine(statValues(*stats), messages::StatNames::Short, " ");
    else
        text += messages::statsUnknown() + ": " + member.statsProblem;
    return text;
}

int wholeNumber(const CommandLine &line, const QString &text, int least, int most, const std::string &what)
{
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]{1,6}$"));
    const int value = whole.match(text).hasMatch() ? text.toInt() : least - 1;
    if (value < least || value > most)
        throw line.usage(
            what + " must be a whole number from " + std::to_string(least) + " to " + std::to_string(most));
    return value;
}

} // namespace corvelle::cli
