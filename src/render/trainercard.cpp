// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/trainercard.h"

#include "game/species.h"

namespace corvelle {

namespace {

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

PartyCard partyCardOf(const Document &document, TrainerKey key, Palette palette)
{
    return partyCardOf(document, document.trainer(key), palette);
}

PartyCard partyCardOf(const Document &document, const Trainer &trainer, Palette palette)
{
    PartyCard card;
    card.palette = palette;
    const TrainerKey key = trainer.key;
    if (key.row < 0 || key.row >= document.classCount())
        return card;
    card.trainerPicture = document.trainerPicture(key).picture;
    card.trainerName = fromUtf8(document.trainerName(key));
    card.location = fromUtf8(document.location(key).value_or(std::string_view()));
    card.prize = document.prize(trainer);
    for (const PartyMember &member : trainer.view.members)
        card.members.push_back({ document.speciesPicture(member.id).picture,
            fromUtf8(species::labelOf(member.id)), member.level });
    return card;
}

} // namespace corvelle
