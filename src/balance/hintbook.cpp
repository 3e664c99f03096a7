// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/hintbook.h"

#include <algorithm>

namespace corvelle {

HintScene hintSceneOf(const Document &document)
{
    HintScene scene;
    const MoveTables &tables = document.moveTables();
    scene.evolutions = EvolutionPaths::of(tables);
    for (std::size_t id = 0; id < scene.moves.size(); ++id)
        scene.moves[id] = tables.moveData(std::uint8_t(id));
    scene.names = document.moveNames();
    scene.rows = trainerRows(document);
    scene.prepare();
    return scene;
}

HintBook &HintBook::of(Document &document)
{
    if (auto *book = document.findChild<HintBook *>(QString(), Qt::FindDirectChildrenOnly))
        return *book;
    return *new HintBook(document);
}

HintBook::HintBook(Document &document)
    : QObject(&document)
    , document_(document)
    , scene_(hintSceneOf(document))
{
    connect(&document, &Document::trainersChanged, this, &HintBook::trainersChanged);
    // The tables are read anew after a save.
    connect(&document, &Document::saved, this, [this] {
        scene_ = hintSceneOf(document_);
        stale_ = true;
        emit hintsChanged();
    });
}

void HintBook::trainersChanged(const std::vector<TrainerKey> &keys)
{
    for (const TrainerKey &key : keys) {
        const auto at = std::lower_bound(scene_.rows.begin(), scene_.rows.end(), key,
            [](const TrainerRow &row, TrainerKey k) { return row.key < k; });
        const Trainer trainer = document_.trainer(key);
        if (at == scene_.rows.end() || at->key != key || !trainer.found) {
            // A trainer the rows did not hold, or lost: all anew.
            scene_.rows = trainerRows(document_);
            break;
        }
        *at = trainerRowOf(document_, trainer);
    }
    scene_.prepare();
    stale_ = true;
    emit hintsChanged();
}

const std::vector<Hint> &HintBook::hints()
{
    if (stale_) {
        hints_ = allHints(scene_);
        stale_ = false;
    }
    return hints_;
}

std::vector<Hint> HintBook::hintsOf(TrainerKey key)
{
    std::vector<Hint> mine;
    for (const Hint &hint : hints()) {
        if (hint.key == key)
            mine.push_back(hint);
    }
    return mine;
}

} // namespace corvelle
