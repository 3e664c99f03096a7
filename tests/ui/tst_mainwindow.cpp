// SPDX-License-Identifier: GPL-3.0-or-later

#include "TfrmMain.h"
#include "appinfo.h"
#include "clicklistwidget.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "trainerindexmodel.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTest>
#include <QWindow>

using corvelle::ui::TfrmMain;

namespace {

const QStringList speciesLists = { "cmbpoke1", "cmbpoke2", "cmbpoke3", "cmbpoke4", "cmbpoke5", "cmbpoke6" };

// Where this window's group boxes put their client area: the frame, and
// the caption above it.
const QPoint groupClientOrigin(2, 16);

} // namespace

// Each slot gets a freshly built and shown main window from init, destroyed again in cleanup, so
// no slot sees another's changes.
class TestMainWindow : public QObject {
    Q_OBJECT

    FakeDesktop desktop;
    std::unique_ptr<TfrmMain> window;

    // Looks a child up by object name and type; the default type suits checks that need only
    // geometry, visibility or focus.
    template <typename T = QWidget> T *control(const QString &name)
    {
        return findControl<T>(window.get(), name);
    }

private slots:
    void init()
    {
        // The window is built against the FakeDesktop member, so the exact position checked below
        // holds for that desktop.
        window = std::make_unique<TfrmMain>(desktop);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    void cleanup() { window.reset(); }

    void windowFrame()
    {
        QCOMPARE(window->objectName(), QStringLiteral("frmMain"));
        QCOMPARE(window->windowHandle()->title(), QStringLiteral("Corvelle"));
        QCOMPARE(window->pos(), QPoint(491, 192));
        // Equal minimum and maximum sizes make the window fixed in size, which matches the missing
        // maximize button.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
        QVERIFY(flags & Qt::WindowMinimizeButtonHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);

        // 465 x 491 below the menu bar: the controls' area, the party's
        // pictures under it, and the status bar; the moves and stats beside
        // them make it 915 wide, and View > Moves and Stats takes them away.
        const int menuHeight = window->menuBar()->height();
        auto *movesView = control<QAction>("mnuMovesView");
        QVERIFY(movesView->isChecked());
        // 491 is 468 of central widget plus 23 of status bar; 915 wide is 465 plus the 440-wide
        // moves group at x 465, leaving 10 pixels to the right edge.
        QCOMPARE(window->size(), QSize(915, menuHeight + 491));
        QCOMPARE(control("grpMoves")->geometry(), QRect(465, 4, 440, 454));
        // Hiding the moves view must shrink the window back to 465 wide, and triggering again
        // restores 915.
        movesView->trigger();
        QCOMPARE(window->size(), QSize(465, menuHeight + 491));
        QCOMPARE(window->centralWidget()->geometry(), QRect(0, menuHeight, 465, 468));
        QCOMPARE(window->statusBar()->geometry(), QRect(0, menuHeight + 468, 465, 23));
        QVERIFY(!control("grpMoves")->isVisible());
        movesView->trigger();
        QCOMPARE(window->size(), QSize(915, menuHeight + 491));

        const QFont font = window->centralWidget()->font();
        QCOMPARE(font.family(), QStringLiteral("Calibri"));
        QCOMPARE(font.pixelSize(), 13);
        // The status bar and a species list must carry the same font as the central widget, not
        // merely the same family.
        QCOMPARE(window->statusBar()->font(), font);
        QCOMPARE(control<QComboBox>("cmbpoke4")->font(), font);
    }

    void controlGeometry_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("inGroup");
        // Rows marked inGroup are offset by groupClientOrigin in controlGeometry.
        QTest::addColumn<QRect>("table"); // relative to the parent's client area

        QTest::newRow("Image1") << "Image1" << false << QRect(0, 0, 465, 95);
        QTest::newRow("GroupBox1") << "GroupBox1" << false << QRect(10, 104, 166, 244);
        QTest::newRow("GroupBox2") << "GroupBox2" << false << QRect(192, 104, 264, 244);
        QTest::newRow("lsttrainers") << "lsttrainers" << true << QRect(12, 7, 136, 176);
        QTest::newRow("Label2") << "Label2" << true << QRect(12, 199, 76, 16);
        QTest::newRow("cmbIndex") << "cmbIndex" << true << QRect(97, 192, 51, 23);
        QTest::newRow("Label1") << "Label1" << true << QRect(62, 23, 116, 16);
        QTest::newRow("txtlevel") << "txtlevel" << true << QRect(189, 16, 52, 23);
        QTest::newRow("cmbpoke1") << "cmbpoke1" << true << QRect(14, 64, 107, 23);
        QTest::newRow("cmbpoke2") << "cmbpoke2" << true << QRect(134, 64, 107, 23);
        QTest::newRow("cmbpoke3") << "cmbpoke3" << true << QRect(14, 112, 107, 23);
        QTest::newRow("cmbpoke4") << "cmbpoke4" << true << QRect(134, 112, 107, 23);
        QTest::newRow("cmbpoke5") << "cmbpoke5" << true << QRect(14, 160, 107, 23);
        QTest::newRow("cmbpoke6") << "cmbpoke6" << true << QRect(134, 160, 107, 23);
        // Not the form's: the pictures, under both groups.
        QTest::newRow("GroupBox3") << "GroupBox3" << false << QRect(10, 356, 446, 102);
    }
    void controlGeometry()
    {
        QFETCH(QString, name);
        QFETCH(bool, inGroup);
        QFETCH(QRect, table);
        // Example: lsttrainers at (12, 7) in its group's client area is expected at (14, 23) in
        // the group box itself.
        const QRect expected = inGroup ? table.translated(groupClientOrigin) : table;
        QCOMPARE(control(name)->geometry(), expected);
    }

