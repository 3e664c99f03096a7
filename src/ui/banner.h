// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPixmap>

namespace corvelle::ui {

// The banner at the top of the main window, from the program's resources;
// a null pixmap where its bytes are not a picture.
QPixmap bannerPixmap();

} // namespace corvelle::ui
