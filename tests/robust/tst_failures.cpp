// SPDX-License-Identifier: GPL-3.0-or-later

// Every failure a user can cause, one row each: what the user sees through
// the real window's seam (never the error display), the bytes on disk after
// it, and the same fault through corvelle-cli where it applies. Permissions
// are a file-system stand-in (the writable probe), so the rows hold for root
// as for anyone.
#include "TfrmMain.h"
#include "cli.h"
#include "core/romfixture.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "robustfixtures.h"
#include "rom/savefile.h"
#include "ui/errorcollector.h"
#include "ui/fakedesktop.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>

#include <csignal>
#include <functional>
#include <sstream>

using namespace corvelle;

namespace {

const QByteArray ini = "[Youngster]\nnumber=2\noffset=$200\n";
QByteArray rom()
{
    QByteArray bytes = fixture::romBytes(0x1000, 'R');
    bytes.replace(0x200, 7, QByteArray::fromHex("05 99 09 00 0A 9A 00"));
    return fixture::withPartyCode(bytes, { 0x200 });
}

// A fault that strikes once the ROM is open and edited, at Save.
enum class SaveFault {
    FolderLockedAfterOpen,
    FullDisk,
    VanishedFolder,
    ChangedOnDisk,
    ForeignBackup,
};

struct Seen {
    QStringList warnings;
    QStringList informations;
    QStringList errors; // the error display: never
    QString title;
    QString panel1, panel2;
    bool saveEnabled = false;
    bool saveAsEnabled = false;
    bool modified = false;
    int level = 0;
};

} // namespace

Q_DECLARE_METATYPE(SaveFault)

class TestFailures : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }
    QString romPath() const { return path("roms/red.gb"); }
    QString folder() const { return path("roms"); }

    // The file or folder as the file system would refuse to write it.
    static void lock(const QString &locked)
    {
        setWritableProbe([locked](const QString &p) -> std::optional<std::string> {
            if (p == locked || QFileInfo(p).absolutePath() == locked)
                return std::string("Permission denied");
            return std::nullopt;
        });
    }

    // Opens the ROM in the real window, sets Youngster 00's level to 42
    // where a trainer can be chosen, then does what `act` does and reads
    // what the user sees.
    Seen run(FakeDesktop &desktop, const std::function<void(ui::TfrmMain &)> &act)
    {
        Seen seen;
        ui::setErrorHook(collectErrors(seen.errors));
        {
            ui::TfrmMain window(desktop);
            desktop.fileAnswers = { romPath() };
            window.findChild<QAction *>("mnuOpen")->trigger();
            if (window.document() && window.document()->offsetsState() == OffsetsState::Loaded)
                window.findChild<QSpinBox *>("txtlevel")->setValue(42);
            act(window);
            for (const auto &message : desktop.warnings)
                seen.warnings << message.text;
            for (const auto &message : desktop.informations)
                seen.informations << message.text;
            seen.title = window.windowTitle();
            seen.panel1 = window.statusText(1);
            seen.panel2 = window.statusText(2);
            seen.saveEnabled = window.findChild<QAction *>("mnuSave")->isEnabled();
            seen.saveAsEnabled = window.findChild<QAction *>("mnuSaveAs")->isEnabled();
            seen.modified = window.isWindowModified();
            seen.level = window.findChild<QSpinBox *>("txtlevel")->value();
        }
        ui::setErrorHook({});
        return seen;
    }
    static void save(ui::TfrmMain &window) { window.findChild<QAction *>("mnuSave")->trigger(); }

    // The bytes on disk, and nothing left beside them but what is named.
    void verifyFolder(const QStringList &files, bool written)
    {
        const QStringList left = QDir(folder()).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), files.size());
        for (const QString &name : files)
            QVERIFY2(
                !QDir(folder()).entryList({ name }, QDir::Files | QDir::Hidden).isEmpty(), qPrintable(name));
        if (QFileInfo::exists(romPath())) {
            QByteArray expected = rom();
            if (written)
                expected[0x200] = 42;
            QCOMPARE(fixture::readFile(romPath()), expected);
        }
    }

    // The same fault met through corvelle-cli's set: exit 1, the message, nothing written.
    void verifyCli(const QString &message)
    {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::run(
            { "set", romPath(), "Youngster", "00", "--level", "42", "--species", "Bulbasaur,Ivysaur" }, out,
            err);
        QCOMPARE(code, 1);
        QCOMPARE(QString::fromStdString(err.str()), QString(message).replace("%1", romPath()) + "\n");
        QCOMPARE(fixture::readFile(romPath()), rom());
    }

