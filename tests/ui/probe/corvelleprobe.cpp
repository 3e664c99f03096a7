// SPDX-License-Identifier: GPL-3.0-or-later

// A test-only Qt plugin, loaded into the unchanged program with
// "-plugin corvelleprobe:MODE". It acts as the user and the window system
// would and says on stdout what it saw:
//   close         closes the main window as its title bar's close button does
//   rom           waits for a ROM to be open, says what the status bar's ROM
//                 panel shows, and closes the main window
//   cancel-error  opens About, clicks the link (PATH must hold no opener) and
//                 answers the error dialog with Cancel
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QGenericPlugin>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>

namespace {

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Runs act once found() yields a widget.
void when(std::function<QWidget *()> found, std::function<void(QWidget *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, found = std::move(found), act = std::move(act)] {
        QWidget *w = found();
        if (!w)
            return;
        timer->stop();
        timer->deleteLater();
        act(w);
    });
    timer->start();
}

QWidget *shownMainWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMainWindow *>(w) && w->isVisible() && w->windowHandle()
            && w->windowHandle()->isExposed())
            return w;
    }
    return nullptr;
}

QWidget *modalNamed(const QString &name)
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal && modal->isVisible() && (name.isEmpty() || modal->objectName() == name) ? modal : nullptr;
}

void leftClick(QWidget *w)
{
    const QPointF at = QRectF(w->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, {});
    QMouseEvent release(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton, {}, {});
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
}

class Probe : public QObject {
public:
    explicit Probe(const QString &mode)
    {
        // The application object is still being built; start from its loop.
        QTimer::singleShot(0, this, [mode] {
            if (mode == "close")
                closeMainWindow();
            else if (mode == "rom")
                reportOpenRom();
            else
                cancelAnError();
        });
    }
    ~Probe() override { say("probe: ended normally"); }

private:
    static void closeMainWindow()
    {
        when(shownMainWindow, [](QWidget *main) {
            say(QStringLiteral("shown: %1 \"%2\"").arg(main->objectName(), main->windowHandle()->title()));
            main->windowHandle()->close();
        });
    }

    static void reportOpenRom()
    {
        when(
            []() -> QWidget * {
                QWidget *main = shownMainWindow();
                auto *panel = main ? main->findChild<QLabel *>("StatusBar1Panel1") : nullptr;
                return panel && panel->text() != "No ROM Loaded" ? panel : nullptr;
            },
            [](QWidget *panel) {
                say("rom: " + static_cast<QLabel *>(panel)->text());
                panel->window()->windowHandle()->close();
            });
    }

    static void cancelAnError()
    {
        when(shownMainWindow, [](QWidget *main) {
            when([] { return modalNamed("frmAbout"); },
                [](QWidget *about) {
                    when([about] { return modalNamed({}) != about ? modalNamed({}) : nullptr; },
                        [](QWidget *box) {
                            say("error: " + static_cast<QMessageBox *>(box)->text().section('\n', 0, 0));
                            for (QAbstractButton *b : static_cast<QMessageBox *>(box)->buttons()) {
                                if (b->text() == "Cancel")
                                    b->click();
                            }
                        });
                    leftClick(about->findChild<QWidget *>("txtURL"));
                });
            main->findChild<QAction *>("mnuAbout")->trigger();
        });
    }
};

} // namespace

class CorvelleProbePlugin : public QGenericPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QGenericPluginFactoryInterface_iid FILE "corvelleprobe.json")
public:
    QObject *create(const QString &, const QString &mode) override { return new Probe(mode); }
};

#include "corvelleprobe.moc"
