// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "commandline.h"
#include "document/document.h"
#include "render/pictureimage.h"

#include <iosfwd>

// The commands that write pictures: a trainer's party card, and the
// Pokémon and trainer pictures of a ROM, as the window shows them.
namespace corvelle::cli {

// Parses "greys" or "green"; throws UsageError.
Palette parsePalette(const QString &text);

// card ROM CLASS INDEX -o FILE.png [--palette P]: the card of that trainer
// of the document's classes, as File › Export Party Card writes it.
int cardCommand(const Document &document, const CommandLine &line);

// picture ROM (SPECIES | --trainer CLASS) -o FILE.png, picture ROM --all
// -o DIR: 56×56 frames in four greys. With --all, each picture that cannot
// be decoded is named on err, the others are written, and the exit code
// says whether any failed.
int pictureCommand(const CommandLine &line, std::ostream &err);

} // namespace corvelle::cli