    void startState()
    {
        // Both groups start disabled, since no ROM is loaded yet.
        for (const char *group : { "GroupBox1", "GroupBox2" })
            QVERIFY(!control(group)->isEnabled());
        QCOMPARE(control<QGroupBox>("GroupBox1")->title(), QStringLiteral("Trainer Class"));
        QCOMPARE(control<QGroupBox>("GroupBox2")->title(), QStringLiteral("Pok\u00E9mon Team"));
        QCOMPARE(control<QLabel>("Label1")->text(), QStringLiteral("Level of all Pok\u00E9mon:"));
        QCOMPARE(control<QLabel>("Label2")->text(), QStringLiteral("Trainer Index:"));
        QVERIFY(!control<QLabel>("Image1")->pixmap().isNull());
        QCOMPARE(control<QLabel>("Image1")->pixmap().size(), QSize(465, 95));

        auto *trainers = control<QListWidget>("lsttrainers");
        QCOMPARE(trainers->count(), 0);
        QCOMPARE(trainers->currentRow(), -1);
        QCOMPARE(trainers->selectionMode(), QAbstractItemView::SingleSelection);
        QVERIFY(!trainers->isSortingEnabled());
        auto *index = control<QComboBox>("cmbIndex");
        QCOMPARE(index->count(), 0);
        QCOMPARE(index->currentIndex(), -1);
        QVERIFY(!index->isEditable());
        // The trainer-index combo must use the TrainerIndexModel, which is checked before it is
        // swapped out below.
        auto *indices = qobject_cast<corvelle::ui::TrainerIndexModel *>(index->model());
        QVERIFY(indices);
        // A row to show, lent for the look: the window's model keeps its owner.
        QStandardItemModel one(1, 1);
        // QComboBox::setModel deletes the old model when the combo is its parent, so the parent is
        // cleared first to keep it alive, then restored after the swap.
        indices->setParent(nullptr);
        index->setModel(&one);
        index->showPopup();
        // Popup rows are expected to be 15 pixels tall, the same as in the species lists below.
        QCOMPARE(index->view()->sizeHintForRow(0), 15);
        index->hidePopup();
        // The index model is put back before the stack-allocated model goes out of scope.
        index->setModel(indices);
        indices->setParent(index);

        auto *level = control<QSpinBox>("txtlevel");
        QCOMPARE(level->value(), 0);
        QCOMPARE(level->minimum(), 0);
        QCOMPARE(level->maximum(), 100);
        QCOMPARE(level->singleStep(), 1);

        auto *group = control("GroupBox2");
        for (const QString &name : speciesLists) {
            auto *list = control<QComboBox>(name);
            // 152 entries run from index 0, Missingno., through 151, Mew.
            QCOMPARE(list->count(), 152);
            QCOMPARE(list->itemText(0), QStringLiteral("Missingno."));
            QCOMPARE(list->itemText(29), QStringLiteral("Nidoran (f)"));
            QCOMPARE(list->itemText(151), QStringLiteral("Mew"));
            QCOMPARE(list->currentIndex(), -1);
            QVERIFY(!list->isEditable());
            list->showPopup();
            QCOMPARE(list->view()->sizeHintForRow(151), 15);
            list->hidePopup();
            // isEnabledTo checks the list's own enabled state relative to the disabled group, so
            // the list is on but inert until the group is enabled.
            QVERIFY(list->isEnabledTo(group)); // itself enabled, inert while its group is off
        }

        QCOMPARE(window->statusText(0), corvelle::ui::noticeText());
        QCOMPARE(window->statusText(1), QStringLiteral("No ROM Loaded"));
        const int widths[] = { 260, 130 };
        int left = 0;
        // Panels are laid out left to right: panel 0 at x 0 and 260 wide, panel 1 at x 260 and 130
        // wide.
        for (int i = 0; i < 2; ++i) {
            auto *panel = control<QLabel>(QStringLiteral("StatusBar1Panel%1").arg(i));
            QCOMPARE(panel->geometry().left(), left);
            QCOMPARE(panel->width(), widths[i]);
            QCOMPARE(panel->alignment(), Qt::AlignCenter);
            QCOMPARE(panel->frameShadow(), QFrame::Sunken);
            left += widths[i];
        }
        // The notice fits its panel on one line.
        const QLabel *notice = control<QLabel>("StatusBar1Panel0");
        // The notice's width in the panel's font must stay below the panel's content width, so it
        // is not cut or wrapped.
        QVERIFY(notice->fontMetrics().horizontalAdvance(notice->text()) < notice->contentsRect().width());
    }

