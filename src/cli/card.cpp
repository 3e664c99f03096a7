// SPDX-License-Identifier: GPL-3.0-or-later

// card ROM CLASS INDEX -o FILE.png [--palette P]: the card of that trainer,
// as File › Export Party Card writes it.
#include "commandsupport.h"

#include "application.h"
#include "cli.h"
#include "render/pictureimage.h"
#include "render/trainercard.h"

namespace corvelle::cli {

namespace {

Palette paletteOf(const CommandLine &line)
{
    const QString text = line.value("palette").value_or(QStringLiteral("greys"));
    if (text == QLatin1String("greys"))
        return Palette::Greys;
    if (text == QLatin1String("green"))
        return Palette::Green;
    throw line.usage("--palette must be greys or green");
}

} // namespace

int runCard(const CommandLine &line, std::ostream &, std::ostream &)
{
    const std::unique_ptr<Document> document = openRom(line);
    const Palette palette = paletteOf(line);
    const std::int32_t index = indexOperand(line, 2);
    const TrainerKey key = document->requireParty(line.operands.at(1).toStdString(), index);
    needDrawing();
    savePng(drawPartyCard(partyCardOf(*document, key, palette)), *line.value("o"));
    return exitOk;
}

} // namespace corvelle::cli
