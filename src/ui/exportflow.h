// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "document/trainerkey.h"

class QWidget;

namespace corvelle {
class Document;
}

namespace corvelle::ui {

class Desktop;

// File › Export Patch: asks for the patch's file, writes the ROM as shown
// (unsaved changes included) against this ROM's backup or the file as it
// was opened, and says which; a refusal or failure is a warning.
void exportPatchFlow(QWidget *window, Desktop &desktop, const Document &document);
// File › Export Party Card: the trainer's card as a PNG, in the palette of
// the filter the user chose.
void exportCardFlow(QWidget *window, Desktop &desktop, const Document &document, TrainerKey key);

} // namespace corvelle::ui
