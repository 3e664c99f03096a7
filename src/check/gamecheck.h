// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamechecker.h"
#include "check/partycompare.h"
#include "document/document.h"
#include "document/trainerkey.h"
#include "rom/romimage.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

// A whole ROM's check with the game: every trainer of the game's classes,
// what the editor says of its party beside what the game's own code built.
// Planned from the document on its own thread, then run anywhere: the plan
// holds copies, never the document.
namespace corvelle::check {

struct PlannedTrainer {
    TrainerKey key;
    TrainerCall call;
    EditorParty editor;
};

struct CheckPlan {
    RomImage image; // as last read or saved
    std::vector<PlannedTrainer> trainers;
    std::shared_ptr<const MoveNames> moveNames; // the ROM's, for the sentences
};

// The ROM as last read or saved, and what the editor says of every trainer
// of a class that is the game's own, unsaved changes aside: the species,
// levels, moves and stats the document builds. Reads no byte of the image.
CheckPlan planCheck(const Document &document);

struct TrainerVerdict {
    TrainerKey key;
    std::string trainer; // "Lass 02"
    CallOutcome outcome = CallOutcome::Built;
    std::vector<PartyDifference> differences; // none where the game agrees
};

struct CheckReport {
    std::vector<TrainerVerdict> trainers; // in the plan's order, up to a cancel
    std::size_t total = 0; // trainers planned
    bool cancelled = false;

    std::size_t differing() const;
    // The summary line: "391 of 391 trainers built by the game as Corvelle
    // reads them."
    std::string summary() const;
};

// Boots the game and calls it for each trainer. Throws EGameCheckRefused
// where the ROM's code is not the release's, EGameCheckUnavailable where
// mGBA's library cannot be loaded.
CheckReport runCheck(const CheckPlan &plan, const RunControl &control = {});

} // namespace corvelle::check
