// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/hintrules.h"
#include "document/document.h"

#include <QObject>

#include <map>
#include <vector>

// The hints of every trainer of a document, kept current as it changes:
// the rows of the trainers a change touches are made anew, and the rules
// run again over all of them when the hints are next asked for (the rules
// compare trainers with each other, the rows are what costs).
namespace corvelle {

// The scene of a document as it is now: its tables and every trainer's row.
HintScene hintSceneOf(const Document &document);

class HintBook : public QObject {
    Q_OBJECT
public:
    // The document's own, made when first asked for; it goes with the
    // document. A cache of what the document says: asking for it changes
    // nothing of the document.
    static HintBook &of(const Document &document);

    const std::vector<Hint> &hints(); // in the game's table order
    // The hints of one trainer; none for a trainer without any.
    const std::vector<Hint> &hintsOf(TrainerKey key);
    const HintScene &scene() const { return scene_; }

signals:
    // Some hints may be others now.
    void hintsChanged();

private:
    explicit HintBook(const Document &document);
    void trainersChanged(const std::vector<TrainerKey> &keys);
    void refresh();

    const Document &document_;
    HintScene scene_;
    std::vector<Hint> hints_;
    std::map<TrainerKey, std::vector<Hint>> byTrainer_;
    bool stale_ = true;
};

} // namespace corvelle