    void focusOrder()
    {
        // Disabled groups would take their children out of the focus chain, so both are enabled
        // first.
        control("GroupBox1")->setEnabled(true);
        control("GroupBox2")->setEnabled(true);
        QStringList order;
        const QStringList expected = QStringList { "lsttrainers", "cmbIndex", "txtlevel" } + speciesLists;
        QWidget *w = control("lsttrainers");
        // The focus chain also passes through unnamed or unlisted widgets, such as a spin box's
        // inner editor, so only the first visit of each expected name is recorded; 200 steps stops
        // the walk if the chain cycles without reaching every name.
        for (int steps = 0; steps < 200 && order.size() < expected.size();
             ++steps, w = w->nextInFocusChain()) {
            if (expected.contains(w->objectName()) && !order.contains(w->objectName()))
                order << w->objectName();
        }
        QCOMPARE(order, expected);
        // Groups, labels and the picture must never take focus.
        for (const char *inert : { "GroupBox1", "GroupBox2", "Label1", "Label2", "Image1" })
            QCOMPARE(control(inert)->focusPolicy(), Qt::NoFocus);
    }

    void menus()
    {
        // One expected menu entry: an empty name marks a separator, picture means an icon is set,
        // and enabled is the state with no ROM loaded.
        struct Item {
            const char *name;
            QString text;
            QKeySequence shortcut;
            bool picture;
            bool enabled;
        };
        struct Menu {
            const char *name;
            QString text;
            QList<Item> items;
        };
        // File, Edit, View, Party, Help: Help last and Edit after File, as
        // desktops place them.
        const QList<Menu> expected = {
            { "mnuFile", "&File",
                { { "mnuOpen", "Open ROM...", QKeySequence("Ctrl+O"), true, true },
                    { "mnuSave", "Save ROM", QKeySequence("Ctrl+S"), true, false },
                    { "mnuSaveAs", "Save ROM As...", QKeySequence("Ctrl+Shift+S"), false, false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuExportPatch", "Export Patch...", QKeySequence(), false, false },
                    { "mnuExportCard", "Export Party Card...", QKeySequence(), false, false },
                    // Quit last, as desktops place it.
                    { "mnuBreak", "", QKeySequence(), false, true },
                    { "mnuQuit", "Quit", QKeySequence("Alt+F4"), true, true } } },
            { "mnuEdit", "&Edit",
                { { "mnuUndo", "Undo", QKeySequence(QKeySequence::Undo), false, false },
                    { "mnuRedo", "Redo", QKeySequence(QKeySequence::Redo), false, false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuCopyParty", "Copy Party", QKeySequence(QKeySequence::Copy), false, false },
                    { "mnuPasteParty", "Paste Party", QKeySequence(QKeySequence::Paste), false, false } } },
            { "mnuView", "&View",
                { { "mnuINI", "Edit INI File", QKeySequence(), true, true },
                    { "", "", QKeySequence(), false, true },
                    { "mnuTrainers", "All Trainers", QKeySequence("Ctrl+T"), false, false },
                    { "mnuMovesView", "Moves and Stats", QKeySequence("Ctrl+M"), false, true },
                    { "mnuHints", "Hints", QKeySequence(), false, false } } },
            { "mnuParty", "&Party",
                { { "mnuAdd", "Add Pok\u00E9mon", QKeySequence("Ctrl+Shift+A"), false, false },
                    { "mnuRemove", "Remove Last Pok\u00E9mon", QKeySequence("Ctrl+Shift+D"), false, false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuEachLevel", "A Level for Each Pok\u00E9mon", QKeySequence("Ctrl+Shift+L"), false,
                        false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuClass", "Trainer &Class...", QKeySequence("Ctrl+K"), false, false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuRoomLeft", "No ROM Loaded", QKeySequence(), false, false } } },
            // Tools before Help, as desktops place it.
            { "mnuTools", "&Tools",
                { { "mnuCheckGame", "Check With the Game", QKeySequence("Ctrl+G"), false, false },
                    { "mnuCheckAfterSave", "Check After Each Save", QKeySequence(), false, true },
                    { "mnuPreviewBattle", "Preview Battle", QKeySequence("Ctrl+B"), false, false },
                    { "", "", QKeySequence(), false, true },
                    { "mnuBalance", "Balance...", QKeySequence(), false, false } } },
            { "mnuHelp", "&Help", { { "mnuAbout", "About", QKeySequence(), true, true } } },
        };
        // The pictures come once the window is shown: no menu is open before.
        QTRY_VERIFY(!control<QAction>("mnuOpen")->icon().isNull());
        // The bar's entries are compared in order, menu by menu and item by item, so any added,
        // missing or moved entry fails.
        const QList<QAction *> bar = window->menuBar()->actions();
        QCOMPARE(bar.size(), expected.size());
        for (int m = 0; m < bar.size(); ++m) {
            QCOMPARE(bar[m]->menu()->objectName(), QString::fromLatin1(expected[m].name));
            QCOMPARE(bar[m]->text(), expected[m].text);
            const QList<QAction *> items = bar[m]->menu()->actions();
            QCOMPARE(items.size(), expected[m].items.size());
            for (int i = 0; i < items.size(); ++i) {
                const Item &want = expected[m].items[i];
                QCOMPARE(items[i]->objectName(), QString::fromLatin1(want.name));
                QCOMPARE(items[i]->text(), want.text);
                QCOMPARE(items[i]->shortcut(), want.shortcut);
                // Only presence of an icon is compared, not which icon.
                QCOMPARE(!items[i]->icon().isNull(), want.picture);
                QCOMPARE(items[i]->isEnabled(), want.enabled);
                // mnuBreak sets Quit apart as a line does.
                QCOMPARE(items[i]->isSeparator(),
                    QByteArray(want.name).isEmpty() || QByteArray(want.name) == "mnuBreak");
            }
        }
    }

    void shortcutsFollowEnabledItems()
    {
        // Shortcuts only fire in the active window, so activation is awaited first.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QSignalSpy opened(control<QAction>("mnuOpen"), &QAction::triggered);
        QSignalSpy saved(control<QAction>("mnuSave"), &QAction::triggered);
        // Ctrl+S comes first while Save is disabled and must not trigger it; Ctrl+O must trigger
        // Open exactly once.
        QTest::keyClick(window.get(), Qt::Key_S, Qt::ControlModifier);
        QTest::keyClick(window.get(), Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(saved.size(), 0);
        QCOMPARE(opened.size(), 1);
    }

    void quitClosesTheWindow()
    {
        // mnuBreak acts as a separator, so triggering it must leave the window open.
        control<QAction>("mnuBreak")->trigger(); // nothing happens
        QVERIFY(window->isVisible());
        control<QAction>("mnuQuit")->trigger();
        QVERIFY(!window->isVisible());
    }

    // Ctrl+Q quits beside Alt+F4, as desktops have it.
    void ctrlQQuits()
    {
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        // Alt+F4 is Quit's listed shortcut, yet Ctrl+Q must also close the window.
        QTest::keyClick(window.get(), Qt::Key_Q, Qt::ControlModifier);
        QVERIFY(!window->isVisible());
    }

    // The class handler must run for each click of the user, also on the
    // class already selected, and for keyboard moves, but never for a
    // selection set by the program.
    void classListReportsOnlyTheUsersClicks()
    {
        auto *list = control<corvelle::ui::ClickListWidget>("lsttrainers");
        // The list sits in GroupBox1 and would ignore mouse and keys while that group is disabled.
        control("GroupBox1")->setEnabled(true);
        list->addItems({ "Youngster", "Bug Catcher", "Lass" });
        QSignalSpy clicks(list, &corvelle::ui::ClickListWidget::userClicked);
        auto clickRow = [list](int row) {
            QTest::mouseClick(
                list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
        };

        // A selection set by the program must emit nothing.
        list->setCurrentRow(0);
        QCOMPARE(clicks.size(), 0);
        clickRow(1);
        QCOMPARE(list->currentRow(), 1);
        QCOMPARE(clicks.size(), 1);
        // Clicking the already-current row still counts, giving 2.
        clickRow(1);
        QCOMPARE(clicks.size(), 2);
        // A keyboard move to row 2 counts as a user choice, giving 3.
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(list->currentRow(), 2);
        QCOMPARE(clicks.size(), 3);
        QTest::keyClick(list, Qt::Key_Down); // already last: nothing changes
        QCOMPARE(clicks.size(), 3);
        // A right click leaves the count at 3.
        QTest::mouseClick(
            list->viewport(), Qt::RightButton, {}, list->visualItemRect(list->item(0)).center());
        QCOMPARE(clicks.size(), 3);
    }

    void levelIsLimitedToItsBounds_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("in range") << "42" << 42 << "42";
        QTest::newRow("upper bound") << "100" << 100 << "100";
        QTest::newRow("above") << "150" << 100 << "100";
        QTest::newRow("far above") << "99999" << 100 << "100";
        // Letters are not accepted, so the value set beforehand, 7, remains.
        QTest::newRow("not a number") << "abc" << 7 << "7";
    }
    void levelIsLimitedToItsBounds()
    {
        QFETCH(QString, typed);
        QFETCH(int, value);
        QFETCH(QString, shown);
        control("GroupBox2")->setEnabled(true);
        auto *level = control<QSpinBox>("txtlevel");
        // 7 is the known starting value, which the not-a-number row expects to survive.
        level->setValue(7);
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        level->setFocus();
        // Selecting all makes the typed text replace the 7 rather than append to it.
        level->selectAll();
        QTest::keyClicks(level, typed);
        QCOMPARE(level->value(), value); // in force while still typing, for a save by shortcut
        // Moving focus to the first species list makes the spin box finish editing, after which
        // value and text must still agree with the row.
        control("cmbpoke1")->setFocus(); // leaving the field
        QCOMPARE(level->value(), value);
        QCOMPARE(level->text(), shown);
    }
};

// QTEST_MAIN creates the application and runs every private slot as a test, with init and cleanup
// around each.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
