// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"
#include "statuspanels.h"

#include <QString>

#include <array>

namespace corvelle {
class Document;
}

namespace corvelle::ui {

// What a menu action offers now.
struct ActionState {
    bool enabled = false;
    QString text; // where it says something of the document; else empty, its own text kept
    QString toolTip;
    bool checked = false; // of a checkable one

    bool operator==(const ActionState &) const = default;
};

struct PanelState {
    QString text;
    QString toolTip;

    bool operator==(const PanelState &) const = default;
};

// Everything the main window shows of the open document and the trainer
// chosen, worked out in one place from them: the title, the status panels,
// what the menus offer. The window sets its widgets from this and decides
// none of it itself, so a test can check it without a window.
struct MainWindowState {
    // noRom: what the ROM's panel says while none is open ("No ROM
    // Loaded", or why the last open left none).
    static MainWindowState of(const Document *document, TrainerKey shown, const QString &noRom);

    QString title; // with Qt's "[*]" for the modified mark
    bool modified = false;
    // 0 the notice or the party's offset, 1 the ROM, 2 the room left.
    std::array<PanelState, StatusPanels::count> panels;
    bool editing = false; // the class and index lists take input
    bool partyShown = false; // a party is found for the trainer chosen: its group takes input
    QString indexToolTip; // where the player meets the trainer
    QString roomLeft; // the Party menu's line on the room left

    ActionState save, saveAs, exportPatch, exportCard, trainers, checkGame;
    ActionState undo, redo, copyParty, pasteParty;
    ActionState add, remove, eachLevel;
    ActionState trainerClass; // the class of the trainer chosen, where its tables are found

    bool operator==(const MainWindowState &) const = default;
};

} // namespace corvelle::ui
