// SPDX-License-Identifier: GPL-3.0-or-later

// set ROM CLASS INDEX (--level N | --levels N[,N...]) --species NAME[,NAME...]
//     [--move MEMBER:SLOT=MOVE]...: the edit the window's Save makes, named
// on the command line.
#include "commandsupport.h"

#include "cli.h"
#include "game/species.h"
#include "messages/errors.h"
#include "party/party.h"
#include "party/partyrequest.h"

#include <QRegularExpression>

namespace corvelle::cli {

namespace {

// --move 3:3=Earthquake: a member and a move slot, both from 1, and a move
// name or "learned"; the name is looked up in the ROM once it is open.
struct MoveRequest {
    // Typed from 1 but kept from 0: "--move 3:4=Bide" stores member 2 and slot 3.
    int member = 0; // from 0
    int slot = 0; // from 0
    std::optional<QString> move; // none: as learned
};

// Moves may be empty. The party is present only when --species is given, and only then is the
// party rewritten.
struct SetRequest {
    std::vector<MoveRequest> moves;
    std::optional<PartyRequest> party; // where --species is given
};

// "Pidgey,rattata" as catalogue positions, case-insensitively.
std::vector<std::optional<int>> parseSpecies(const CommandLine &line, const QString &list)
{
    // Each name is trimmed. An empty word, as in "Pidgey,,Rattata" or a trailing comma, is refused
    // instead of being skipped.
    std::vector<std::optional<int>> positions;
    for (const QString &word : list.split(QLatin1Char(','))) {
        const std::string name = word.trimmed().toStdString();
        if (name.empty())
            throw line.usage("--species needs a name between each pair of commas");
        const std::optional<int> found = species::positionOfName(name);
        if (!found)
            throw line.usage("unknown species \"" + name + "\"");
        positions.push_back(*found);
    }
    // The count is checked after every name is looked up, so an unknown name is reported even in a
    // list that is too long.
    if (positions.size() > static_cast<std::size_t>(maxMembers))
        throw line.usage("--species names at most six species");
    return positions;
}

// Digits only: a level of 0 reaches the party's writer, which says why it
// cannot be.
const QRegularExpression &levelDigits()
{
    // Kept static, so the pattern is compiled once for every --level and --levels word. "150"
    // matches, while "-5", "1.5" and "1000" do not.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    return digits;
}

int parseLevel(const CommandLine &line, const QString &text)
{
    // Text that is not one to three digits becomes -1 and is refused. "250" passes the pattern but
    // is refused when it exceeds maxLevel.
    const int level = levelDigits().match(text).hasMatch() ? text.toInt() : -1;
    if (level < 0 || level > maxLevel)
        throw line.usage("--level must be a whole number from " + std::to_string(minLevel) + " to "
            + std::to_string(maxLevel));
    return level;
}

// "12,14": each checked by the writer for its member.
std::vector<int> parseLevels(const CommandLine &line, const QString &list)
{
    // Only the form is checked here, not the range. "12, 14" is accepted because each word is
    // trimmed, while "12,,14" is refused.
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
    // The whole word is trimmed first; the member must be 1 to 6, the slot 1 to 4, and the move
    // any non-empty text. "2:3=LEARNED" clears the slot's special move, since the comparison
    // ignores case.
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

// Without --species, --move alone is allowed, but --level, --levels and --kind are refused. With
// it, exactly one of --level and --levels is needed: equal answers from has() mean both or neither
// were given.
SetRequest requestOf(const CommandLine &line)
{
    SetRequest request;
    request.moves = parseMoves(line);
    if (!line.has("species")) {
        for (const char *option : { "level", "levels", "kind" }) {
            if (line.has(option))
                throw line.usage(std::string("--") + option + " needs --species");
        }
        return request;
    }
    if (line.has("level") == line.has("levels"))
        throw line.usage(line.has("level") ? "set takes --level or --levels, not both"
                                           : "set needs --level N or --levels N[,N...]");
    PartyRequest &party = request.party.emplace();
    if (const std::optional<QString> level = line.value("level"))
        party.level = parseLevel(line, *level);
    if (const std::optional<QString> levels = line.value("levels"))
        party.levels = parseLevels(line, *levels);
    party.species = parseSpecies(line, *line.value("species"));
    // The counts must agree: "--levels 12,14 --species Pidgey" is refused as 2 levels for 1
    // species. A single --level has no count to check.
    if (party.levels && party.levels->size() != party.species.size())
        throw line.usage("--levels gives " + std::to_string(party.levels->size()) + " levels for "
            + std::to_string(party.species.size()) + " species");
    if (const std::optional<QString> kind = line.value("kind"))
        party.kind = parseKind(line, *kind);
    return request;
}

} // namespace

// The index and the request are parsed before the ROM is opened, so usage errors need no file.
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
        document->setParty(key, requestedEdit(*request.party, document->trainer(key).view.kind));
    std::vector<SpecialMoveRequest> moves;
    for (const MoveRequest &move : request.moves) {
        std::optional<std::uint8_t> id;
        if (move.move) {
            // Move names are looked up in the ROM's own list. An unknown one throws before
            // anything is saved, so a failed run writes no part of the edit.
            id = document->moveNames().idOf(move.move->toStdString());
            if (!id)
                throw line.usage("unknown move \"" + move.move->toStdString() + "\"");
        }
        moves.push_back({ move.member, move.slot, id });
    }
    // Special moves are set only when at least one --move was given, so a party edit alone leaves
    // the document's special-move call unmade.
    if (!moves.empty())
        document->setSpecialMoves(key, moves);
    // printSaved reports what saveDocument wrote.
    printSaved(saveDocument(*document, line), out);
    return exitOk;
}

} // namespace corvelle::cli
