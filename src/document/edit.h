// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"
#include "game/specialmoves.h"
#include "game/trainerclass.h"
#include "party/party.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The steps of a document's history, as Qt's QUndoCommand and Tiled's
// commands make them: each kind of change is a class of its own, in a file
// of its own, holding what it needs to be done and undone; the document
// makes them, runs them and records them. A new kind of change to what the
// document already holds is a new class over EditTarget; one to something
// it does not hold yet adds that to EditTarget as well.
namespace corvelle {

// What steps change: the document's content now, unsaved changes included.
// Each setter takes the new value whole, and says which trainers it
// touched; a value the same as the one saved leaves no unsaved change.
class EditTarget {
public:
    using Parties = std::vector<std::pair<TrainerKey, PartyEdit>>;
    virtual std::vector<TrainerKey> setPartiesNow(const Parties &parties) = 0;
    virtual std::vector<TrainerKey> setSpecialMovesNow(const SpecialMoves &moves) = 0;
    // Trainer classes as a whole, by class id; the trainers of those classes.
    using Classes = std::vector<std::pair<int, ClassProperties>>;
    virtual std::vector<TrainerKey> setClassesNow(const Classes &classes) = 0;

protected:
    ~EditTarget() = default;
};

// One step: what it did, kept whole (what was there before and after), so
// that undoing it gives back exactly what was there, whatever was saved in
// between.
class Edit {
public:
    explicit Edit(std::string text)
        : text_(std::move(text))
    {
    }
    virtual ~Edit() = default;

    const std::string &text() const { return text_; } // "Level of Lass 02 to 42"
    // Puts what was there after the step (forward) or before it; the
    // trainers that touched, the one the step was made on first.
    virtual std::vector<TrainerKey> apply(EditTarget &target, bool forward) const = 0;
    // After is before: a step that would change nothing is never kept.
    virtual bool changesNothing() const = 0;
    // Takes in the step made next, as typing in a field is one change: true
    // where `next` is of the same kind with an equal merge key (each kind
    // types its own), and this step now goes from its before to next's
    // after, with next's text. None joins by default.
    virtual bool join(const Edit &next);

protected:
    void setText(std::string text) { text_ = std::move(text); }

private:
    std::string text_;
};

// Steps of several kinds made as one (apply, a pasted party with its
// special moves): done in order, undone in the reverse order.
class EditGroup : public Edit {
public:
    EditGroup(std::string text, std::vector<std::unique_ptr<Edit>> steps);

    std::vector<TrainerKey> apply(EditTarget &target, bool forward) const override;
    bool changesNothing() const override;

private:
    std::vector<std::unique_ptr<Edit>> steps_;
};

// The steps that change something, as one: none, the one, or a group.
std::unique_ptr<Edit> oneStep(std::string text, std::vector<std::unique_ptr<Edit>> steps);

} // namespace corvelle
