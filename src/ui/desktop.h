// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "balance/balanceplan.h"
#include "overview/levelchange.h"
#include "render/curvegeometry.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

// Everything the windows ask of a person or of the desktop goes through
// here, so tests can answer without one.
namespace corvelle::ui {

// What the user chose when an edit would be dropped.
enum class UnsavedAnswer { Save, Discard, Cancel };

// A bulk change of levels as the user sets it: the arithmetic, and from
// which stage on (none: every trainer chosen).
struct LevelChangeChoice {
    LevelChange change;
    std::optional<int> fromStage;
};
// Shows what a choice would do and says it in a sentence.
using LevelChangePreview = std::function<QString(const LevelChangeChoice &)>;

// What the balance assistant shows of a choice before anything changes:
// the chart with the proposal over the levels now, each trainer that would
// change (its name, its party before and after), and a sentence.
struct BalancePreviewShown {
    render::CurveData chart;
    QList<QStringList> changes;
    QString summary;
};
using BalancePreview = std::function<BalancePreviewShown(const BalanceOptions &)>;

struct StartResult {
    bool started = false;
    int errorCode = 0; // the system's reason when not started
};

class Desktop {
public:
    virtual ~Desktop() = default;

    // The chosen path, or empty when the user cancelled: a ROM to open and
    // save in place.
    virtual QString openFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // Any file to read; a new or existing file to write.
    virtual QString readFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    virtual QString saveFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // A file to write, starting with the name suggested, where the filter
    // chosen says how to write it: `filter` is the index in filters of the
    // one offered first, and then of the one chosen. Without a dialog that
    // tells its filter, the one offered first stands.
    virtual QString saveFileNameWithFilter(QWidget *parent, const QString &caption, const QString &suggested,
        const QStringList &filters, int &filter)
    {
        Q_UNUSED(suggested);
        Q_UNUSED(filter);
        return saveFileName(parent, caption, filters.join(QStringLiteral(";;")));
    }
    virtual void warning(QWidget *parent, const QString &caption, const QString &text) = 0;
    virtual void information(QWidget *parent, const QString &caption, const QString &text) = 0;
    // Save the changes the text names, discard them, or stay. Where the
    // ROM cannot be written in place, saving them is Save As… (answered Save).
    virtual UnsavedAnswer askUnsavedChanges(QWidget *parent, const QString &text, bool saveAs) = 0;
    // A level from 1 to 100, starting at value; none when cancelled.
    virtual std::optional<int> askLevel(QWidget *parent, const QString &text, int value) = 0;
    // True to overwrite the file that the text says was changed.
    virtual bool askOverwrite(QWidget *parent, const QString &text) = 0;
    // A change of levels for the trainers `scope` names; preview is called
    // with every choice the user sets while asked. None when cancelled.
    virtual std::optional<LevelChangeChoice> askLevelChange(
        QWidget *parent, const QString &scope, const LevelChangePreview &preview)
        = 0;

    // A balance of the whole game, starting from these levels for a target
    // typed by stage; preview is called with every choice the user sets
    // while asked. None when cancelled, as a desktop that asks nobody does.
    virtual std::optional<BalanceOptions> askBalance(
        QWidget *parent, const std::array<int, balanceStages> &typed, const BalancePreview &preview)
    {
        Q_UNUSED(parent);
        Q_UNUSED(typed);
        Q_UNUSED(preview);
        return std::nullopt;
    }

    // Opens a local file in the program the desktop associates with it.
    virtual bool openLocalFile(const QString &path) = 0;
    // Starts a program without waiting for it; arguments are passed as they are.
    virtual StartResult startDetached(const QString &program, const QStringList &arguments) = 0;
    // The full path of a program on PATH, or empty.
    virtual QString findExecutable(const QString &name) = 0;
};

} // namespace corvelle::ui
