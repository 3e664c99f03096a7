// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick: the least a Qt Widgets program does to show a main window.
// With "--text" it also shows one line of text, which is what it costs to
// bring up the font system at all.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Bare"));
    if (app.arguments().contains(QStringLiteral("--text")))
        window.setCentralWidget(new QLabel(QStringLiteral("No ROM Loaded")));
    window.resize(465, 401);
    window.show();
    return app.exec();
}
