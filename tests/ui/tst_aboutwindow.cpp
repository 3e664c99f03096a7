// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmAbout.h"
#include "TfrmMain.h"
#include "appinfo.h"
#include "errordisplay.h"
#include "fakedesktop.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "modal.h"
#include "qtdesktop.h"

#include <QAction>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocumentFragment>

#include <cerrno>

using namespace corvelle;
using corvelle::ui::TfrmAbout;
using corvelle::ui::TfrmMain;

// Tests the About window as main() wires it to the main window: its layout and texts, showing and
// hiding it modally from the Help menu, and what clicking or keying its link does. Most tests run
// over a FakeDesktop whose answer fields are set before the windows are built and whose records
// are read afterwards. init gives each test a fresh desktop and an error hook that keeps each
// reported exception's text in `reported`, and cleanup removes the hook. Because showAbout returns
// only once the window has closed, each answer to the modal window is queued with whenModalShown
// before showAbout is called. Outside Windows and macOS, further tests use the real desktop and
// error display, swap PATH and the end-program hook, and restore both.
class TestAboutWindow : public QObject {
    Q_OBJECT

    // The windows as main() makes them, over the desktop a test chooses.
    struct Windows {
        // main is declared before about, so it is built first and can be about's parent.
        // setAboutWindow is what lets the Help menu's action reach this About window.
        explicit Windows(ui::Desktop &desktop)
            : main(desktop)
            , about(desktop, &main)
        {
            main.setAboutWindow(&about);
            main.show();
        }
        TfrmMain main;
        TfrmAbout about;

        // Unlike findControl, a missing name yields null here rather than ending the run.
        template <typename T = QWidget> T *control(const char *name)
        {
            return about.findChild<T *>(QString::fromLatin1(name));
        }
        // "About" in the Help menu; returns when the window has closed.
        void showAbout() { main.findChild<QAction *>(QStringLiteral("mnuAbout"))->trigger(); }
    };

    // Reassigned in init, so queued answers and records never carry over from one test to the
    // next.
    FakeDesktop desktop;
    // Texts the error hook received, in the order reported.
    std::vector<std::string> reported;

