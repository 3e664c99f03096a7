// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "offsets/classentries.h"
#include "offsets/classtable.h"
#include "offsets/offsetsplaces.h"
#include "party/party.h"
#include "rom/romfile.h"
#include "rom/romimage.h"

#include <QString>
#include <optional>
#include <string>

namespace corvelle::ui {

// What the main window's handlers share for the whole run.
struct EditorState {
    std::optional<corvelle::RomImage> romimage;
    QString rompath;
    corvelle::RomFile romfile; // the file at rompath: its bytes as opened, its contents as last saved
    std::string gamename;
    corvelle::OffsetsPlaces offsetsplaces
        = corvelle::offsetsPlaces(corvelle::redBlueRelease); // where offsets.ini is looked up
    corvelle::ClassTable classes;
    corvelle::TableCheck trainertable; // the ROM's trainer table, checked, or why not
    corvelle::ClassEntries classentries; // each class's table entry; whether sizes can change
    corvelle::Party party;
    corvelle::PartyView view; // what was read of the party shown
};

} // namespace corvelle::ui
