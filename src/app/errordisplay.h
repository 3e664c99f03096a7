// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <exception>
#include <functional>

// The one place where an error that escaped a handler reaches the user.
namespace corvelle::app {

// The message with a final "." (unless empty or already there), a blank
// line and the two lines about OK and Cancel.
QString errorDialogText(const QString &message);

// Shows the error dialog, modal over the program's windows, and returns
// when the user chose "&OK". EAbort shows nothing. Any other answer ends
// the program at once with exit code 0.
void showUnhandledError(std::exception_ptr error);

// What "Cancel" does; tests put a recorder here. Returns the old action.
using EndProgram = std::function<void()>;
EndProgram setEndProgram(EndProgram action);

// The real ending: no further event, no destructor, exit code 0.
[[noreturn]] void endProgramNow();

} // namespace corvelle::app
