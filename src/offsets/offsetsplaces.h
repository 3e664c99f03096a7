// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "game/release.h"

#include <QString>
#include <QStringList>

// Where a release's offsets file is looked up, by the name the release
// gives it, in this order: the folder the program was started in, the
// user's configuration folder, and the sample installed with the program.
// The first place that holds a file of that name is used.
namespace corvelle {

struct OffsetsPlaces {
    QString working; // the file's name, relative to the working folder
    QString user; // $XDG_CONFIG_HOME/corvelle/<name>, or the platform's
    QString sample; // the installed sample; empty where there is none
};

// The places of this program for the release's file, as installed or as
// built.
OffsetsPlaces offsetsPlaces(const Release &release);

// The first place holding something of that name other than a folder (a
// file that cannot be read is an error when read, as before); empty when
// there is none.
QString findOffsetsFile(const OffsetsPlaces &places);
// The folders findOffsetsFile looks in, in its order.
QStringList searchedFolders(const OffsetsPlaces &places);

// The file the user should edit: the one found, except that the installed
// sample, which the user may not be able to change, is first copied to the
// user's place (false when that copy fails, and the sample is given). The
// working folder's name when none is found.
QString editableOffsetsFile(const OffsetsPlaces &places, bool *copied = nullptr);

} // namespace corvelle
