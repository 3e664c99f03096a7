// SPDX-License-Identifier: GPL-3.0-or-later

#include "corvelleapplication.h"
#include "errordisplay.h"
#include "handlerguard.h"
#include "messages/errors.h"
#include "modal.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace corvelle;

namespace {

// Every expected dialog text ends with these two lines, set off from the message by a blank line.
const QString okAndCancelLines
    = "Press OK to ignore and risk data corruption.\nPress Cancel to kill the program.";

// What the user did with the dialog, and what it looked like.
struct Shown {
    // Stays false when no modal appears, or when the next modal is not a QMessageBox, because the
    // callback returns early.
    bool appeared = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons; // left to right
    QString defaultButton;
};

// Ok clicks the leftmost button and Cancel the rightmost; Escape and Close leave the box without
// clicking any button.
enum class Answer { Ok, Cancel, Escape, Close };

QTimer *answerNextBox(Shown &shown, Answer answer)
{
    // The lambda captures shown by reference, so the Shown must outlive the dialog it waits for;
    // each test keeps it on its own stack for the whole call.
    return whenModalShown([&shown, answer](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box)
            return;
        shown.appeared = true;
        shown.caption = box->windowTitle();
        shown.text = box->text();
        shown.icon = box->icon();
        QList<QAbstractButton *> buttons = box->buttons();
        // Sorting by on-screen x makes the recorded order follow what the user sees, whatever
        // order buttons() returns; Answer::Ok and Answer::Cancel rely on this when they pick
        // first() and last().
        std::sort(buttons.begin(), buttons.end(),
            [](auto *a, auto *b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
        for (QAbstractButton *b : buttons)
            shown.buttons << b->text();
        if (box->defaultButton())
            shown.defaultButton = box->defaultButton()->text();
        switch (answer) {
        case Answer::Ok:
            buttons.first()->click();
            break;
        case Answer::Cancel:
            buttons.last()->click();
            break;
        case Answer::Escape:
            QTest::keyClick(box, Qt::Key_Escape);
            break;
        case Answer::Close:
            box->close();
            break;
        }
    });
}

// Throws from a handler's place in the event loop.
class Thrower : public QObject {
public:
    // Only QEvent::User throws; every other event takes the normal QObject path, so the object
    // still works under ordinary event traffic.
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::User)
            throw EReadError();
        return QObject::event(e);
    }
};

} // namespace

// QTest::addColumn<Answer> needs Answer registered as a metatype.
Q_DECLARE_METATYPE(Answer)

class TestErrorDisplay : public QObject {
    Q_OBJECT

    int ended = 0;
    // Holds the end-program callback that was installed before init replaced it, so cleanup can
    // put it back.
    app::EndProgram realEnd;

private slots:
    void init()
    {
        ended = 0;
        // Ending the program becomes a counter, so Cancel, Escape or Close adds 1 to ended instead
        // of stopping the test run.
        realEnd = app::setEndProgram([this] { ++ended; });
    }
    void cleanup()
    {
        app::setEndProgram(realEnd);
        // An open modal here means some box was never answered and would block the next test.
        QVERIFY(!QApplication::activeModalWidget());
    }

