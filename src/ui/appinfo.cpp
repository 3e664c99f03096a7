// SPDX-License-Identifier: GPL-3.0-or-later

#include "appinfo.h"

#include "offsets/classtable.h"

namespace corvelle::ui {

// The window title; the same text wherever the program names itself.
QString applicationTitle()
{
    return QStringLiteral("Corvelle");
}

QString noticeText()
{
    return QStringLiteral("\u00A9 2026 Veyrholt Tools");
}

QString homepage()
{
    // Converted with fromStdString, which reads the build setting's bytes as UTF-8.
    return QString::fromStdString(corvelle::homepage());
}

QFont calibri13()
{
    QFont font(QStringLiteral("Calibri"));
    // A pixel size rather than a point size, so the text is 13 pixels high at any screen
    // resolution.
    font.setPixelSize(13);
    return font;
}

} // namespace corvelle::ui
