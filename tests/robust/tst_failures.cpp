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
#include <sstream>

using namespace corvelle;

namespace {

const QByteArray ini = "[Youngster]\nnumber=2\noffset=$200\n";
QByteArray rom()
{
    QByteArray bytes = fixture::romBytes(0x1000, 'R');
    bytes.replace(0x200, 7, QByteArray::fromHex("05 99 09 00 0A 9A 00"));
    return bytes;
}

enum class Fault {
    ReadOnlyRom,
    ReadOnlyFolder,
    ReadOnlyFolderWithBackup,
    FolderLockedAfterOpen,
    FullDisk,
    VanishedFolder,
    BadNumber,
    MissingKey,
    GarbledFile,
    NoOpener,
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
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class TestFailures : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;
    QString path(const QString &name) const { return dir_.filePath(name); }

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

    void failures_data()
    {
        QTest::addColumn<Fault>("fault");
        QTest::addColumn<QString>("warning"); // what the user reads first ("" for none), %1 the ROM
        QTest::addColumn<bool>("written"); // the edit reached the ROM file
        QTest::addColumn<QStringList>("files"); // what the ROM's folder holds after
        QTest::addColumn<QString>("cli"); // corvelle-cli's message for the same fault, "" where none applies

        const QString kept = "\nNothing was written; your changes are still here.";
        // The folder is what cannot be written, and is named.
        const QString folderDenied = "Unable to create file \"%1\".\nThe folder \"" + path("roms")
            + "\" cannot be written: Permission denied.";
        QTest::newRow("read-only ROM")
            << Fault::ReadOnlyRom << QString() << false << QStringList { "red.gb" }
            << "Unable to create file \"%1\".\nPermission denied.\nNothing was written.";
        QTest::newRow("read-only folder")
            << Fault::ReadOnlyFolder << QString() << false << QStringList { "red.gb" }
            << folderDenied + "\nNothing was written.";
        QTest::newRow("read-only folder with a backup")
            << Fault::ReadOnlyFolderWithBackup << QString() << false << QStringList { "red.gb", "red.gb.bak" }
            << folderDenied + "\nNothing was written.";
        QTest::newRow("folder locked after the open") << Fault::FolderLockedAfterOpen << folderDenied + kept
                                                      << false << QStringList { "red.gb" } << QString();
        QTest::newRow("full disk") << Fault::FullDisk << "Stream write error.\nFile too large." + kept
                                   << false << QStringList { "red.gb" } << QString();
        QTest::newRow("vanished folder")
            << Fault::VanishedFolder << "Unable to create file \"%1\".\nNo such file or directory." + kept
            << false << QStringList() << QString();
        QTest::newRow("bad number")
            << Fault::BadNumber << "offsets.ini, line 2, [Youngster] number: \"2x\" is an invalid integer."
            << false << QStringList { "red.gb" }
            << "offsets.ini, line 2, [Youngster] number: \"2x\" is an invalid integer.\nNothing was written.";
        QTest::newRow("missing key")
            << Fault::MissingKey
            << "offsets.ini, line 1, [Youngster]: there is no \"offset\" key, and \"\" is an invalid integer."
            << false << QStringList { "red.gb" }
            << "offsets.ini, line 1, [Youngster]: there is no \"offset\" key, and \"\" is an invalid "
               "integer.\nNothing was written.";
        QTest::newRow("garbled file")
            << Fault::GarbledFile
            << "The offsets file offsets.ini lists no trainer class.\nThe ROM is open, but no "
               "trainer can be chosen until the offsets file is mended and the ROM is "
               "opened again."
            << false << QStringList { "red.gb" }
            << "The offsets file offsets.ini lists no trainer class.\nNothing was written.";
        QTest::newRow("no desktop opener")
            << Fault::NoOpener
            << "The desktop has no program to open " + QDir::toNativeSeparators(path("offsets.ini"))
                + " with. Open it in a text editor yourself; the changes count from the next ROM open."
            << false << QStringList { "red.gb" } << QString();
        QTest::newRow("overwrite after an outside change")
            << Fault::ChangedOnDisk << QString() << true
            << QStringList { "red.gb", "red.gb.bak", "red.gb.changed-*" } << QString();
        QTest::newRow("a backup of another ROM")
            << Fault::ForeignBackup << QString() << true
            << QStringList { "red.gb", "red.gb.bak", "red.gb.bak.1" } << QString();
    }
    void failures()
    {
        QFETCH(Fault, fault);
        QFETCH(QString, warning);
        QFETCH(bool, written);
        QFETCH(QStringList, files);
        QFETCH(QString, cli);
        const QString romPath = path("roms/red.gb");
        const QString folder = path("roms");
        const auto lock = [&](const QString &locked) {
            setWritableProbe([locked](const QString &p) -> std::optional<std::string> {
                if (p == locked || QFileInfo(p).absolutePath() == locked)
                    return std::string("Permission denied");
                return std::nullopt;
            });
        };
        const QByteArray other = fixture::romBytes(0x1000, 'B');
        switch (fault) {
        case Fault::ReadOnlyRom:
            lock(romPath);
            break;
        case Fault::ReadOnlyFolder:
            lock(folder);
            break;
        case Fault::ReadOnlyFolderWithBackup:
            QVERIFY(fixture::writeFile(romPath + ".bak", rom()));
            lock(folder);
            break;
        case Fault::BadNumber:
            QVERIFY(fixture::writeFile(path("offsets.ini"), "[Youngster]\nnumber=2x\noffset=$200\n"));
            break;
        case Fault::MissingKey:
            QVERIFY(fixture::writeFile(path("offsets.ini"), "[Youngster]\nnumber=2\n"));
            break;
        case Fault::GarbledFile:
            QVERIFY(fixture::writeFile(path("offsets.ini"),
                QByteArray("\x7f"
                           "ELF\x02\x01\x01\0\0\0",
                    10)));
            break;
        case Fault::ForeignBackup:
            QVERIFY(fixture::writeFile(romPath + ".bak", other));
            break;
        default:
            break;
        }

        FakeDesktop desktop;
        desktop.openAnswer = fault != Fault::NoOpener;
        desktop.overwriteAnswers = { true };
        Seen seen;
        ui::setErrorHook(collectErrors(seen.errors));
        {
            ui::TfrmMain window(desktop);
            desktop.fileAnswers = { romPath };
            window.findChild<QAction *>("mnuOpen")->trigger();
            const bool opened
                = window.document() && window.document()->offsetsState() == OffsetsState::Loaded;
            if (opened && fault != Fault::NoOpener) {
                window.findChild<QSpinBox *>("txtlevel")->setValue(42);
                switch (fault) {
                case Fault::FolderLockedAfterOpen:
                    lock(folder);
                    break;
                case Fault::VanishedFolder:
                    QVERIFY(QDir(folder).removeRecursively());
                    break;
                case Fault::ChangedOnDisk: {
                    QByteArray theirs = rom();
                    theirs[0x800] = 'X';
                    QVERIFY(fixture::writeFile(romPath, theirs));
                    break;
                }
                default:
                    break;
                }
                if (fault == Fault::FullDisk) {
                    // In a child whose files may not grow: the save runs out of room.
                    const int result = robust::inChild([&] {
                        std::signal(SIGXFSZ, SIG_IGN);
                        const rlimit limit { 1024, 1024 };
                        setrlimit(RLIMIT_FSIZE, &limit);
                        window.findChild<QAction *>("mnuSave")->trigger();
                        return desktop.warnings.size() == 1 && desktop.warnings[0].text == warning
                                && window.isWindowModified()
                                && window.findChild<QSpinBox *>("txtlevel")->value() == 42
                                && desktop.informations.isEmpty()
                            ? 'y'
                            : 'n';
                    });
                    QCOMPARE(result, int('y'));
                    desktop.warnings << FakeDesktop::Message { "Warning", warning };
                } else {
                    window.findChild<QAction *>("mnuSave")->trigger();
                }
            }
            if (fault == Fault::NoOpener)
                window.findChild<QAction *>("mnuINI")->trigger();
            for (const auto &message : desktop.warnings)
                seen.warnings << message.text;
            for (const auto &message : desktop.informations)
                seen.informations << message.text;
            seen.title = window.windowTitle();
            seen.panel1 = window.statusText(1);
            seen.panel2 = window.statusText(2);
            seen.saveEnabled = window.findChild<QAction *>("mnuSave")->isEnabled();
            // The edit is still there where nothing was written.
            if (opened && !written && fault != Fault::NoOpener && fault != Fault::ReadOnlyRom
                && fault != Fault::ReadOnlyFolder && fault != Fault::ReadOnlyFolderWithBackup) {
                QVERIFY(window.isWindowModified());
                QCOMPARE(window.findChild<QSpinBox *>("txtlevel")->value(), 42);
            }
        }
        ui::setErrorHook({});

        QCOMPARE(seen.errors, QStringList());
        const bool readOnly = fault == Fault::ReadOnlyRom || fault == Fault::ReadOnlyFolder
            || fault == Fault::ReadOnlyFolderWithBackup;
        if (readOnly) {
            // Opened to be looked at: said at the open, in the title and the status bar; Save is off.
            QCOMPARE(seen.informations.size(), 1);
            QVERIFY2(seen.informations[0].contains("is open read-only"), qPrintable(seen.informations[0]));
            // What cannot be written is named: the file, or its folder.
            QCOMPARE(seen.informations[0].startsWith("The folder \"" + folder + "\" cannot be written"),
                fault != Fault::ReadOnlyRom);
            QCOMPARE(seen.title, QStringLiteral("Corvelle (read-only)[*]"));
            QCOMPARE(seen.panel2, QStringLiteral("Read-only"));
            QVERIFY(!seen.saveEnabled);
        }
        QCOMPARE(
            seen.warnings.isEmpty() ? QString() : seen.warnings[0], QString(warning).replace("%1", romPath));
        if (fault == Fault::ChangedOnDisk) {
            QCOMPARE(seen.informations.size(), 1);
            QVERIFY(seen.informations[0].contains(
                "The version another program had written was kept as red.gb.changed-"));
        }
        if (fault == Fault::ForeignBackup) {
            // Theirs kept as it is, this ROM's beside it under the next name, and both named.
            QCOMPARE(seen.informations.size(), 1);
            QVERIFY2(QRegularExpression(
                         "^red.gb.bak \\(\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d\\) holds another ROM, not this "
                         "one as it was opened; it was kept as it is, and the untouched ROM was "
                         "kept as red.gb.bak.1.$")
                         .match(seen.informations[0].section('\n', 1))
                         .hasMatch(),
                qPrintable(seen.informations[0]));
            QCOMPARE(fixture::readFile(romPath + ".bak"), other);
            QCOMPARE(fixture::readFile(romPath + ".bak.1"), rom());
        }
        if (fault == Fault::BadNumber || fault == Fault::MissingKey)
            QCOMPARE(seen.panel1, QStringLiteral("INI File Invalid"));
        if (fault == Fault::GarbledFile)
            QCOMPARE(seen.panel1, QStringLiteral("INI File Empty"));

        // The bytes on disk, and nothing left beside them but what the row names.
        const QStringList left = QDir(folder).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(left.size(), files.size());
        for (const QString &name : files)
            QVERIFY2(
                !QDir(folder).entryList({ name }, QDir::Files | QDir::Hidden).isEmpty(), qPrintable(name));
        if (QFileInfo::exists(romPath)) {
            QByteArray expected = rom();
            if (written)
                expected[0x200] = 42;
            QCOMPARE(fixture::readFile(romPath), expected);
        }

        if (cli.isEmpty())
            return;
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli::run(
            { "set", romPath, "Youngster", "00", "--level", "42", "--species", "Bulbasaur,Ivysaur" }, out,
            err);
        QCOMPARE(code, 1);
        QCOMPARE(QString::fromStdString(err.str()), QString(cli).replace("%1", romPath) + "\n");
        QCOMPARE(fixture::readFile(romPath), rom());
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

        const QString missing
            = "Configuration file, offsets.ini, not found.\nIt was looked for in %1, then "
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
