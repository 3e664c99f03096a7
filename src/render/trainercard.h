// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"
#include "render/partycard.h"

// A trainer's party card as the document has the trainer now, unsaved
// changes included: what File › Export Party Card, `corvelle-cli card` and
// the window's party pictures all show.
namespace corvelle {

// The trainer's picture, name ("Lass 02"), location and prize, and each
// member's picture, name, level and moves as the game builds them (special
// moves marked; unknown where the ROM's tables cannot tell). A picture that cannot be decoded is
// left out (the card shows an empty frame); a trainer without a party has
// no members.
PartyCard partyCardOf(const Document &document, TrainerKey key, Palette palette = Palette::Greys);
// The card of the trainer as given (the document's, or one as it would be).
PartyCard partyCardOf(const Document &document, const Trainer &trainer, Palette palette = Palette::Greys);

} // namespace corvelle
