// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/trainercard.h"

#include "game/species.h"

namespace corvelle {

namespace {

// The length is passed explicitly, so the view needs no terminating null.
QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

PartyCard partyCardOf(const Document &document, TrainerKey key, Palette palette)
{
    // Looks up the document's current trainer for the key and builds its card through the overload
    // below.
    return partyCardOf(document, document.trainer(key), palette);
}

PartyCard partyCardOf(const Document &document, const Trainer &trainer, Palette palette)
{
    PartyCard card;
    card.palette = palette;
    const TrainerKey key = trainer.key;
    // A row outside the document's classes gives a card with only its palette set: no pictures,
    // names or members.
    if (key.row < 0 || key.row >= document.classCount())
        return card;
    card.trainerPicture = document.trainerPicture(key).picture;
    card.trainerName = fromUtf8(document.trainerName(key));
    // A trainer with no location gets an empty string.
    card.location = fromUtf8(document.location(key).value_or(std::string_view()));
    card.prize = document.prize(trainer);
    card.ai = fromUtf8(document.aiSummaryOf(key.row));
    const BuiltParty built = document.builtPartyOf(trainer);
    // Members follow trainer.view's order. Moves come from the built party at the same index k. A
    // member past the end of built.members, or one whose moves the build leaves unknown, keeps
    // moves as nullopt.
    for (std::size_t k = 0; k < trainer.view.members.size(); ++k) {
        const PartyMember &member = trainer.view.members[k];
        CardMember shown { document.speciesPicture(member.id).picture, fromUtf8(species::labelOf(member.id)),
            member.level, std::nullopt };
        if (k < built.members.size() && built.members[k].moves) {
            shown.moves.emplace();
            // All four slots are filled. A slot is marked special when its move's special text is
            // non-empty.
            for (std::size_t slot = 0; slot < 4; ++slot) {
                const MoveSlot &move = (*built.members[k].moves)[slot];
                (*shown.moves)[slot]
                    = { fromUtf8(document.moveNames().labelOf(move.move)), !move.special.empty() };
            }
        }
        card.members.push_back(std::move(shown));
    }
    return card;
}

} // namespace corvelle
