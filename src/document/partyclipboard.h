// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/document.h"

#include <QByteArray>

#include <optional>
#include <string>

// A party copied from one trainer and pasted on another, in this ROM or one
// opened later: as text in the JSON form that export writes, so that it
// reads as that in a text editor, and such text pastes back.
namespace corvelle {

// The trainer's party now, unsaved changes included: one line of JSON.
QByteArray copiedParty(const Document &document, TrainerKey key);

// Makes the target's party the one the text holds (its kind, levels and
// species, and its special moves where the text has them; the class, index
// and location it names are not the target's and do not count), as one
// step of the history. Throws ERefusedEdit with what stops it: text that
// holds no party, a party the target cannot take (a size where sizes are
// fixed, a level or species a save would refuse), a target without a
// writable party. Nothing changes then. Special moves the game's tables
// cannot give the target stay behind: the sentence that says so and why.
std::optional<std::string> pasteParty(Document &document, TrainerKey target, const QByteArray &text);

} // namespace corvelle
