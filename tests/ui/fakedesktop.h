#pragma once

#include "desktop.h"

#include <QList>
#include <QMap>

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
    QList<Message> warnings;
    QList<Message> informations;
    QStringList openedFiles;
    QList<Start> starts;
    corvelle::ui::StartResult startAnswer { true, 0 };
    QMap<QString, QString> executables; // name on PATH -> full path

    QString openFileName(QWidget *, const QString &, const QString &) override
    {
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
    bool openLocalFile(const QString &path) override
    {
        openedFiles << path;
        return false;
    }
    corvelle::ui::StartResult startDetached(const QString &program, const QStringList &arguments) override
    {
        starts.append({ program, arguments });
        return startAnswer;
    }
    QString findExecutable(const QString &name) override { return executables.value(name); }
};