    void text_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("shown");
        // A missing final period is added: "Stream read error" becomes "Stream read error."
        // followed by the blank line.
        QTest::newRow("period added") << "Stream read error"
                                      << "Stream read error.\n\n" + okAndCancelLines;
        QTest::newRow("quoted path") << "Unable to open file \"a.gb\""
                                     << "Unable to open file \"a.gb\".\n\n" + okAndCancelLines;
        // A message that already ends in a period gets no second one.
        QTest::newRow("already ends in a period") << "Disk full."
                                                  << "Disk full.\n\n" + okAndCancelLines;
        // An empty message gets no period, which leaves only the blank line and the two lines.
        QTest::newRow("empty") << ""
                               << "\n\n" + okAndCancelLines;
    }
    void text()
    {
        QFETCH(QString, message);
        QFETCH(QString, shown);
        // errorDialogText builds the text without showing any dialog.
        QCOMPARE(app::errorDialogText(message), shown);
    }

    void answers_data()
    {
        QTest::addColumn<Answer>("answer");
        QTest::addColumn<int>("ends");
        QTest::newRow("OK goes on") << Answer::Ok << 0;
        QTest::newRow("Cancel ends") << Answer::Cancel << 1;
        QTest::newRow("Escape ends") << Answer::Escape << 1;
        QTest::newRow("closing ends") << Answer::Close << 1;
    }
    void answers()
    {
        QFETCH(Answer, answer);
        QFETCH(int, ends);
        Shown shown;
        answerNextBox(shown, answer);
        app::showUnhandledError(std::make_exception_ptr(EFOpenError("rom.gb")));
        QVERIFY(shown.appeared);
        QCOMPARE(shown.caption, QStringLiteral("Corvelle"));
        QCOMPARE(shown.icon, QMessageBox::Critical);
        QCOMPARE(shown.text, "Unable to open file \"rom.gb\".\n\n" + okAndCancelLines);
        QCOMPARE(shown.buttons, (QStringList { "&OK", "Cancel" }));
        QCOMPARE(shown.defaultButton, QStringLiteral("&OK"));
        // Only OK lets the program go on: ends is 0 for Ok and 1 for Cancel, Escape and Close.
        QCOMPARE(ended, ends);
    }

    void silentAbortShowsNothing()
    {
        Shown shown;
        // The timer is owned here, so it is destroyed when the test returns, because no box is
        // expected to use it.
        std::unique_ptr<QTimer> answerer(answerNextBox(shown, Answer::Cancel)); // for a box, if one came
        app::showUnhandledError(std::make_exception_ptr(EAbort()));
        // A box is shown, and answered, before the call returns: with what
        // the call may have posted done, none came.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY(!shown.appeared);
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(ended, 0);
    }

    void foreignErrorsAreShownToo_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<QString>("message");
        QTest::newRow("std::exception")
            << std::make_exception_ptr(std::runtime_error("bad_alloc")) << "bad_alloc.";
        QTest::newRow("not an exception class")
            << std::make_exception_ptr(42) << "An error of unknown kind occurred.";
    }
    void foreignErrorsAreShownToo()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(QString, message);
        Shown shown;
        answerNextBox(shown, Answer::Ok);
        app::showUnhandledError(error);
        QCOMPARE(shown.text, message + "\n\n" + okAndCancelLines);
    }

    // A throwing handler, connected as the windows connect theirs, and an
    // event that throws both reach the dialog; after OK the loop goes on.
    void handlersAndEventsReachTheDialog()
    {
        QObject sender;
        int ranToTheError = 0;
        // ui::guarded lets the exception reach the error dialog rather than escape the slot into
        // the signal emission.
        auto handler = ui::guarded([&ranToTheError] {
            ++ranToTheError;
            throw EConvertError("x1");
        });
        QObject::connect(&sender, &QObject::objectNameChanged, &sender, handler);

        Shown fromHandler;
        answerNextBox(fromHandler, Answer::Ok);
        sender.setObjectName("changed");
        QCOMPARE(ranToTheError, 1);
        QCOMPARE(fromHandler.text, "\"x1\" is an invalid integer.\n\n" + okAndCancelLines);

        Thrower thrower;
        Shown fromEvent;
        answerNextBox(fromEvent, Answer::Ok);
        QEvent user(QEvent::User);
        // sendEvent delivers at once, so the throw, the dialog and its OK all happen before the
        // call returns.
        QCoreApplication::sendEvent(&thrower, &user);
        QCOMPARE(fromEvent.text, "Stream read error.\n\n" + okAndCancelLines);

        Shown silent;
        QObject::connect(&sender, &QObject::objectNameChanged, &sender, ui::guarded([] { throw EAbort(); }));
        answerNextBox(silent, Answer::Ok);
        sender.setObjectName("again"); // both handlers run: the first shows, the abort does not
        QVERIFY(silent.appeared);
        // The second name change runs the first handler again, so the box it shows carries the
        // same text; the abort handler adds no box.
        QCOMPARE(silent.text, fromHandler.text);
        // Every box here was answered with OK, so ending the program was never requested.
        QCOMPARE(ended, 0);
    }
};

int main(int argc, char *argv[])
{
    // The application object is created before any widget and before qExec, as Qt requires for
    // widgets.
    app::CorvelleApplication application(argc, argv);
    TestErrorDisplay test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errordisplay.moc"
