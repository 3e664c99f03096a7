// SPDX-License-Identifier: GPL-3.0-or-later

#include "overview/trainerrow.h"

#include "game/memberwords.h"
#include "game/species.h"
#include "messages/messages.h"

#include <algorithm>

namespace corvelle {

TrainerRow trainerRowOf(const Document &document, const Trainer &trainer, bool saved)
{
    TrainerRow row;
    row.key = trainer.key;
    row.className = document.className(trainer.key.row);
    row.shownClass = document.classListName(trainer.key.row);
    row.prize = document.prize(trainer);
    row.ai = document.aiSummaryOf(trainer.key.row);
    if (const auto location = document.location(trainer.key))
        row.location = std::string(*location);
    row.stage = document.stage(trainer.key);
    row.changed = trainer.changed;
    Party party = trainer.party;
    // For the saved state the view is built again by viewParty from the document's image.
    // Otherwise the trainer's current view is used, and every later field follows whichever view
    // was chosen.
    const PartyView view = saved ? viewParty(document.image(), party) : trainer.view;
    row.kind = view.kind;
    row.members = view.members;
    // The levels come from the members when there are any, else from a shared level. With neither
    // they stay 0, which levelsText shows as "-" and curvePlot leaves out.
    if (!row.members.empty()) {
        const auto [low, high] = std::minmax_element(row.members.begin(), row.members.end(),
            [](const PartyMember &a, const PartyMember &b) { return a.level < b.level; });
        row.lowest = low->level;
        row.highest = high->level;
    } else if (view.level) {
        row.lowest = row.highest = *view.level;
    }
    if (const std::optional<GameClass> game = document.gameClass(trainer.key.row)) {
        const auto &leaders = game->release->leaders;
        // A battle that holds this class id and index marks the row. If several did, the last
        // would win; with no game class the row keeps -1.
        for (std::size_t k = 0; k < leaders.size(); ++k) {
            if (leaders[k].holds({ game->classId, trainer.key.index }))
                row.leader = static_cast<int>(k);
        }
    }
    // The built party, and so the strongest member and the moves, come from the same view as the
    // levels above.
    Trainer shown = trainer;
    shown.view = view;
    row.built = document.builtPartyOf(shown);
    row.strongest = strongestOf(row.built);
    QStringList names;
    for (const PartyMember &member : row.members)
        names << QString::fromStdString(species::labelOf(member.id));
    MoveSet moves;
    for (const BuiltMember &member : row.built.members) {
        if (member.moves) {
            for (const MoveSlot &slot : *member.moves)
                moves.set(slot.move);
        }
    }
    // Empty slots set bit 0, which is cleared here, so no trainer matches a move through an empty
    // slot.
    moves.reset(0); // an empty slot is no move
    row.search = searchFieldsOf(
        QString::fromStdString(row.className), QString::fromStdString(row.location), names, moves);
    return row;
}

std::vector<TrainerRow> trainerRows(const Document &document, bool saved)
{
    std::vector<TrainerRow> rows;
    // Rows come in class order, then in the order walk visits each class's trainers.
    for (int row = 0; row < document.classCount(); ++row)
        document.walk(
            row, [&](const Trainer &trainer) { rows.push_back(trainerRowOf(document, trainer, saved)); });
    return rows;
}

std::string levelsText(const TrainerRow &row)
{
    // A highest level of 0 means no level is known.
    if (row.highest == 0)
        return "-";
    if (row.lowest == row.highest)
        return std::to_string(row.lowest);
    // Lowest 12 and highest 14 give "12–14".
    return std::to_string(row.lowest) + "\xE2\x80\x93" + std::to_string(row.highest);
}

std::string membersText(const TrainerRow &row)
{
    return membersText(row.members, row.kind);
}

std::string movesText(const TrainerRow &row, const MoveNames &names)
{
    std::string text;
    for (const BuiltMember &member : row.built.members) {
        if (!text.empty())
            text += '\n';
        text += memberLabel(member.species, member.level) + ": ";
        // A member whose moves are unknown says so. One whose known list is empty gets the no-move
        // text instead, so no member's line is left bare.
        if (!member.moves) {
            text += messages::movesUnknown();
            continue;
        }
        const std::string moves = movesLine(*member.moves, names);
        text += moves.empty() ? messages::noMove() : moves;
    }
    return text;
}

} // namespace corvelle
