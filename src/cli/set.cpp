// SPDX-License-Identifier: GPL-3.0-or-later

// set ROM CLASS INDEX (--level N | --levels N[,N...]) --species NAME[,NAME...]
//     [--move MEMBER:SLOT=MOVE]...: the edit the window's Save makes, named
// on the command line.
#include "commandsupport.h"

#include "cli.h"
#include "game/species.h"
#include "messages/commandline.h"
#include "messages/errors.h"
#include "party/party.h"

#include <QRegularExpression>

namespace corvelle::cli {

namespace {

// --move 3:3=Earthquake: a member and a move slot, both from 1, and a move
// name or "learned"; the name is looked up in the ROM once it is open.
struct MoveRequest {
    int member = 0; // from 0
    int slot = 0; // from 0
    std::optional<QString> move; // none: as learned
};

struct SetRequest {
    std::vector<MoveRequest> moves;
    bool party = false; // --species given
    std::optional<int> level; // shared, or every member's in a per-member party
    std::optional<std::vector<int>> levels; // one per member, in a per-member party
    std::optional<PartyKind> kind; // the party's own kind, unless given
    std::vector<int> members; // catalogue positions, member 1 first
};

// "Pidgey,rattata" as catalogue positions, case-insensitively.
std::vector<int> parseSpecies(const CommandLine &line, const QString &list)
{
    std::vector<int> positions;
    for (const QString &word : list.split(QLatin1Char(','))) {
        const std::string name = word.trimmed().toStdString();
        if (name.empty())
            throw line.usage("--species needs a name between each pair of commas");
        const std::optional<int> found = species::positionOfName(name);
        if (!found)
            throw line.usage("unknown species \"" + name + "\"");
        positions.push_back(*found);
    }
    if (positions.size() > static_cast<std::size_t>(maxMembers))
        throw line.usage("--species names at most six species");
    return positions;
}

// Digits only: a level of 0 reaches the party's writer, which says why it
// cannot be.
const QRegularExpression &levelDigits()
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    return digits;
}

int parseLevel(const CommandLine &line, const QString &text)
{
    const int level = levelDigits().match(text).hasMatch() ? text.toInt() : -1;
    if (level < 0 || level > maxLevel)
        throw line.usage("--level must be a whole number from " + std::to_string(minLevel) + " to "
            + std::to_string(maxLevel));
    return level;
}

// "12,14": each checked by the writer for its member.
std::vector<int> parseLevels(const CommandLine &line, const QString &list)
{
    std::vector<int> levels;
    for (const QString &word : list.split(QLatin1Char(','))) {
        if (!levelDigits().match(word.trimmed()).hasMatch())
            throw line.usage("--levels needs whole numbers separated by commas, one for each species");
        levels.push_back(word.trimmed().toInt());
    }
    return levels;
}

// As dump names the kinds.
PartyKind parseKind(const CommandLine &line, const QString &text)
{
    if (text == QLatin1String("simple"))
        return PartyKind::Simple;
    if (text == QLatin1String("per-member"))
        return PartyKind::PerMember;
    throw line.usage("--kind must be simple or per-member");
}

std::vector<MoveRequest> parseMoves(const CommandLine &line)
{
    static const QRegularExpression form(QStringLiteral("^([1-6]):([1-4])=(.+)$"));
    std::vector<MoveRequest> moves;
    for (const QString &word : line.values("move")) {
        const QRegularExpressionMatch match = form.match(word.trimmed());
        if (!match.hasMatch())
            throw line.usage(
                "--move needs MEMBER:SLOT=MOVE, a member 1 to 6 and a slot 1 to 4: --move 2:3=Bide");
        MoveRequest move { match.captured(1).toInt() - 1, match.captured(2).toInt() - 1, match.captured(3) };
        if (move.move->compare(QLatin1String("learned"), Qt::CaseInsensitive) == 0)
            move.move.reset();
        moves.push_back(move);
    }
    return moves;
}

SetRequest requestOf(const CommandLine &line)
{
    SetRequest request;
    request.moves = parseMoves(line);
    request.party = line.has("species");
    if (!request.party) {
        for (const char *option : { "level", "levels", "kind" }) {
            if (line.has(option))
                throw line.usage(std::string("--") + option + " needs --species");
        }
        return request;
    }
    if (line.has("level") == line.has("levels"))
        throw line.usage(line.has("level") ? "set takes --level or --levels, not both"
                                           : "set needs --level N or --levels N[,N...]");
    if (const std::optional<QString> level = line.value("level"))
        request.level = parseLevel(line, *level);
    if (const std::optional<QString> levels = line.value("levels"))
        request.levels = parseLevels(line, *levels);
    request.members = parseSpecies(line, *line.value("species"));
    if (request.levels && request.levels->size() != request.members.size())
        throw line.usage("--levels gives " + std::to_string(request.levels->size()) + " levels for "
            + std::to_string(request.members.size()) + " species");
    if (const std::optional<QString> kind = line.value("kind"))
        request.kind = parseKind(line, *kind);
    return request;
}

// The edit the request makes of the trainer's party: its kind unless
// given, a level for each member or one for all.
PartyEdit setEdit(const Trainer &trainer, const SetRequest &request)
{
    PartyEdit edit;
    edit.kind = request.kind.value_or(trainer.view.kind);
    if (request.levels && edit.kind == PartyKind::Simple)
        throw ERefusedEdit(messages::levelsForSharedParty());
    edit.level = request.level.value_or(0);
    for (std::size_t k = 0; k < request.members.size(); ++k) {
        const int level = request.levels ? (*request.levels)[k] : edit.level;
        edit.members.push_back({ level, request.members[k] });
    }
    return edit;
}

} // namespace

int runSet(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::int32_t index = indexOperand(line, 2);
    const SetRequest request = requestOf(line);
    const std::unique_ptr<Document> document = openRom(line);
    const TrainerKey key = document->requireParty(line.operands.at(1).toStdString(), index);
    // An edit the document would ignore is refused here, not saved as nothing.
    if (!document->actions(key).edit)
        throw ERefusedEdit(document->refusalOf(key, document->trainer(key).edit).value_or(noPartyRefusal));
    if (request.party)
        document->setParty(key, setEdit(document->trainer(key), request));
    std::vector<SpecialMoveRequest> moves;
    for (const MoveRequest &move : request.moves) {
        std::optional<std::uint8_t> id;
        if (move.move) {
            id = document->moveNames().idOf(move.move->toStdString());
            if (!id)
                throw line.usage("unknown move \"" + move.move->toStdString() + "\"");
        }
        moves.push_back({ move.member, move.slot, id });
    }
    if (!moves.empty())
        document->setSpecialMoves(key, moves);
    printSaved(saveDocument(*document, line), out);
    return exitOk;
}

} // namespace corvelle::cli
