#include "qtdesktop.h"

#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace corvelle::app {

QString QtDesktop::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

void QtDesktop::warning(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::warning(parent, caption, text);
}

void QtDesktop::information(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::information(parent, caption, text);
}

bool QtDesktop::openLocalFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

ui::StartResult QtDesktop::startDetached(const QString &program, const QStringList &arguments)
{
    if (QProcess::startDetached(program, arguments))
        return {true, 0};
    // QProcess tells no system code; name the likely reason.
    const QFileInfo file(program);
    if (!file.exists())
        return {false, ENOENT};
    if (!file.isExecutable() || file.isDir())
        return {false, EACCES};
    return {false, EIO};
}

QString QtDesktop::findExecutable(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace corvelle::app
