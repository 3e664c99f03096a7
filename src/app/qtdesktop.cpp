// SPDX-License-Identifier: GPL-3.0-or-later

#include "qtdesktop.h"

#include "balancedialog.h"
#include "levelchangedialog.h"
#include "party/party.h"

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

#include <algorithm>
#include <cstring>

namespace corvelle::app {

QString QtDesktop::openFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    // A filter shows its text only, so one entry can name its patterns in a
    // form of its own. A typed name need not exist: opening it then fails.
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    // A ROM that cannot be written is taken too: it opens read-only, to be
    // looked at and patched against.
    if (dialog.exec() == QDialog::Accepted)
        return dialog.selectedFiles().value(0);
    return QString();
}

QString QtDesktop::readFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
}

namespace {

// A save dialog where the filter chosen names the suffix when none is typed.
void suffixFromFilter(QFileDialog &dialog)
{
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    const auto suffixOf = [](const QString &nameFilter) {
        return nameFilter.section(QStringLiteral("*."), 1, 1).section(QLatin1Char(')'), 0, 0);
    };
    dialog.setDefaultSuffix(suffixOf(dialog.selectedNameFilter()));
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
        [&dialog, suffixOf](const QString &nameFilter) { dialog.setDefaultSuffix(suffixOf(nameFilter)); });
}

} // namespace

QString QtDesktop::saveFileName(QWidget *parent, const QString &caption, const QString &filter)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    suffixFromFilter(dialog);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

QString QtDesktop::saveFileNameWithFilter(QWidget *parent, const QString &caption, const QString &suggested,
    const QStringList &filters, int &filter)
{
    QFileDialog dialog(parent, caption, QString(), filters.join(QStringLiteral(";;")));
    dialog.selectNameFilter(filters.value(filter));
    suffixFromFilter(dialog);
    dialog.selectFile(suggested);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    filter = std::max<int>(0, int(filters.indexOf(dialog.selectedNameFilter())));
    return dialog.selectedFiles().value(0);
}

void QtDesktop::warning(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::warning(parent, caption, text);
}

void QtDesktop::information(QWidget *parent, const QString &caption, const QString &text)
{
    QMessageBox::information(parent, caption, text);
}

ui::UnsavedAnswer QtDesktop::askUnsavedChanges(QWidget *parent, const QString &text, bool saveAs)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Unsaved Changes"), text,
        QMessageBox::Discard | QMessageBox::Cancel, parent);
    // A ROM that cannot be written in place is kept by Save As…, the answer offered first.
    QAbstractButton *save = saveAs ? box.addButton(QStringLiteral("Save &As\u2026"), QMessageBox::AcceptRole)
                                   : box.addButton(QMessageBox::Save);
    box.setDefaultButton(qobject_cast<QPushButton *>(save));
    box.exec();
    if (box.clickedButton() == save)
        return ui::UnsavedAnswer::Save;
    if (box.clickedButton() == box.button(QMessageBox::Discard))
        return ui::UnsavedAnswer::Discard;
    return ui::UnsavedAnswer::Cancel;
}

std::optional<int> QtDesktop::askLevel(QWidget *parent, const QString &text, int value)
{
    bool ok = false;
    const int level
        = QInputDialog::getInt(parent, QStringLiteral("Level"), text, value, minLevel, maxLevel, 1, &ok);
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
    ui::LevelChangeDialog dialog(parent);
    dialog.setScope(scope);
    dialog.setPreview(preview);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.choice();
}

std::optional<BalanceOptions> QtDesktop::askBalance(
    QWidget *parent, const std::array<int, balanceStages> &typed, const ui::BalancePreview &preview)
{
    ui::BalanceDialog dialog(typed, preview, parent);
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
