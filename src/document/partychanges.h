// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/edit.h"

#include <optional>

namespace corvelle {

// The parties of some trainers changed: each one's party before and after,
// whole.
class PartyChanges : public Edit {
public:
    struct Change {
        TrainerKey key;
        PartyEdit before;
        PartyEdit after;
    };
    // Steps of one field typed into in a row join: the trainer's shared
    // level, or one member's level.
    struct TypedLevel {
        TrainerKey trainer;
        int member = -1; // from 0; -1: the shared level

        bool operator==(const TypedLevel &other) const
        {
            return trainer == other.trainer && member == other.member;
        }
    };

    // The changes that change a party; none joins where no key is given.
    PartyChanges(
        std::string text, std::vector<Change> changes, std::optional<TypedLevel> typed = std::nullopt);

    std::vector<TrainerKey> apply(EditTarget &target, bool forward) const override;
    bool changesNothing() const override;
    bool join(const Edit &next) override;

private:
    std::vector<Change> changes_;
    std::optional<TypedLevel> typed_;
};

} // namespace corvelle
