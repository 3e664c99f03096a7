// SPDX-License-Identifier: GPL-3.0-or-later

#include <QFile>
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

    // Runs the built program under the probe plugin, selected with "-plugin corvelleprobe:<mode>",
    // on the offscreen platform. PATH is replaced by the given value, so a test can run the
    // program with no other programs to find. Only standard output is kept, since that is where
    // the probe's lines are checked.
    static Run runWithProbe(const QString &mode, const QString &path, const QStringList &args = {})
    {
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("QT_PLUGIN_PATH", PROBE_PLUGIN_PATH);
        env.insert("PATH", path);
        program.setProcessEnvironment(env);
        // The program starts in the source tree, so relative paths resolve there and not in the
        // build folder.
        program.setWorkingDirectory(CORVELLE_SOURCE_DIR);
        program.setProcessChannelMode(QProcess::SeparateChannels);
        program.start(CORVELLE_EXECUTABLE, QStringList { "-plugin", "corvelleprobe:" + mode } + args);
        // A run that hangs past 30 seconds is killed and then reaped, so its exit status and code
        // are set when they are read below.
        if (!program.waitForFinished(30000)) {
            program.kill();
            program.waitForFinished();
        }
        return { program.exitCode(), program.exitStatus(),
            QString::fromUtf8(program.readAllStandardOutput()) };
    }

private slots:
    // What the program answers before it makes a window, with no display to
    // make one on.
    void answersWithoutDisplay_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("out"); // its start; none: nothing
        QTest::addColumn<QString>("err");

        // The expected outputs are checked by their start only, so the rest of the help and
        // version text may change freely.
        const QString help = "Usage: corvelle [OPTION...] [ROM]\n";
        const QString version = "corvelle " CORVELLE_VERSION "\n";
        // An empty expectation means the stream must be empty: stdout is checked by the isEmpty
        // branch and stderr by comparing the whole text.
        const QString none;
        // Every usage error ends with this blank line and hint, and exits with code 2.
        const QString tryHelp = "\nTry 'corvelle --help'.\n";
        QTest::newRow("--help") << QStringList { "--help" } << 0 << help << none;
        // The option decides the result even when it follows a ROM: the program prints help, exits
        // 0 and opens nothing.
        QTest::newRow("-h, with a ROM") << QStringList { "red.gb", "-h" } << 0 << help << none;
        QTest::newRow("--version") << QStringList { "--version" } << 0 << version << none;
        QTest::newRow("unknown option")
            << QStringList { "--bogus" } << 2 << none << "corvelle: Unknown option 'bogus'." + tryHelp;
        QTest::newRow("two ROMs") << QStringList { "red.gb", "blue.gb" } << 2 << none
                                  << "corvelle: more than one ROM given" + tryHelp;
        // "-style" is a Qt option that takes a value, so it is reported like the program's own
        // options.
        QTest::newRow("Qt option without its value") << QStringList { "red.gb", "-style" } << 2 << none
                                                     << "corvelle: Missing value after '-style'." + tryHelp;
    }

    void answersWithoutDisplay()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, out);
        QFETCH(QString, err);

        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // With every display variable removed, the program could not make a window, so these
        // answers must come before any window is made.
        for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
            env.remove(name);
        program.setProcessEnvironment(env);
        program.start(CORVELLE_EXECUTABLE, args);
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(QString::fromUtf8(program.readAllStandardError()), err);
        const QString shownOut = QString::fromUtf8(program.readAllStandardOutput());
        QVERIFY2(out.isEmpty() ? shownOut.isEmpty() : shownOut.startsWith(out), qPrintable(shownOut));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
    }

    // A file manager passes the ROM to open.
    void opensTheRomNamedOnTheCommandLine()
    {
        QTemporaryDir dir;
        QFile rom(dir.filePath("red.gb"));
        // A zero-filled image with a single 'R' at offset 0x13C is enough for the program to name
        // the game Pokémon Red.
        QByteArray bytes(0x1000, '\0');
        bytes[0x13C] = 'R';
        QVERIFY(rom.open(QIODevice::WriteOnly) && rom.write(bytes) == bytes.size());
        rom.close();

        const Run run = runWithProbe("rom", qEnvironmentVariable("PATH"), { rom.fileName() });
        QVERIFY2(run.output.contains("rom: Pok\u00E9mon Red"), qPrintable(run.output));
        QCOMPARE(run.exitCode, 0);
    }

    void closingTheMainWindowEndsWithZero()
    {
        const Run run = runWithProbe("close", qEnvironmentVariable("PATH"));
        // The probe prints the object name and title of each window that is shown.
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
        // An empty folder as PATH leaves the program no opener to start, which produces the error
        // dialog.
        const Run run = runWithProbe("cancel-error", noOpener.path());
        QVERIFY2(run.output.contains("error: Failed to execute "), qPrintable(run.output));
        QVERIFY(!run.output.contains("probe: ended normally"));
        QCOMPARE(run.status, QProcess::NormalExit);
        QCOMPARE(run.exitCode, 0);
    }
};

// The test runner needs no GUI of its own, because every window lives in a child process.
QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