    static void click(QWidget *widget)
    {
        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
    }

private slots:
    void init()
    {
        desktop = FakeDesktop();
        reported.clear();
        // The hook rethrows only to read the message. It catches std::exception and what derives
        // from it.
        ui::setErrorHook([this](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const std::exception &ex) {
                reported.push_back(ex.what());
            }
        });
    }
    void cleanup() { ui::setErrorHook({}); }

    void contents()
    {
        Windows w(desktop);
        TfrmAbout &about = w.about;
        QCOMPARE(about.objectName(), QStringLiteral("frmAbout"));
        QCOMPARE(about.windowTitle(), QStringLiteral("About Corvelle"));
        QCOMPARE(about.pos(), QPoint(612, 265));
        QCOMPARE(about.minimumSize(), QSize(388, 210));
        QCOMPARE(about.maximumSize(), QSize(388, 210));
        const Qt::WindowFlags flags = about.windowFlags();
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // The window is built hidden; only showAbout makes it appear.
        QVERIFY(!about.isVisible());

        // Each label stands at its place and shows its whole text.
        const QList<QPair<const char *, QPoint>> labels
            = { { "Label1", { 112, 16 } }, { "Label2", { 112, 48 } }, { "Label3", { 112, 73 } } };
        for (const auto &[name, topLeft] : labels) {
            auto *label = w.control<QLabel>(name);
            QCOMPARE(label->pos(), topLeft);
            // The size-hint checks and the right-edge check together mean no label's text is cut
            // off or spills past the window.
            QVERIFY(label->width() >= label->sizeHint().width());
            QVERIFY(label->height() >= label->sizeHint().height());
            QVERIFY(label->geometry().right() < about.width());
        }
        QCOMPARE(w.control<QLabel>("Label1")->text(), QStringLiteral("Corvelle v1.0"));
        QCOMPARE(w.control<QLabel>("Label2")->text(), ui::noticeText());
        const QStringList lines = w.control<QLabel>("Label3")->text().split('\n');
        QCOMPARE(lines.size(), 4);
        QCOMPARE(lines[0], QStringLiteral("A tool to edit the simple Trainer battles in"));
        QCOMPARE(lines[1], QStringLiteral("Pok\u00E9mon Red, Blue and Yellow ROMs."));
        QVERIFY(!w.control<QLabel>("Label3")->wordWrap());

        auto *ok = w.control<QPushButton>("btnOK");
        QCOMPARE(ok->text(), QStringLiteral("OK"));
        QCOMPARE(ok->geometry(), QRect(280, 168, 99, 26));
        QVERIFY(!ok->autoDefault() && !ok->isDefault());

        auto *link = w.control<QLabel>("txtURL");
        QCOMPARE(QTextDocumentFragment::fromHtml(link->text()).toPlainText(),
            QStringLiteral("Visit the Veyrholt Tools Homepage!"));
        QVERIFY(link->text().contains("href=\"" + ui::homepage() + "\""));
        QCOMPARE(link->geometry(), QRect(32, 168, 205, 19));
        QCOMPARE(link->font().family(), QStringLiteral("Calibri"));
        QCOMPARE(link->font().pixelSize(), 13);
        QCOMPARE(link->palette().color(QPalette::Link), QColor(Qt::blue));

        QCOMPARE(w.control("Shape1")->geometry(), QRect(9, 152, 367, 1));
        auto *picture = w.control<QLabel>("Image1");
        QCOMPARE(picture->geometry(), QRect(9, 16, 93, 118));
        // 94 × 120 shown in a 93 × 118 label: one column and two rows are cut, not scaled.
        QCOMPARE(picture->pixmap().size(), QSize(94, 120)); // drawn unscaled, clipped
        QVERIFY(!picture->hasScaledContents());
    }

    // OK and the title bar's close both hide the window; it comes back unchanged.
    void showHideShowAgain()
    {
        Windows w(desktop);
        const QString texts = w.control<QLabel>("Label3")->text();
        // OK, then the title bar's close, then OK again: the last run checks that OK still hides a
        // window reopened after a close.
        const std::function<void(TfrmAbout &)> closers[] = {
            [&w](TfrmAbout &) { click(w.control("btnOK")); },
            [](TfrmAbout &about) { about.close(); },
            [&w](TfrmAbout &) { click(w.control("btnOK")); },
        };
        for (const auto &closeIt : closers) {
            bool wasModal = false;
            // Queued before showAbout, because the timer can only fire inside the modal loop that
            // showAbout runs.
            whenModalShown([&](QWidget *modal) {
                // Holds only if the active modal widget is the About window itself and that window
                // is modal.
                wasModal = modal == &w.about && w.about.isModal();
                closeIt(w.about);
            });
            w.showAbout();
            QVERIFY(wasModal);
            QVERIFY(!w.about.isVisible());
            QCOMPARE(w.control<QLabel>("Label3")->text(), texts);
        }
    }

