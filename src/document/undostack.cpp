// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/undostack.h"

namespace corvelle {

void UndoStack::push(std::unique_ptr<Edit> step)
{
    // A saved step above index_ is about to be cut off by the resize, so the saved state can never
    // come back; clean_ becomes none and isClean stays false until the next setClean.
    if (clean_ && *clean_ > index_)
        clean_.reset();
    steps_.resize(index_);
    // join is asked only where a top step exists and is not the saved one, so a step pushed onto
    // an empty stack or right after saving always stands alone; when join accepts, the new step
    // becomes part of the top one.
    if (steps_.empty() || clean_ == index_ || !steps_.back()->join(*step)) {
        steps_.push_back(std::move(step));
        ++index_;
    } else if (steps_.back()->changesNothing()) {
        steps_.pop_back();
        --index_;
    }
    emit changed();
}

std::string UndoStack::undoText() const
{
    return canUndo() ? steps_[index_ - 1]->text() : std::string();
}

std::string UndoStack::redoText() const
{
    return canRedo() ? steps_[index_]->text() : std::string();
}

// Callers check canUndo first; the step returned stays owned by the stack, and a later push drops
// it along with every other undone step.
const Edit &UndoStack::undo()
{
    const Edit &step = *steps_.at(--index_);
    emit changed();
    return step;
}

const Edit &UndoStack::redo()
{
    const Edit &step = *steps_.at(index_++);
    emit changed();
    return step;
}

void UndoStack::setClean()
{
    clean_ = index_;
    emit changed();
}

void UndoStack::clear()
{
    steps_.clear();
    index_ = 0;
    clean_ = 0;
    emit changed();
}

} // namespace corvelle
