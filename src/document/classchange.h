// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/edit.h"

#include <optional>

namespace corvelle {

// Trainer classes changed as a whole: each one's properties before and
// after, whole.
class ClassChange : public Edit {
public:
    struct Change {
        int classId = 0; // 1 to 47
        ClassProperties before;
        ClassProperties after;
    };
    // Steps of one field typed into in a row join: a class's prize, or its
    // AI's uses.
    struct TypedField {
        enum class Field { Prize, Ai };
        int classId = 0;
        Field field = Field::Prize;

        bool operator==(const TypedField &) const = default;
    };

    ClassChange(
        std::string text, std::vector<Change> changes, std::optional<TypedField> typed = std::nullopt);

    std::vector<TrainerKey> apply(EditTarget &target, bool forward) const override;
    bool changesNothing() const override;
    bool join(const Edit &next) override;

private:
    std::vector<Change> changes_;
    std::optional<TypedField> typed_;
};

} // namespace corvelle
