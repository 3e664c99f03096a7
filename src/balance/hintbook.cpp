// SPDX-License-Identifier: GPL-3.0-or-later

#include "balance/hintbook.h"

#include <algorithm>

namespace corvelle {

// prepare() runs last because it works on the rows and tables filled in just before it.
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

HintBook &HintBook::of(const Document &document)
{
    // Only a direct child counts, so each document has at most one book, and later calls return
    // that one.
    if (auto *book = document.findChild<HintBook *>(QString(), Qt::FindDirectChildrenOnly))
        return *book;
    // With the document as its QObject parent, the book is deleted along with the document.
    return *new HintBook(document);
}

HintBook::HintBook(const Document &document)
    // A child only to go with the document; the document is never changed.
    : QObject(const_cast<Document *>(&document))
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
        // The binary search requires the rows to stay sorted by key.
        const auto at = std::lower_bound(scene_.rows.begin(), scene_.rows.end(), key,
            [](const TrainerRow &row, TrainerKey k) { return row.key < k; });
        const Trainer trainer = document_.trainer(key);
        // The first key that is missing or no longer found makes all the rows anew and ends the
        // loop.
        if (at == scene_.rows.end() || at->key != key || !trainer.found) {
            // A trainer the rows did not hold, or lost: all anew.
            scene_.rows = trainerRows(document_);
            break;
        }
        *at = trainerRowOf(document_, trainer);
    }
    // Only the rows are rebuilt here; the rules themselves run later, in refresh, the next time
    // hints are asked for.
    scene_.prepare();
    stale_ = true;
    emit hintsChanged();
}

void HintBook::refresh()
{
    if (!stale_)
        return;
    // Runs all the rules over the whole scene, then groups the hints by trainer, keeping their
    // order.
    hints_ = allHints(scene_);
    byTrainer_.clear();
    for (const Hint &hint : hints_)
        byTrainer_[hint.key].push_back(hint);
    stale_ = false;
}

const std::vector<Hint> &HintBook::hints()
{
    refresh();
    return hints_;
}

const std::vector<Hint> &HintBook::hintsOf(TrainerKey key)
{
    // A shared empty list for trainers without hints. Returned references stay valid until the
    // next refresh rebuilds the hints.
    static const std::vector<Hint> none;
    refresh();
    const auto found = byTrainer_.find(key);
    return found == byTrainer_.end() ? none : found->second;
}

} // namespace corvelle