#if !defined(Q_OS_WIN) && !defined(Q_OS_MACOS)
    void linkStartsTheBrowserEachClick()
    {
        desktop.executables["xdg-open"] = "/usr/bin/xdg-open";
        Windows w(desktop);
        for (int clicks = 1; clicks <= 2; ++clicks) {
            // Each click logs one debug line naming the opener; ignoring it keeps it out of the
            // run's output.
            QTest::ignoreMessage(QtDebugMsg, "Path=/usr/bin/xdg-open Params=%s");
            click(w.control("txtURL"));
            // One more start per click: a second click starts the browser again.
            QCOMPARE(desktop.starts.size(), clicks);
        }
        QCOMPARE(desktop.starts[0].program, QStringLiteral("/usr/bin/xdg-open"));
        QCOMPARE(desktop.starts[0].arguments, QStringList { ui::homepage() });
        QVERIFY(reported.empty());
    }

    // The label takes the keyboard focus after OK, the next Tab its link,
    // and Return follows it.
    void linkFollowedFromTheKeyboard()
    {
        desktop.executables["xdg-open"] = "/usr/bin/xdg-open";
        Windows w(desktop);
        // Runs inside the modal loop. After OK, one Tab gives the label focus and a second moves
        // within it to the link, so Return follows the link. Closing the window then lets
        // showAbout return.
        whenModalShown([&](QWidget *about) {
            w.control("btnOK")->setFocus();
            QTest::keyClick(about, Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), w.control("txtURL"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::ignoreMessage(QtDebugMsg, "Path=/usr/bin/xdg-open Params=%s");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            w.about.close();
        });
        w.showAbout();
        QCOMPARE(desktop.starts.size(), 1);
    }

    void linkThatCannotStartRaisesEProcess()
    {
        desktop.executables["xdg-open"] = "/usr/bin/xdg-open";
        // Traced: the reported text is "Failed to execute /usr/bin/xdg-open " + homepage + " :
        // 13", the code passed through as given.
        desktop.startAnswer = { false, 13 };
        Windows w(desktop);
        QTest::ignoreMessage(QtDebugMsg, "Path=/usr/bin/xdg-open Params=%s");
        click(w.control("txtURL"));
        QCOMPARE(reported.size(), std::size_t(1));
        QCOMPARE(QString::fromStdString(reported[0]),
            "Failed to execute /usr/bin/xdg-open " + ui::homepage() + " : 13");
    }

    // The real desktop names the system's reason for a program that does
    // not start.
    void realStartFailuresGiveTheSystemsCode_data()
    {
        // Empty contents means no file is written, so the opener does not exist.
        QTest::addColumn<QByteArray>("contents"); // empty: no file
        QTest::addColumn<bool>("executable");
        QTest::addColumn<int>("code");
        QTest::newRow("missing") << QByteArray() << false << ENOENT;
        QTest::newRow("not executable") << QByteArray("#!/bin/sh\n") << false << EACCES;
        QTest::newRow("no program") << QByteArray("\x01\x02\x03\x04 not a program") << true << ENOEXEC;
    }
    void realStartFailuresGiveTheSystemsCode()
    {
        QFETCH(QByteArray, contents);
        QFETCH(bool, executable);
        QFETCH(int, code);
        QTemporaryDir dir;
        const QString opener = dir.filePath("opener");
        if (!contents.isEmpty()) {
            QFile file(opener);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
            file.close();
            // Only the owner's read right, or read and execute. A script without execute rights
            // gives EACCES; an executable file the system cannot run gives ENOEXEC.
            QVERIFY(file.setPermissions(executable ? QFile::ReadOwner | QFile::ExeOwner : QFile::ReadOwner));
        }
        app::QtDesktop realDesktop;
        const ui::StartResult result = realDesktop.startDetached(opener, { ui::homepage() });
        QVERIFY(!result.started);
        QCOMPARE(result.errorCode, code);
    }

    // The real desktop and the real error display: with no opener on PATH,
    // the error shows over the About window, which stays open and modal.
    void noBrowserShowsTheErrorOverTheAboutWindow()
    {
        QTemporaryDir emptyPath;
        const QByteArray oldPath = qgetenv("PATH");
        // An empty directory as the only PATH entry means no opener is found. The program name is
        // then empty, so the expected text below has two spaces before the URL.
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        // The real error display, so the box it shows can be checked.
        ui::setErrorHook(app::showUnhandledError);
        int ended = 0;
        // A counter replaces the end-program action, so showing the error cannot end the test run;
        // ended must stay 0.
        const app::EndProgram oldEnd = app::setEndProgram([&ended] { ++ended; });

        app::QtDesktop realDesktop;
        Windows w(realDesktop);
        QString shownText;
        QWidget *shownOver = nullptr;
        bool aboutStillModal = false;
        whenModalShown([&](QWidget *about) {
            // Passing about as already makes this timer wait for the error box, not fire again on
            // the About window.
            whenModalShown(
                [&](QWidget *box) {
                    shownText = static_cast<QMessageBox *>(box)->text();
                    shownOver = box->parentWidget();
                    // Clicking the box's button closes it, so the click on txtURL below can
                    // return.
                    static_cast<QMessageBox *>(box)->buttons().first()->click(); // "&OK"
                },
                about);
            QTest::ignoreMessage(QtDebugMsg, "Path= Params=%s");
            click(w.control("txtURL"));
            // Read after the click has returned, that is, after the error box was answered and
            // closed.
            aboutStillModal = QApplication::activeModalWidget() == about && about->isVisible();
            // OK hides the About window so showAbout returns.
            click(w.control("btnOK"));
        });
        w.showAbout();

        // Restored before any comparison, since a failing QCOMPARE returns at once and would leave
        // PATH and the end hook changed for later tests.
        qputenv("PATH", oldPath);
        app::setEndProgram(oldEnd);
        QCOMPARE(shownText, app::errorDialogText("Failed to execute  " + ui::homepage() + " : 2"));
        QCOMPARE(shownOver, &w.about);
        QVERIFY(aboutStillModal);
        QCOMPARE(ended, 0);
        QVERIFY(!w.about.isVisible());
    }
#endif
};

// Builds a widget QApplication, which the windows need.
QTEST_MAIN(TestAboutWindow)
#include "tst_aboutwindow.moc"
