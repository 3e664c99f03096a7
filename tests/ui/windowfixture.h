// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "TfrmMain.h"
#include "errorcollector.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "handlerguard.h"
#include "windowlook.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Qt's checks of a model's promises, made again at each of its changes for
// as long as it lives; a broken one fails the test that made the change.
inline void testModel(QAbstractItemModel *model)
{
    if (!model->findChild<QAbstractItemModelTester *>(QString(), Qt::FindDirectChildrenOnly))
        new QAbstractItemModelTester(model, QAbstractItemModelTester::FailureReportingMode::QtTest, model);
}

// The main window as the editing, history and overview tests drive it:
// shown over a temporary folder that is the working directory, its
// dialogs answered by a fake desktop, and whatever reaches the error
// display collected. A test class derives from it beside QObject and
// calls startWindow() in init() and stopWindow() in cleanup().
template <typename Desktop = FakeDesktop> class WindowFixture {
protected:
    QString startDir;
    std::unique_ptr<QTemporaryDir> dir;
    Desktop desktop;
    std::unique_ptr<corvelle::ui::TfrmMain> window;
    QStringList errors; // messages that reached the error display
    int aborts = 0; // silent aborts, which never reach it

    QString path(const QString &name) const { return dir->filePath(name); }
    template <typename T = QWidget> T *control(const QString &name)
    {
        return findControl<T>(window.get(), name);
    }
    QComboBox *species(int k) { return control<QComboBox>(QStringLiteral("cmbpoke%1").arg(k)); }
    // Open ROM… answered with this file; an empty one cancels.
    void open(const QString &file)
    {
        desktop.fileAnswers = QStringList { file };
        findControl<QAction>(window.get(), "mnuOpen")->trigger();
    }
    void save() { findControl<QAction>(window.get(), "mnuSave")->trigger(); }
    // The class of that name chosen in the list, then the trainer at that index.
    void choose(const char *className, int index)
    {
        auto *classes = control<QListWidget>("lsttrainers");
        const QList<QListWidgetItem *> named
            = classes->findItems(QString::fromUtf8(className), Qt::MatchExactly);
        QVERIFY2(!named.isEmpty(), className);
        classes->setCurrentRow(classes->row(named.first()));
        window->lsttrainersClick();
        auto *indices = control<QComboBox>("cmbIndex");
        indices->setCurrentIndex(index);
        emit indices->activated(index);
    }
    Look look() const { return lookOf(*window); }

    // A new folder, desktop and window; false where the window did not show.
    // `prepare` runs in the folder before the window is made.
    template <typename Prepare> bool startWindow(Prepare prepare)
    {
        startDir = QDir::currentPath();
        dir = std::make_unique<QTemporaryDir>();
        if (!dir->isValid() || !QDir::setCurrent(dir->path()))
            return false;
        desktop = Desktop();
        errors.clear();
        aborts = 0;
        corvelle::ui::setErrorHook(collectErrors(errors, &aborts));
        prepare();
        window = std::make_unique<corvelle::ui::TfrmMain>(desktop);
        // The trainer indices and the species, under every test that drives the window.
        testModel(control<QComboBox>("cmbIndex")->model());
        testModel(species(1)->model());
        window->show();
        return QTest::qWaitForWindowExposed(window.get());
    }
    bool startWindow()
    {
        return startWindow([] {});
    }
    void stopWindow()
    {
        window.reset();
        corvelle::ui::setErrorHook({});
        QDir::setCurrent(startDir);
        dir.reset();
    }
};
