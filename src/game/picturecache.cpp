// SPDX-License-Identifier: GPL-3.0-or-later

#include "game/picturecache.h"

namespace corvelle {

PictureCache::PictureCache(const RomImage &image, const PictureFacts &facts)
    : image_(image)
    , facts_(facts)
{
}

const PictureRead &PictureCache::species(std::uint8_t id)
{
    // Broken reads are stored too, so a bad pointer is decoded once and not again on every paint.
    auto found = species_.find(id);
    if (found == species_.end())
        found = species_.emplace(id, speciesPicture(image_, facts_, id)).first;
    // The reference stays valid across later inserts, because std::map nodes do not move; clear()
    // ends it.
    return found->second;
}

const PictureRead &PictureCache::trainer(int classId, std::int32_t trainerIndex)
{
    // Keyed by class and swap, not by trainer, so every unswapped trainer of a class shares one
    // entry.
    const std::pair<int, bool> key { classId, swapsPicture(facts_, classId, trainerIndex) };
    auto found = trainers_.find(key);
    if (found == trainers_.end())
        found = trainers_.emplace(key, trainerPicture(image_, facts_, classId, trainerIndex)).first;
    return found->second;
}

void PictureCache::clear()
{
    species_.clear();
    trainers_.clear();
}

} // namespace corvelle
