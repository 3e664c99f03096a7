// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

namespace corvelle::app {

// The real dialogs and desktop calls behind the windows' seam.
class QtDesktop : public ui::Desktop {
public:
    // Every member here is an override of ui::Desktop, so windows reach these dialogs and desktop
    // calls through that interface rather than through this class.
    QString openFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    QString readFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) override;
    // filter is the one argument taken by non-const reference, so this is the only call that can
    // hand a changed value back to its caller through a parameter.
    QString saveFileNameWithFilter(QWidget *parent, const QString &caption, const QString &suggested,
        const QStringList &filters, int &filter) override;
    void warning(QWidget *parent, const QString &caption, const QString &text) override;
    void information(QWidget *parent, const QString &caption, const QString &text) override;
    ui::UnsavedAnswer askUnsavedChanges(QWidget *parent, const QString &text, bool saveAs) override;
    // The answer is an optional, so a caller must handle getting no level back at all.
    std::optional<int> askLevel(QWidget *parent, const QString &text, int value) override;
    bool askOverwrite(QWidget *parent, const QString &text) override;
    // typed holds one level for each of the balanceStages stages, the same count the balance plan
    // uses.
    std::optional<BalanceOptions> askBalance(QWidget *parent, const std::array<int, balanceStages> &typed,
        const ui::BalancePreview &preview) override;
    std::optional<ui::LevelChangeChoice> askLevelChange(
        QWidget *parent, const QString &scope, const ui::LevelChangePreview &preview) override;
    bool openLocalFile(const QString &path) override;
    // The outcome comes back as a ui::StartResult rather than a bool, unlike openLocalFile.
    ui::StartResult startDetached(const QString &program, const QStringList &arguments) override;
    QString findExecutable(const QString &name) override;
};

} // namespace corvelle::app
