// SPDX-License-Identifier: GPL-3.0-or-later

// preview ROM CLASS INDEX [--party SPECIES:LEVEL,...] -o DIR: the start of a
// trainer's battle as the game's own code plays it, a PNG per screen it
// stops on and a line per screen with its text.
#include "commandsupport.h"

#include "application.h"
#include "check/battleplan.h"
#include "cli.h"
#include "game/species.h"
#include "messages/errors.h"
#include "render/pictureimage.h"
#include "render/screenimage.h"

#include <QDir>

#include <ostream>

namespace corvelle::cli {

namespace {

// "Pikachu:12, Onix:14" gives two members. Each comma-separated part is trimmed, then split at
// colons and must have exactly two pieces: a known species not at position 0 and a whole level
// from minLevel to maxLevel. A bad member is quoted whole in the usage error.
std::vector<check::PlayerMember> partyOf(const CommandLine &line)
{
    std::vector<check::PlayerMember> party;
    for (const QString &member : line.value("party")->split(QLatin1Char(','))) {
        const QStringList parts = member.trimmed().split(QLatin1Char(':'));
        bool isNumber = false;
        const int level = parts.size() == 2 ? parts[1].toInt(&isNumber) : 0;
        const std::optional<int> position
            = parts.size() == 2 ? species::positionOfName(parts[0].trimmed().toStdString()) : std::nullopt;
        if (!position || *position == 0 || !isNumber || level < minLevel || level > maxLevel)
            throw line.usage(messages::badPlayerMember(member.toStdString()));
        party.push_back({ species::idOf(*position), level });
    }
    // The size is checked only after every member has parsed, so a malformed member is reported
    // before a party of seven.
    if (party.size() > 6)
        throw line.usage(messages::battlePartyTooLarge());
    return party;
}

} // namespace

int runPreview(const CommandLine &line, std::ostream &out, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    // The class name is operand 1 and the index operand 2; requireParty resolves the pair to a
    // trainer's key.
    const std::int32_t index = indexOperand(line, 2);
    const TrainerKey key = document->requireParty(line.operands.at(1).toStdString(), index);
    const std::vector<check::PlayerMember> party
        = line.has("party") ? partyOf(line) : check::defaultParty(*document, key);
    const check::BattlePlan plan = check::planBattle(*document, key, party);
    const QString dir = *line.value("o");
    // mkpath also creates missing parent folders. A folder that cannot be made stops the run
    // before any battle is played.
    if (!QDir().mkpath(dir))
        throw EFCreateError(dir.toStdString());
    check::BattleRunner runner(plan.image);
    const auto screens = runner.preview(plan.setup);
    needDrawing();
    for (std::size_t k = 0; k < screens->size(); ++k) {
        const check::BattleScreen &screen = (*screens)[k];
        // Screens are numbered from 1 with at least two digits, so the third is "03.png" and names
        // sort in order up to 99.
        const QString name = QStringLiteral("%1.png").arg(k + 1, 2, 10, QLatin1Char('0'));
        savePng(
            screenImage(screen.pixels, check::screenWidth, check::screenHeight), QDir(dir).filePath(name));
        // Each line pairs the file name just written with the text shown on that screen.
        out << messages::previewLine(name.toStdString(), screen.text) << '\n';
    }
    return exitOk;
}

} // namespace corvelle::cli
