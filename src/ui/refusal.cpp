// SPDX-License-Identifier: GPL-3.0-or-later

#include "refusal.h"

#include "desktop.h"
#include "messages/errors.h"
#include "messages/messages.h"

namespace corvelle::ui {

// Turns a failure the user can fix into a warning box at the widget they used. Both refuse forms
// then throw EAbort to end the handler, while warn returns and lets the handler continue.
void refuse(Desktop &desktop, QWidget *where, const std::exception &error, const std::string &safety)
{
    refuse(desktop, where, messages::failure(error, safety));
}

void refuse(Desktop &desktop, QWidget *where, const std::string &text)
{
    warn(desktop, where, text);
    throw EAbort();
}

void warn(Desktop &desktop, QWidget *where, const std::string &text)
{
    desktop.warning(where, QStringLiteral("Warning"), QString::fromStdString(text));
}

} // namespace corvelle::ui
