// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/edit.h"

namespace corvelle {

// The special moves changed: all of them before and after, whole, as the
// game's tables hold them for every trainer at once; `key` is the trainer
// the step was made on, shown when it is undone.
class SpecialMovesChange : public Edit {
public:
    SpecialMovesChange(std::string text, TrainerKey key, SpecialMoves before, SpecialMoves after);

    std::vector<TrainerKey> apply(EditTarget &target, bool forward) const override;
    bool changesNothing() const override { return before_ == after_; }

private:
    TrainerKey key_;
    SpecialMoves before_;
    SpecialMoves after_;
};

} // namespace corvelle