private slots:
    void init()
    {
        QDir(dir_.path()).removeRecursively();
        QVERIFY(QDir().mkpath(dir_.path() + "/roms"));
        QVERIFY(QDir::setCurrent(dir_.path()));
        QVERIFY(fixture::writeFile(path("offsets.ini"), ini));
        QVERIFY(fixture::writeFile(path("roms/red.gb"), rom()));
    }
    void cleanup() { setWritableProbe({}); }

    // Save meets a fault: the user is told in a warning where nothing was
    // written, the edit stays, the folder holds what it did; or the save
    // goes through and says what it kept aside.
    void saveFaults_data()
    {
        QTest::addColumn<SaveFault>("fault");
        QTest::addColumn<QString>("warning"); // "" for none, %1 the ROM
        QTest::addColumn<QString>("information"); // a pattern the one report matches, "" for none
        QTest::addColumn<bool>("written"); // the edit reached the ROM file
        QTest::addColumn<QStringList>("files"); // what the ROM's folder holds after

        const QString kept = "\nNothing was written; your changes are still here.";
        QTest::newRow("folder locked after the open") << SaveFault::FolderLockedAfterOpen
                                                      << "Unable to create file \"%1\".\nThe folder \""
                + path("roms") + "\" cannot be written: Permission denied." + kept
                                                      << QString() << false << QStringList { "red.gb" };
        QTest::newRow("full disk") << SaveFault::FullDisk << "Stream write error.\nFile too large." + kept
                                   << QString() << false << QStringList { "red.gb" };
        QTest::newRow("vanished folder")
            << SaveFault::VanishedFolder << "Unable to create file \"%1\".\nNo such file or directory." + kept
            << QString() << false << QStringList();
        QTest::newRow("overwrite after an outside change")
            << SaveFault::ChangedOnDisk << QString()
            << "The version another program had written was kept as red.gb.changed-" << true
            << QStringList { "red.gb", "red.gb.bak", "red.gb.changed-*" };
        // Theirs kept as it is, this ROM's beside it under the next name, and both named.
        QTest::newRow("a backup of another ROM")
            << SaveFault::ForeignBackup << QString()
            << "\nred.gb.bak \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\) holds another ROM, not this one as it "
               "was opened; it was kept as it is, and the untouched ROM was kept as red.gb.bak.1.$"
            << true << QStringList { "red.gb", "red.gb.bak", "red.gb.bak.1" };
    }
    void saveFaults()
    {
        QFETCH(SaveFault, fault);
        QFETCH(QString, warning);
        QFETCH(QString, information);
        QFETCH(bool, written);
        QFETCH(QStringList, files);
        const QByteArray other = fixture::romBytes(0x1000, 'B');
        if (fault == SaveFault::ForeignBackup)
            QVERIFY(fixture::writeFile(romPath() + ".bak", other));

        FakeDesktop desktop;
        desktop.overwriteAnswers = { true };
        const Seen seen = run(desktop, [&](ui::TfrmMain &window) {
            switch (fault) {
            case SaveFault::FolderLockedAfterOpen:
                lock(folder());
                break;
            case SaveFault::VanishedFolder:
                QVERIFY(QDir(folder()).removeRecursively());
                break;
            case SaveFault::ChangedOnDisk: {
                QByteArray theirs = rom();
                theirs[0x800] = 'X';
                QVERIFY(fixture::writeFile(romPath(), theirs));
                break;
            }
            default:
                break;
            }
            if (fault != SaveFault::FullDisk) {
                save(window);
                return;
            }
            // In a child whose files may not grow: the save runs out of room.
            const int result = robust::inChild([&] {
                std::signal(SIGXFSZ, SIG_IGN);
                const rlimit limit { 1024, 1024 };
                setrlimit(RLIMIT_FSIZE, &limit);
                save(window);
                return desktop.warnings.size() == 1 && desktop.warnings[0].text == warning
                        && window.isWindowModified()
                        && window.findChild<QSpinBox *>("txtlevel")->value() == 42
                        && desktop.informations.isEmpty()
                    ? 'y'
                    : 'n';
            });
            QCOMPARE(result, int('y'));
            desktop.warnings << FakeDesktop::Message { "Warning", warning };
        });

        QCOMPARE(seen.errors, QStringList());
        QCOMPARE(seen.warnings.isEmpty() ? QString() : seen.warnings[0],
            QString(warning).replace("%1", romPath()));
        QCOMPARE(seen.informations.size(), information.isEmpty() ? 0 : 1);
        if (!information.isEmpty())
            QVERIFY2(QRegularExpression(information).match(seen.informations[0]).hasMatch(),
                qPrintable(seen.informations[0]));
        if (!written) {
            // The edit is still there where nothing was written.
            QVERIFY(seen.modified);
            QCOMPARE(seen.level, 42);
        }
        if (fault == SaveFault::ForeignBackup) {
            QCOMPARE(fixture::readFile(romPath() + ".bak"), other);
            QCOMPARE(fixture::readFile(romPath() + ".bak.1"), rom());
        }
        verifyFolder(files, written);
    }

    // An offsets file the user must mend, met at the open or when asking
    // the desktop to open it: said where they acted, the status says what
    // state it is in, and the CLI says the same.
    void offsetsFaults_data()
    {
        QTest::addColumn<QByteArray>("contents"); // of offsets.ini; "" keeps the good one
        QTest::addColumn<bool>("opener"); // the desktop has a program to open it with
        QTest::addColumn<QString>("warning");
        QTest::addColumn<QString>("status"); // the first status panel where no trainer can be chosen
        QTest::addColumn<QString>("cli"); // "" where the fault is the window's alone

        const QString invalid = "offsets.ini, line 2, [Youngster] number: \"2x\" is an invalid integer.";
        QTest::newRow("bad number") << QByteArray("[Youngster]\nnumber=2x\noffset=$200\n") << true << invalid
                                    << "INI File Invalid" << invalid + "\nNothing was written.";
        const QString noKey
            = "offsets.ini, line 1, [Youngster]: there is no \"offset\" key, and \"\" is an invalid integer.";
        QTest::newRow("missing key") << QByteArray("[Youngster]\nnumber=2\n") << true << noKey
                                     << "INI File Invalid" << noKey + "\nNothing was written.";
        QTest::newRow("garbled file")
            << QByteArray("\x7f"
                          "ELF\x02\x01\x01\0\0\0",
                   10)
            << true
            << "The offsets file offsets.ini lists no trainer class.\nThe ROM is open, but no trainer can "
               "be chosen until the offsets file is mended and the ROM is opened again."
            << "INI File Empty"
            << "The offsets file offsets.ini lists no trainer class.\nNothing was written.";
        QTest::newRow("no desktop opener")
            << QByteArray() << false
            << "The desktop has no program to open " + QDir::toNativeSeparators(path("offsets.ini"))
                + " with. Open it in a text editor yourself; the changes count from the next ROM open."
            << QString() << QString();
    }
    void offsetsFaults()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, opener);
        QFETCH(QString, warning);
        QFETCH(QString, status);
        QFETCH(QString, cli);
        if (!contents.isEmpty())
            QVERIFY(fixture::writeFile(path("offsets.ini"), contents));
        FakeDesktop desktop;
        desktop.openAnswer = opener;
        const Seen seen = run(desktop, [&](ui::TfrmMain &window) {
            if (opener)
                save(window);
            else
                window.findChild<QAction *>("mnuINI")->trigger();
        });

        QCOMPARE(seen.errors, QStringList());
        QCOMPARE(seen.warnings.value(0), warning);
        if (!status.isEmpty())
            QCOMPARE(seen.panel1, status);
        verifyFolder({ "red.gb" }, false);
        if (!cli.isEmpty())
            verifyCli(cli);
    }

    // A ROM that cannot be written is opened to be looked at and edited:
    // said at the open, in the title and the status bar; Save is off and
    // Save As keeps the changes. What cannot be written is named: the
    // file, or its folder. The CLI refuses to set.
    void readOnly_data()
    {
        QTest::addColumn<bool>("folderLocked"); // else the file
        QTest::addColumn<bool>("backup"); // a backup lies beside it
        QTest::addColumn<QString>("cli");

        const QString folderDenied = "Unable to create file \"%1\".\nThe folder \"" + path("roms")
            + "\" cannot be written: Permission denied.\nNothing was written.";
        QTest::newRow("read-only ROM")
            << false << false << "Unable to create file \"%1\".\nPermission denied.\nNothing was written.";
        QTest::newRow("read-only folder") << true << false << folderDenied;
        QTest::newRow("read-only folder with a backup") << true << true << folderDenied;
    }
    void readOnly()
    {
        QFETCH(bool, folderLocked);
        QFETCH(bool, backup);
        QFETCH(QString, cli);
        if (backup)
            QVERIFY(fixture::writeFile(romPath() + ".bak", rom()));
        lock(folderLocked ? folder() : romPath());
        FakeDesktop desktop;
        const Seen seen = run(desktop, save);

        QCOMPARE(seen.errors, QStringList());
        QCOMPARE(seen.warnings, QStringList());
        QCOMPARE(seen.informations.size(), 1);
        QVERIFY2(seen.informations[0].contains("is open read-only"), qPrintable(seen.informations[0]));
        QCOMPARE(seen.informations[0].startsWith("The folder \"" + folder() + "\" cannot be written"),
            folderLocked);
        QCOMPARE(seen.title, QStringLiteral("Corvelle (read-only)[*]"));
        QCOMPARE(seen.panel2, QStringLiteral("Read-only"));
        QVERIFY(!seen.saveEnabled);
        QVERIFY(seen.saveAsEnabled);
        QVERIFY(seen.modified);
        QCOMPARE(seen.level, 42);
        verifyFolder(backup ? QStringList { "red.gb", "red.gb.bak" } : QStringList { "red.gb" }, false);
        verifyCli(cli);
    }

    // An offsets file that gives no class at Open: the ROM open before stays
    // open with its unsaved change, as for a value that is no number; with
    // none open, the status bar says why. A missing file names the folders
    // it was looked for in, in order.
    void offsetsFailuresAtOpen_data()
    {
        QTest::addColumn<QByteArray>("contents"); // of offsets.ini; "gone" for none
        QTest::addColumn<bool>("previous"); // a ROM with a change is open before
        QTest::addColumn<QString>("warning"); // its first lines; %1 the test's folder
        QTest::addColumn<QString>("status");

        const QString missing = "Configuration file, offsets.ini, not found.\nIt was looked for in %1, then "
                                "%1/config/corvelle.";
        const QString empty = "The offsets file offsets.ini lists no trainer class.";
        const QString invalid = "offsets.ini, line 2, [Youngster] number: \"2x\" is an invalid integer.";
        for (const bool previous : { true, false }) {
            const char *const open = previous ? ", a ROM open" : ", none open";
            QTest::addRow("empty%s", open) << QByteArray() << previous << empty << "INI File Empty";
            QTest::addRow("garbled%s", open) << QByteArray("\x7f"
                                                           "ELF\x02\x01",
                6) << previous << empty << "INI File Empty";
            QTest::addRow("missing%s", open)
                << QByteArray("gone") << previous << missing << "INI File Missing";
            QTest::addRow("bad number%s", open) << QByteArray("[Youngster]\nnumber=2x\noffset=$200\n")
                                                << previous << invalid << "INI File Invalid";
        }
    }
    void offsetsFailuresAtOpen()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, previous);
        QFETCH(QString, warning);
        QFETCH(QString, status);
        FakeDesktop desktop;
        QStringList errors;
        ui::setErrorHook(collectErrors(errors));
        ui::TfrmMain window(desktop);
        window.offsetsPlaces() = OffsetsPlaces { "offsets.ini", path("config/corvelle/offsets.ini"), {} };
        if (previous) {
            desktop.fileAnswers = { path("roms/red.gb") };
            window.findChild<QAction *>("mnuOpen")->trigger();
            window.findChild<QSpinBox *>("txtlevel")->setValue(42);
        }
        if (contents == "gone")
            QVERIFY(QFile::remove(path("offsets.ini")));
        else
            QVERIFY(fixture::writeFile(path("offsets.ini"), contents));
        QVERIFY(fixture::writeFile(path("roms/blue.gb"), rom().replace(0x13C, 1, "B")));
        desktop.unsavedAnswers = { ui::UnsavedAnswer::Discard };
        desktop.fileAnswers = { path("roms/blue.gb") };
        window.findChild<QAction *>("mnuOpen")->trigger();
        ui::setErrorHook({});

        QCOMPARE(errors, QStringList());
        QCOMPARE(desktop.warnings.size(), 1);
        const QString text = desktop.warnings[0].text;
        QVERIFY2(text.startsWith(QString(warning).replace("%1", dir_.path())), qPrintable(text));
        if (previous) {
            QVERIFY2(
                text.endsWith("\nThe ROM that was open stays open, with its changes."), qPrintable(text));
            QCOMPARE(window.document()->path(), path("roms/red.gb"));
            QVERIFY(window.isWindowModified());
            QCOMPARE(window.findChild<QSpinBox *>("txtlevel")->value(), 42);
            QCOMPARE(window.statusText(1), QStringLiteral("1 trainer changed"));
        } else {
            QCOMPARE(window.statusText(1), status);
        }
    }
};

QTEST_MAIN(TestFailures)
#include "tst_failures.moc"
