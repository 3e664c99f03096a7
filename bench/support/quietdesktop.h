// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

// A desktop for the window's benchmarks: Open answered with romPath, every
// other question answered at once (unsaved changes discarded, nothing
// overwritten, no dialog cancelled into a choice), nothing shown.
class QuietDesktop : public corvelle::ui::Desktop {
public:
    QString romPath;

    QString openFileName(QWidget *, const QString &, const QString &) override { return romPath; }
    QString readFileName(QWidget *, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &) override { return {}; }
    void warning(QWidget *, const QString &, const QString &) override { }
    void information(QWidget *, const QString &, const QString &) override { }
    corvelle::ui::UnsavedAnswer askUnsavedChanges(QWidget *, const QString &, bool) override
    {
        return corvelle::ui::UnsavedAnswer::Discard;
    }
    bool askOverwrite(QWidget *, const QString &) override { return false; }
    std::optional<int> askLevel(QWidget *, const QString &, int) override { return std::nullopt; }
    std::optional<corvelle::ui::LevelChangeChoice> askLevelChange(
        QWidget *, const QString &, const corvelle::ui::LevelChangePreview &) override
    {
        return std::nullopt;
    }
    bool openLocalFile(const QString &) override { return true; }
    corvelle::ui::StartResult startDetached(const QString &, const QStringList &) override
    {
        return { true, 0 };
    }
    QString findExecutable(const QString &) override { return {}; }
};
