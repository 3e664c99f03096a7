// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <exception>
#include <string>

class QWidget;

namespace corvelle::ui {

class Desktop;

// A failure the user can fix: a warning where they acted, saying what went
// wrong and what is safe (`safety`, "Nothing was written"), then the
// handler ends with the silent abort.
[[noreturn]] void refuse(
    Desktop &desktop, QWidget *where, const std::exception &error, const std::string &safety);
// A warning already worded, then the handler ends.
[[noreturn]] void refuse(Desktop &desktop, QWidget *where, const std::string &text);
// The same warning, where the handler goes on.
void warn(Desktop &desktop, QWidget *where, const std::string &text);

} // namespace corvelle::ui
