// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"
#include "game/specialmoves.h"
#include "game/trainerclass.h"
#include "party/party.h"

#include <QObject>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

// The history of a document's changes, as Qt's QUndoStack keeps one: steps
// done, steps undone that can be redone, and the step at which the file was
// last saved (the clean state). A step is what it did to each trainer it
// touched: the party before and after, whole, so that undoing it gives back
// exactly what was there, whatever was saved in between; the same for the
// special moves, where it changed them.
namespace corvelle {

struct TrainerChange {
    TrainerKey key;
    PartyEdit before;
    PartyEdit after;
};

// The special moves before and after a step, whole; `key` is the trainer
// the step was made on.
struct SpecialMovesChange {
    TrainerKey key;
    SpecialMoves before;
    SpecialMoves after;
};

// A trainer class as a whole before and after a step.
struct ClassChange {
    int classId = 0; // 1 to 47
    ClassProperties before;
    ClassProperties after;
};

struct UndoStep {
    std::string text; // "Level of Lass 02 to 42"
    std::vector<TrainerChange> changes;
    // Steps with the same id in a row are one step, as typing in a field is
    // one change; empty for a step that stands alone.
    std::string mergeId;
    std::optional<SpecialMovesChange> special;
    std::vector<ClassChange> classes;
};

class UndoStack : public QObject {
    Q_OBJECT
public:
    // Adds a step already done, dropping every step undone before it. A step
    // that continues the one on top (the same mergeId, nothing saved or
    // undone in between) joins it; where that leaves nothing changed, the
    // joined step goes.
    void push(UndoStep step);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    // The texts of the steps Undo and Redo would take; empty where none.
    std::string undoText() const;
    std::string redoText() const;
    // Moves back or forward one step and yields it, for the document to apply.
    const UndoStep &undo();
    const UndoStep &redo();

    // The current step is the one saved.
    void setClean();
    bool isClean() const { return clean_ == index_; }
    std::size_t index() const { return index_; }
    std::size_t count() const { return steps_.size(); }
    void clear();

signals:
    void changed();

private:
    std::vector<UndoStep> steps_;
    std::size_t index_ = 0; // steps before it are done
    std::optional<std::size_t> clean_ = 0; // none once the saved step is dropped
};

} // namespace corvelle
