// SPDX-License-Identifier: GPL-3.0-or-later

#include "setparty.h"

#include "commandline.h"
#include "game/species.h"
#include "messages/errors.h"

#include <QRegularExpression>

namespace corvelle::cli {

namespace {

UsageError setUsage(const std::string &message)
{
    return UsageError(message, QStringLiteral("set"));
}

} // namespace

std::vector<int> parseSpecies(const QString &list)
{
    std::vector<int> positions;
    for (const QString &word : list.split(QLatin1Char(','))) {
        const std::string name = word.trimmed().toStdString();
        if (name.empty())
            throw setUsage("--species needs a name between each pair of commas");
        const std::optional<int> found = species::positionOfName(name);
        if (!found)
            throw setUsage("unknown species \"" + name + "\"");
        positions.push_back(*found);
    }
    if (positions.size() > static_cast<std::size_t>(maxMembers))
        throw setUsage("--species names at most six species");
    return positions;
}

std::int32_t parseIndex(const QString &text)
{
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
    bool ok = hexDigits.match(text).hasMatch();
    const std::int32_t index = ok ? static_cast<std::int32_t>(text.toUInt(&ok, 16)) : -1;
    if (!ok || index < 0)
        throw setUsage("INDEX must be a trainer index in hex, as the window lists it (00, 0A, 100)");
    return index;
}

int parseLevel(const QString &text)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,3}$"));
    const int level = digits.match(text).hasMatch() ? text.toInt() : -1;
    if (level < 0 || level > 100)
        throw setUsage("--level must be a whole number from 1 to 100");
    return level;
}

PartyKind parseKind(const QString &text)
{
    if (text == QLatin1String("simple"))
        return PartyKind::Simple;
    if (text == QLatin1String("per-member"))
        return PartyKind::PerMember;
    throw setUsage("--kind must be simple or per-member");
}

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

PartyEdit setEdit(const Trainer &trainer, const SetRequest &request)
{
    PartyEdit edit;
    edit.kind = request.kind.value_or(trainer.view.kind);
    if (request.levels && edit.kind == PartyKind::Simple)
        throw ERefusedEdit(
            "This trainer's party shares one level: give it with --level N (or turn it into one "
            "with a level for each with --kind per-member). Nothing was written.");
    edit.level = request.level.value_or(0);
    for (std::size_t k = 0; k < request.members.size(); ++k) {
        const int level = request.levels ? (*request.levels)[k] : edit.level;
        edit.members.push_back({ level, request.members[k] });
    }
    return edit;
}

} // namespace corvelle::cli
