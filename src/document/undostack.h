// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/edit.h"

#include <QObject>

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// The history of a document's changes, as Qt's QUndoStack keeps one: steps
// done, steps undone that can be redone, and the step at which the file was
// last saved (the clean state). Each step is an Edit, which keeps what it
// needs to be undone.
namespace corvelle {

class UndoStack : public QObject {
    Q_OBJECT
public:
    // Adds a step already done, dropping every step undone before it. A step
    // that the one on top joins (nothing saved or undone in between) becomes
    // part of it; where that leaves nothing changed, the joined step goes.
    void push(std::unique_ptr<Edit> step);

    bool canUndo() const { return index_ > 0; }
    bool canRedo() const { return index_ < steps_.size(); }
    // The texts of the steps Undo and Redo would take; empty where none.
    std::string undoText() const;
    std::string redoText() const;
    // Moves back or forward one step and yields it, for the document to apply.
    const Edit &undo();
    const Edit &redo();

    // The current step is the one saved.
    void setClean();
    bool isClean() const { return clean_ == index_; }
    std::size_t index() const { return index_; }
    std::size_t count() const { return steps_.size(); }
    void clear();

signals:
    void changed();

private:
    std::vector<std::unique_ptr<Edit>> steps_;
    std::size_t index_ = 0; // steps before it are done
    std::optional<std::size_t> clean_ = 0; // none once the saved step is dropped
};

} // namespace corvelle
