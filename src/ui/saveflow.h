// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QWidget;

namespace corvelle {
class Document;
}

namespace corvelle::ui {

class Desktop;

// File › Save and File › Save ROM As, as the window runs them: each asks
// before it writes over another program's change, turns a refusal or a
// failure into a warning that keeps the changes (and ends the handler),
// and tells what was written. `written` runs once the file is written,
// before the report is shown.
void saveFlow(QWidget *window, Desktop &desktop, Document &document, const std::function<void()> &written);
// Asks for the file first, from the ROM's own name, folder and type;
// nothing happens where the user cancels.
void saveAsFlow(QWidget *window, Desktop &desktop, Document &document, const std::function<void()> &written);

} // namespace corvelle::ui
