// SPDX-License-Identifier: GPL-3.0-or-later

#include "errordisplay.h"

#include "appinfo.h"
#include "messages/errors.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

namespace corvelle::app {

namespace {

// A function-local static, so it starts as endProgramNow on first use and setEndProgram can
// replace it at any time.
EndProgram &endProgram()
{
    static EndProgram action = endProgramNow;
    return action;
}

// None for the silent abort.
std::optional<QString> messageOf(std::exception_ptr error)
{
    try {
        // Rethrowing the stored exception sorts it by type: EAbort gives no message, any
        // std::exception its what() text, anything else a fixed text.
        std::rethrow_exception(error);
    } catch (const EAbort &) {
        return std::nullopt;
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("An error of unknown kind occurred");
    }
}

} // namespace

QString errorDialogText(const QString &message)
{
    QString text = message;
    // "Disk full" becomes "Disk full." while "Done." keeps its one stop; an empty message stays
    // empty, so the dialog starts with the blank line.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('.')))
        text += QLatin1Char('.');
    return text
        + QStringLiteral(
            "\n\nPress OK to ignore and risk data corruption.\nPress Cancel to kill the program.");
}

void showUnhandledError(std::exception_ptr error)
{
    const std::optional<QString> message = messageOf(error);
    if (!message)
        return;

    // The active modal widget comes first so the box stacks above an open dialog; with neither it
    // has no parent.
    QWidget *over = QApplication::activeModalWidget();
    if (!over)
        over = QApplication::activeWindow();
    QMessageBox box(QMessageBox::Critical, ui::applicationTitle(), errorDialogText(*message),
        QMessageBox::NoButton, over);
    // Both as actions: every platform's button order keeps them as added.
    QPushButton *ok = box.addButton(QStringLiteral("&OK"), QMessageBox::ActionRole);
    QPushButton *cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::ActionRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(cancel); // closing the dialog answers Cancel
    box.exec();
    if (box.clickedButton() != ok)
        endProgram()();
}

EndProgram setEndProgram(EndProgram action)
{
    // std::exchange stores the new action and returns the previous one, so a caller can put it
    // back.
    return std::exchange(endProgram(), std::move(action));
}

void endProgramNow()
{
    // _Exit skips atexit handlers and destructors, so every C output stream is flushed first or
    // its buffered text would be lost.
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace corvelle::app
