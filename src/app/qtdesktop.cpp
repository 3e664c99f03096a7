// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtdesktop.h"

#include "TfrmChangeLevels.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QUrl>
#include <cstring>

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

QString QtDesktop::readFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

QString QtDesktop::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The filter chosen names the suffix when none is typed.
    const auto suffixOf = [](const QString &nameFilter) {
        return nameFilter.section(QStringLiteral("*."), 1, 1).section(QLatin1Char(')'), 0, 0);
    };
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString &nameFilter) { dialog.setDefaultSuffix(suffixOf(nameFilter)); });
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

void QtDesktop::warning(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::warning(parent, caption, text);
}

void QtDesktop::information(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::information(parent, caption, text);
}

ui::UnsavedAnswer QtDesktop::askUnsavedChanges(QWidget *parent, const QString &text)
{
    switch (QMessageBox::question(parent, QStringLiteral("Unsaved Changes"), text,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save)) {
    case QMessageBox::Save:
        return ui::UnsavedAnswer::Save;
    case QMessageBox::Discard:
        return ui::UnsavedAnswer::Discard;
    default:
        return ui::UnsavedAnswer::Cancel;
    }
}

std::optional<int> QtDesktop::askLevel(QWidget *parent, const QString &text, int value)
{
    bool ok = false;
    const int level = QInputDialog::getInt(parent, QStringLiteral("Level"), text, value, 1, 100, 1, &ok);
    return ok ? std::optional<int>(level) : std::nullopt;
}

bool QtDesktop::askOverwrite(QWidget *parent, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Warning"), text, QMessageBox::Cancel, parent);
    QPushButton *overwrite = box.addButton(QStringLiteral("&Overwrite"), QMessageBox::DestructiveRole);
    box.setDefaultButton(QMessageBox::Cancel);
    box.exec();
    return box.clickedButton() == overwrite;
}

std::optional<ui::LevelChangeChoice> QtDesktop::askLevelChange(
    QWidget *parent, const QString &scope, const ui::LevelChangePreview &preview)
{
    ui::TfrmChangeLevels dialog(parent);
    dialog.setScope(scope);
    dialog.setPreview(preview);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

bool QtDesktop::openLocalFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

namespace {

// The system's error number for a process that did not start.
int startErrorCode(const QProcess &process)
{
    // QProcess keeps the system's reason only as text, "execve: <strerror>":
    // find the errno whose text it is.
    const QString reason = process.errorString();
    for (int code = 1; code < 256; ++code) {
        if (reason.endsWith(QLatin1String(": ") + QString::fromLocal8Bit(std::strerror(code))))
            return code;
    }
    return static_cast<int>(process.error());
}

} // namespace

ui::StartResult QtDesktop::startDetached(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (process.startDetached())
        return { true, 0 };
    return { false, startErrorCode(process) };
}

QString QtDesktop::findExecutable(const QString &name)
{
    return QStandardPaths::findExecutable(name);
}

} // namespace corvelle::app
