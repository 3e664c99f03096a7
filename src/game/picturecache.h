// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/picture.h"
#include "game/picturefacts.h"
#include "rom/romimage.h"

#include <cstdint>
#include <map>
#include <utility>

// The pictures of one ROM image, each decoded the first time it is asked
// for and kept: a party shows the same few again and again, and a species
// list's popup paints only the rows it shows. Nothing is decoded before it
// is asked for, so opening a ROM costs nothing more.
namespace corvelle {

class PictureCache {
public:
    // Both must outlive the cache; the image's bytes must not change while
    // it keeps pictures of them (clear() after they do).
    PictureCache(const RomImage &image, const PictureFacts &facts);

    // As speciesPicture and trainerPicture read them, broken ones included.
    const PictureRead &species(std::uint8_t id);
    const PictureRead &trainer(int classId, std::int32_t trainerIndex);

    void clear();
    // How many pictures have been decoded since the last clear().
    std::size_t decoded() const { return species_.size() + trainers_.size(); }

private:
    const RomImage &image_;
    const PictureFacts &facts_;
    std::map<std::uint8_t, PictureRead> species_;
    // By class, and whether the game's code shows another picture in place
    // of the class's own for that trainer: every other trainer of the class
    // shares the picture.
    std::map<std::pair<int, bool>, PictureRead> trainers_;
};

} // namespace corvelle
