#include "qtdesktop.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>

namespace corvelle::app {

QString readOnlyRefusal(const QString &path)
{
    const QFileInfo file(path);
    if (file.exists() && !file.isWritable())
        return QStringLiteral("%1\nThis file is set to read-only.\nTry again with a different file name.")
            .arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    const QFileInfo folder(file.absolutePath());
    if (folder.exists() && !folder.isWritable())
        return QStringLiteral("%1\nThis folder is write-protected.\nTry again with a file in another folder.")
            .arg(QDir::toNativeSeparators(folder.absoluteFilePath()));
    return QString();
}

QString QtDesktop::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    // A filter shows its text only, so one entry can name its patterns in a
    // form of its own. A typed name need not exist: opening it then fails.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // The ROM is saved back in place, so a file that cannot be written is
    // refused here rather than at the first save.
    while (dialog.exec() == QDialog::Accepted) {
        const QString path = dialog.selectedFiles().value(0);
        const QString refusal = readOnlyRefusal(path);
        if (refusal.isEmpty())
            return path;
        QMessageBox::warning(&dialog, caption, refusal);
    }
    return QString();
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
        return { true, 0 };
    // QProcess tells no system code; name the likely reason.
    const QFileInfo file(program);
    if (!file.exists())
        return { false, ENOENT };
    if (!file.isExecutable() || file.isDir())
        return { false, EACCES };
    return { false, EIO };
}

QString QtDesktop::findExecutable(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace corvelle::app
