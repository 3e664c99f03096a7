// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>
#include <QString>

// What the windows say about the program and its makers.
namespace corvelle::ui {

QString applicationTitle(); // "Corvelle"
QString noticeText(); // one line naming the makers
QString homepage(); // a build setting

// "Calibri" at 13 pixels; fontconfig serves Carlito where Calibri is missing.
QFont calibri13();

} // namespace corvelle::ui
