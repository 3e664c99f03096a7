// SPDX-License-Identifier: GPL-3.0-or-later

#include "setparty.h"

#include "commandline.h"
#include "game/species.h"
#include "layout/partychange.h"
#include "messages/errors.h"
#include "offsets/offsetsfile.h"
#include "party/classwalk.h"
#include "party/party.h"

#include <QRegularExpression>

namespace corvelle::cli {

namespace {

// Ties each parse error to the "set" command, so its usage can be shown with the error.
UsageError setUsage(const std::string &message)
{
    return UsageError(message, QStringLiteral("set"));
}

// Returns the first row whose name matches. A class that is not found throws a plain Exception
// rather than a usage error.
int findClass(const ClassTable &table, const std::string &name)
{
    for (int c = 0; c < table.size(); ++c) {
        if (namesMatch(table.names[static_cast<std::size_t>(c)], name))
            return c;
    }
    throw Exception("There is no trainer class \"" + name + "\" in the offsets file.");
}

} // namespace

// Each word is trimmed, so an empty word, as in "Pidgey,,Onix" or a trailing comma, is refused.
// The limit of six is checked only after every name has been resolved, so an unknown name in a
// list of seven is reported first.
std::vector<int> parseSpecies(const QString &list)
{
    std::vector<int> positions;
    for (const QString &word : list.split(QLatin1Char(','))) {
        const std::string name = word.trimmed().toStdString();
        if (name.empty())
            throw setUsage("--species needs a name between each pair of commas");
        int found = -1;
        for (int p = 0; p < species::count && found < 0; ++p) {
            if (namesMatch(species::nameOf(p), name))
                found = p;
        }
        if (found < 0)
            throw setUsage("unknown species \"" + name + "\"");
        positions.push_back(found);
    }
    if (positions.size() > static_cast<std::size_t>(maxMembers))
        throw setUsage("--species names at most six species");
    return positions;
}

// Accepts one to eight hex digits, as in "0A", which gives 10. "80000000" passes the pattern but
// turns negative when cast to a signed 32-bit value, so it is refused.
std::int32_t parseIndex(const QString &text)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    bool ok = hexDigits.match(text).hasMatch();
    const std::int32_t index = ok ? static_cast<std::int32_t>(text.toUInt(&ok, 16)) : -1;
    if (!ok || index < 0)
        throw setUsage("INDEX must be a trainer index in hex, as the window lists it (00, 0A, 100)");
    return index;
}

// The pattern allows up to three digits, so "999" passes it and is then refused by the range
// check. "0" passes here as well.
int parseLevel(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const int level = digits.match(text).hasMatch() ? text.toInt() : -1;
    if (level < 0 || level > 100)
        throw setUsage("--level must be a whole number from 1 to 100");
    return level;
}

// Only the exact lower-case words are accepted.
PartyKind parseKind(const QString &text)
{
    if (text == QLatin1String("simple"))
        return PartyKind::Simple;
    if (text == QLatin1String("per-member"))
        return PartyKind::PerMember;
    throw setUsage("--kind must be simple or per-member");
}

// Each trimmed word must be one to three digits, so an empty word fails the pattern. The range of
// each level is not checked here.
std::vector<int> parseLevels(const QString &list)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    std::vector<int> levels;
    for (const QString &word : list.split(QLatin1Char(','))) {
        if (!digits.match(word.trimmed()).hasMatch())
            throw setUsage("--levels needs whole numbers separated by commas, one for each species");
        levels.push_back(word.trimmed().toInt());
    }
    return levels;
}

// Finds the class row, checks the index against the class's trainer count and locates the party
// record. It then builds the edit and hands it to editedImage together with the class entry and
// the table's size change.
RomImage setParty(const RomImage &image, const RomClasses &rom, const SetRequest &request)
{
    const ClassTable &table = rom.classes;
    const int c = findClass(table, request.className);
    const std::int32_t number = table.classnumber[static_cast<std::size_t>(c)];
    // A class of 3 trainers gives "trainers 00 to 02", and a class of 0 trainers gives "no
    // trainer".
    if (request.index >= number) {
        throw Exception(table.names[static_cast<std::size_t>(c)] + " has "
            + (number > 0 ? "trainers 00 to " + indexText(number - 1) : std::string("no trainer"))
            + ": there is no trainer " + indexText(request.index) + ".");
    }

    Party party;
    party.partyindex = request.index;
    findParty(image, table.classoffset[static_cast<std::size_t>(c)], party);

    PartyEdit edit;
    // When no party is found, a default view supplies the kind. The edit is still built, and the
    // writer refuses it.
    const PartyView view = party.found ? viewParty(image, party) : PartyView();
    edit.kind = request.kind.value_or(view.kind);
    if (request.levels && edit.kind == PartyKind::Simple)
        throw ERefusedEdit(
            "This trainer's party shares one level: give it with --level N (or turn it into one "
            "with a level for each with --kind per-member). Nothing was written.");
    // When --level is absent the level is 0, which reaches the writer's refusal unless each member
    // has its own level from --levels.
    edit.level = request.level.value_or(0);
    for (std::size_t k = 0; k < request.members.size(); ++k) {
        // With --levels, member k takes the k-th level. Otherwise every member takes the shared
        // level.
        const int level = request.levels ? (*request.levels)[k] : edit.level;
        edit.members.push_back({ level, request.members[k] });
    }
    // Another size or kind needs the game's table; no party, level 0 and
    // Missingno. are the writer's to refuse.
    return editedImage(image, { { party, edit, table.classentry.at(static_cast<std::size_t>(c)) } },
        sizeChangeOf(rom.entries, rom.table), *rom.entries.release)
        .image;
}

} // namespace corvelle::cli
