// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop.h"

#include <QList>
#include <QMap>

#include <functional>
#include <utility>

// Answers the windows' questions as a test planned and records what they asked.
class FakeDesktop : public corvelle::ui::Desktop {
public:
    struct Message {
        QString caption;
        QString text;
    };
    struct Start {
        QString program;
        QStringList arguments;
    };

    QStringList fileAnswers; // taken in order; empty means cancelled
    // The filter each save dialog with filters is closed with, in order;
    // none left keeps the one offered.
    QList<int> filterAnswers;
    struct SaveQuestion {
        QString suggested;
        QStringList filters;
        int offered = 0;
    };
    QList<SaveQuestion> saveQuestions;
    // Taken in order; none left means Cancel, and "no" to overwriting.
    QList<corvelle::ui::UnsavedAnswer> unsavedAnswers;
    QList<bool> unsavedOffersSaveAs; // per close question: Save As… offered in place of Save
    QList<bool> overwriteAnswers;
    QList<std::optional<int>> levelAnswers;
    // Change Levels: each choice is shown to the preview in turn (then
    // previewSeen runs, as the user would look), and the last one is the
    // answer unless levelChangeCancelled.
    QList<corvelle::ui::LevelChangeChoice> levelChangeChoices;
    bool levelChangeCancelled = false;
    // Balance: the choices previewed in turn, the last one the answer
    // unless balanceCancelled; what each preview showed, and the levels
    // offered for a typed target.
    QList<corvelle::BalanceOptions> balanceChoices;
    bool balanceCancelled = false;
    QList<corvelle::ui::BalancePreviewShown> balancePreviews;
    std::array<int, corvelle::balanceStages> balanceTyped {};
    std::function<void(const QString &summary)> previewSeen;
    QStringList questions; // what was asked, in order
    QList<Message> warnings;
    QList<Message> informations;
    QStringList openedFiles;
    bool openAnswer = true; // whether the desktop had a program to open a file with
    QList<Start> starts;
    corvelle::ui::StartResult startAnswer { true, 0 };
    QMap<QString, QString> executables; // name on PATH -> full path

    QString openFileName(QWidget *, const QString &, const QString &) override
    {
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString readFileName(QWidget *, const QString &caption, const QString &) override
    {
        questions << caption;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString saveFileName(QWidget *, const QString &, const QString &) override
    {
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString saveFileNameWithFilter(QWidget *, const QString &, const QString &suggested,
        const QStringList &filters, int &filter) override
    {
        saveQuestions.append({ suggested, filters, filter });
        if (!filterAnswers.isEmpty())
            filter = filterAnswers.takeFirst();
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    void warning(QWidget *, const QString &caption, const QString &text) override
    {
        warnings.append({ caption, text });
    }
    void information(QWidget *, const QString &caption, const QString &text) override
    {
        informations.append({ caption, text });
    }
    corvelle::ui::UnsavedAnswer askUnsavedChanges(QWidget *, const QString &text, bool saveAs) override
    {
        questions << text;
        unsavedOffersSaveAs << saveAs;
        return unsavedAnswers.isEmpty() ? corvelle::ui::UnsavedAnswer::Cancel : unsavedAnswers.takeFirst();
    }
    std::optional<int> askLevel(QWidget *, const QString &text, int) override
    {
        questions << text;
        return levelAnswers.isEmpty() ? std::nullopt : levelAnswers.takeFirst();
    }
    std::optional<corvelle::ui::LevelChangeChoice> askLevelChange(
        QWidget *, const QString &scope, const corvelle::ui::LevelChangePreview &preview) override
    {
        questions << scope;
        std::optional<corvelle::ui::LevelChangeChoice> answer;
        for (const corvelle::ui::LevelChangeChoice &choice : std::exchange(levelChangeChoices, {})) {
            const QString summary = preview(choice);
            if (previewSeen)
                previewSeen(summary);
            answer = choice;
        }
        return levelChangeCancelled ? std::nullopt : answer;
    }
    // Each choice is previewed in turn, the last one answered; none where
    // cancelled or where no choice is given.
    std::optional<corvelle::BalanceOptions> askBalance(QWidget *,
        const std::array<int, corvelle::balanceStages> &typed,
        const corvelle::ui::BalancePreview &preview) override
    {
        balanceTyped = typed;
        std::optional<corvelle::BalanceOptions> answer;
        for (const corvelle::BalanceOptions &choice : std::exchange(balanceChoices, {})) {
            balancePreviews.append(preview(choice));
            answer = choice;
        }
        return balanceCancelled ? std::nullopt : answer;
    }
    bool askOverwrite(QWidget *, const QString &text) override
    {
        questions << text;
        return !overwriteAnswers.isEmpty() && overwriteAnswers.takeFirst();
    }
    bool openLocalFile(const QString &path) override
    {
        openedFiles << path;
        return openAnswer;
    }
    corvelle::ui::StartResult startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append({ program, arguments });
        return startAnswer;
    }
    QString findExecutable(const QString &name) override { return executables.value(name); }
};
