// SPDX-License-Identifier: GPL-3.0-or-later

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Starts the built program itself. A test-only Qt plugin (probe/) plays the
// user: the program carries no hook of its own for this.
class TestStartup : public QObject {
    Q_OBJECT

    struct Run {
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QString output;
    };

    static Run runWithProbe(const QString &mode, const QString &path)
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_PLUGIN_PATH", PROBE_PLUGIN_PATH);
        env.insert("PATH", path);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(CORVELLE_SOURCE_DIR);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(CORVELLE_EXECUTABLE, { "-plugin", "corvelleprobe:" + mode });
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
        }
        return { program.exitCode(), program.exitStatus(),
            QString::fromUtf8(program.readAllStandardOutput()) };
    }

private slots:
    void closingTheMainWindowEndsWithZero()
    {
        const Run run = runWithProbe("close", qEnvironmentVariable("PATH"));
        QVERIFY2(run.output.contains("shown: frmMain \"Corvelle\""), qPrintable(run.output));
        QVERIFY(run.output.contains("probe: ended normally"));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
    }

    // Cancel in the error dialog ends the program at once: exit code 0, and
    // nothing is torn down (the probe's own clean-up never runs).
    void cancelInTheErrorDialogEndsAtOnceWithZero()
    {
        QTemporaryDir noOpener;
        const Run run = runWithProbe("cancel-error", noOpener.path());
        QVERIFY2(run.output.contains("error: Failed to execute "), qPrintable(run.output));
        QVERIFY(!run.output.contains("probe: ended normally"));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
    }
};

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
