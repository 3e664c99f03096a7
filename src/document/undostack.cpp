// SPDX-License-Identifier: GPL-3.0-or-later

#include "document/undostack.h"

#include <algorithm>

namespace corvelle {

void UndoStack::push(UndoStep step)
{
    if (clean_ && *clean_ > index_)
        clean_.reset();
    steps_.resize(index_);
    const bool joins = !steps_.empty() && !step.mergeId.empty() && steps_.back().mergeId == step.mergeId
        && clean_ != index_;
    if (!joins) {
        steps_.push_back(std::move(step));
        ++index_;
        emit changed();
        return;
    }
    UndoStep &top = steps_.back();
    top.text = std::move(step.text);
    for (TrainerChange &change : step.changes) {
        auto same = std::find_if(top.changes.begin(), top.changes.end(),
            [&](const TrainerChange &joined) { return joined.key == change.key; });
        if (same == top.changes.end())
            top.changes.push_back(std::move(change));
        else
            same->after = std::move(change.after);
    }
    if (step.special)
        top.special = top.special ? SpecialMovesChange { top.special->key, std::move(top.special->before),
            std::move(step.special->after) }
                                  : std::move(step.special);
    for (ClassChange &change : step.classes) {
        auto same = std::find_if(top.classes.begin(), top.classes.end(),
            [&](const ClassChange &joined) { return joined.classId == change.classId; });
        if (same == top.classes.end())
            top.classes.push_back(std::move(change));
        else
            same->after = std::move(change.after);
    }
    if (std::all_of(top.changes.begin(), top.changes.end(),
            [](const TrainerChange &change) { return change.before == change.after; })
        && (!top.special || top.special->before == top.special->after)
        && std::all_of(top.classes.begin(), top.classes.end(),
            [](const ClassChange &change) { return change.before == change.after; })) {
        steps_.pop_back();
        --index_;
    }
    emit changed();
}

std::string UndoStack::undoText() const
{
    return canUndo() ? steps_[index_ - 1].text : std::string();
}

std::string UndoStack::redoText() const
{
    return canRedo() ? steps_[index_].text : std::string();
}

const UndoStep &UndoStack::undo()
{
    const UndoStep &step = steps_.at(--index_);
    emit changed();
    return step;
}

const UndoStep &UndoStack::redo()
{
    const UndoStep &step = steps_.at(index_++);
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
