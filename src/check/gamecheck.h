// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "check/gamechecker.h"
#include "check/partycompare.h"
#include "document/document.h"
#include "document/trainerkey.h"
#include "rom/romimage.h"

#include <cstddef>
#include <memory>
#include <optional>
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

// Which ROM the game runs: the one shown, unsaved changes included, or,
// where Save would refuse them, the one saved, and whose changes it lacks.
struct CheckedRom {
    bool unsavedIncluded = false;
    std::vector<std::string> unsavedNotChecked; // "Lass 02"
};

struct CheckPlan {
    RomImage image;
    CheckedRom checked;
    std::vector<PlannedTrainer> trainers;
    std::shared_ptr<const MoveNames> moveNames; // the ROM's, for the sentences
    std::optional<std::string> refusal; // why the check cannot run on this ROM
};

// The ROM as shown, built in memory with the unsaved changes (where Save
// would refuse them: as last read or saved), and what the editor says of
// every trainer of a class that is the game's own in that ROM: the
// species, levels, moves and stats the document builds. A ROM cut short
// is refused. Writes nothing.
CheckPlan planCheck(const Document &document);

struct TrainerVerdict {
    TrainerKey key;
    std::string trainer; // "Lass 02"
    CallOutcome outcome = CallOutcome::Built;
    std::vector<PartyDifference> differences; // none where the game agrees
    NotCompared notCompared; // where none differ: what was left out

    // On all it was compared on, and that was everything.
    bool agrees() const { return differences.empty() && !notCompared.any(); }
    bool inPart() const { return differences.empty() && notCompared.any(); }
};

struct CheckReport {
    std::vector<TrainerVerdict> trainers; // in the plan's order, up to a cancel
    std::size_t total = 0; // trainers planned
    bool cancelled = false;
    CheckedRom checked;

    std::size_t agreeing() const;
    std::size_t differing() const;
    std::size_t inPart() const; // agreeing on species and levels, not compared on all
    // The summary line: "391 of 391 trainers built by the game as Corvelle
    // reads them." when all were compared on everything and agree.
    std::string summary() const;
};

// Boots the game and calls it for each trainer. Throws EGameCheckRefused
// where the ROM's code is not the release's or the plan says why not,
// EGameCheckUnavailable where mGBA's library cannot be loaded.
CheckReport runCheck(const CheckPlan &plan, const RunControl &control = {});

} // namespace corvelle::check
