// SPDX-License-Identifier: GPL-3.0-or-later

// View › All Trainers through the real windows: images laid out as the
// games', the shipped offsets files in a temporary working directory, the
// dialogs answered by the fake desktop.
#include "TfrmMain.h"
#include "core/romfixture.h"
#include "errorcollector.h"
#include "fakedesktop.h"
#include "findcontrol.h"
#include "game/species.h"
#include "gamefacts/gamefactsrom.h"
#include "handlerguard.h"
#include "levelchangedialog.h"
#include "levelcurvewidget.h"
#include "messages/errors.h"
#include "overviewwindow.h"
#include "render/partycard.h"
#include "support/levelfacts.h"
#include "trainertablemodel.h"
#include "windowfixture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QRegularExpression>
#include <QSpinBox>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using corvelle::ui::LevelChangeChoice;
using corvelle::ui::OverviewWindow;
using corvelle::ui::TfrmMain;

namespace {

const gamefacts::Game &gameNamed(const QString &name)
{
    return name == QLatin1String("Yellow") ? gamefacts::yellow : gamefacts::red;
}

// The trainers of the game whose party holds the species.
int holding(const gamefacts::Rom &rom, const char *species)
{
    int count = 0;
    for (const gamefacts::Record &record : rom.records)
        count += std::any_of(record.ids.begin(), record.ids.end(),
            [&](std::uint8_t id) { return corvelle::species::labelOf(id) == species; });
    return count;
}

} // namespace

class TestOverview : public QObject, WindowFixture<> {
    Q_OBJECT

    // The game's image as name, opened with Open ROM.
    gamefacts::Rom open(const QString &release, const QString &name)
    {
        const gamefacts::Rom rom = gamefacts::build(gameNamed(release));
        if (!fixture::writeFile(path(name), rom.bytes))
            qFatal("cannot write %s", qPrintable(name));
        WindowFixture::open(path(name));
        return rom;
    }

    // The All Trainers windows there are (a window of its own, not the main one's child).
    static QList<OverviewWindow *> overviews()
    {
        QList<OverviewWindow *> found;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *frm = qobject_cast<OverviewWindow *>(widget))
                found << frm;
        }
        return found;
    }
    // View › All Trainers, shown and ready.
    OverviewWindow *overview()
    {
        findControl<QAction>(window.get(), "mnuTrainers")->trigger();
        const QList<OverviewWindow *> found = overviews();
        if (found.size() != 1 || !QTest::qWaitForWindowExposed(found[0]))
            qFatal("All Trainers did not show");
        auto *shown = qobject_cast<QSortFilterProxyModel *>(
            findControl<QTableView>(found[0], "tblTrainers")->model());
        if (!shown)
            qFatal("All Trainers shows no filtered rows");
        testModel(shown->sourceModel());
        testModel(shown);
        return found[0];
    }
    template <typename T = QWidget> T *control(const QString &name)
    {
        return findControl<T>(overviews().value(0), name);
    }
    QTableView *table() { return control<QTableView>("tblTrainers"); }
    const corvelle::render::CurveData &curve()
    {
        return control<corvelle::ui::LevelCurveWidget>("chtCurve")->curve();
    }
    int points() { return int(curve().now.trainers.size() + curve().now.leaders.size()); }

    // A row's text in a column, as the table shows it now.
    QString cell(int row, int column) { return table()->model()->index(row, column).data().toString(); }
    bool bold(int row) { return table()->model()->index(row, 0).data(Qt::FontRole).value<QFont>().bold(); }
    // The row "Class Index", where the filter lets it through.
    int rowOf(const QString &name)
    {
        for (int r = 0; r < table()->model()->rowCount(); ++r) {
            if (cell(r, 0) + ' ' + cell(r, 1) == name)
                return r;
        }
        return -1;
    }
    QStringList column(int column)
    {
        QStringList texts;
        for (int r = 0; r < table()->model()->rowCount(); ++r)
            texts << cell(r, column) + (bold(r) ? "*" : "");
        return texts;
    }
    void filter(const QString &text)
    {
        auto *field = control<QLineEdit>("txtFilter");
        field->clear();
        QTest::keyClicks(field, text);
    }
    void changeLevels(QList<LevelChangeChoice> choices)
    {
        desktop.levelChangeChoices = choices;
        control<QAction>("mnuChangeLevels")->trigger();
    }
    corvelle::Document &document() { return *window->document(); }

private slots:
    void init()
    {
        QVERIFY(startWindow([this] {
            for (const char *ini : { "offsets.ini", "offsets-yellow.ini" })
                QFile::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/") + ini, path(ini));
        }));
    }
    void cleanup()
    {
        const QStringList reached = errors;
        window.reset();
        const bool overviewsLeft = !overviews().isEmpty();
        stopWindow();
        QVERIFY2(reached.isEmpty(), qPrintable(reached.join('\n')));
        QVERIFY(!overviewsLeft); // the main window took its own with it
    }

    // The rows the filter leaves as the user types, the count under them
    // and the points of the chart (one a trainer with a stage).
    void filter_data()
    {
        QTest::addColumn<QString>("release");
        QTest::addColumn<QString>("query");
        QTest::addColumn<int>("rows"); // -1: the trainers holding a Pidgey
        QTest::addColumn<int>("points"); // -1: not counted here
        QTest::newRow("everyone") << "Red"
                                  << "" << 391 << 352;
        QTest::newRow("a class") << "Red"
                                 << "brock" << 1 << 1;
        QTest::newRow("a place in capitals") << "Red"
                                             << "PEWTER" << 2 << 2;
        QTest::newRow("part of a place") << "Red"
                                         << "mt. moon" << 12 << 12;
        QTest::newRow("accent left out") << "Red"
                                         << "pokemon tower" << 19 << -1;
        QTest::newRow("a species") << "Red"
                                   << "Pidgey" << -1 << -1;
        QTest::newRow("nothing") << "Red"
                                 << "Missingno" << 0 << 0;
        QTest::newRow("Yellow, everyone") << "Yellow"
                                          << "" << 396 << 343;
    }
    void filter()
    {
        QFETCH(QString, release);
        QFETCH(QString, query);
        QFETCH(int, rows);
        QFETCH(int, points);
        const gamefacts::Rom rom = open(release, "game.gb");
        OverviewWindow *frm = overview();
        QCOMPARE(rom.records.size(), release == "Red" ? 391 : 396);
        if (rows < 0)
            rows = holding(rom, "Pidgey");
        filter(query);
        QCOMPARE(table()->model()->rowCount(), rows);
        QCOMPARE(control<QLabel>("lblCount")->text(),
            QStringLiteral("%1 of %2 trainers").arg(rows).arg(rom.records.size()));
        if (points >= 0)
            QCOMPARE(this->points(), points);
        // Asked for again, the same window comes forward.
        QCOMPARE(overview(), frm);
    }

    // Enter or a double-click shows the trainer in the main window, which
    // comes forward; Enter in the filter goes on to its first row.
    void showsTheTrainerInTheMainWindow()
    {
        open("Red", "red.gb");
        overview();
        auto *classes = findControl<QListWidget>(window.get(), "lsttrainers");
        const auto shown = [&] {
            return classes->currentItem()->text() + ' '
                + findControl<QComboBox>(window.get(), "cmbIndex")->currentText();
        };
        filter("misty");
        QTest::keyClick(control("txtFilter"), Qt::Key_Return);
        QVERIFY(table()->hasFocus());
        QTest::keyClick(table(), Qt::Key_Return);
        QCOMPARE(shown(), QStringLiteral("Misty 00"));
        QCOMPARE(window->shownTrainer(), (corvelle::TrainerKey { *document().classRow("Misty"), 0 }));

        // Beside the chart, the party card of the row the table is on.
        const QPixmap card = control<QLabel>("lblCard")->pixmap();
        QCOMPARE(card.size(),
            corvelle::partyCardSize(
                int(document().trainer({ *document().classRow("Misty"), 0 }).view.members.size())));

        filter("pewter");
        const int jr = rowOf("Jr. Trainer (m) 00");
        table()->scrollTo(table()->model()->index(jr, 0));
        const QPoint at = table()->visualRect(table()->model()->index(jr, 2)).center();
        // As the window system sends it: a click, then the second press as a double-click.
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(table()->viewport(), Qt::LeftButton, {}, at);
        QCOMPARE(shown(), QStringLiteral("Jr. Trainer (m) 00"));
    }

    // A change made in the main window shows in the table at once, in bold,
    // with the curve as saved behind the new one; saving ends both, and the
    // window's Undo is the main window's.
    void unsavedChangesShowAtOnce()
    {
        const gamefacts::Rom rom = open("Red", "red.gb");
        overview();
        const QString before = cell(0, 5);
        QCOMPARE(cell(0, 0) + cell(0, 1), QStringLiteral("Youngster00"));
        QVERIFY(!bold(0) && !curve().saved);

        findControl<QSpinBox>(window.get(), "txtlevel")->setValue(42);
        QCOMPARE(cell(0, 5), QStringLiteral("42"));
        QVERIFY(bold(0));
        QVERIFY(curve().saved);
        QCOMPARE(column(5).filter(QRegularExpression("\\*$")).size(), 1);

        findControl<QAction>(window.get(), "mnuSave")->trigger();
        QVERIFY(!bold(0));
        QVERIFY(!curve().saved);
        QCOMPARE(cell(0, 5), QStringLiteral("42"));

        QAction *undo = nullptr;
        for (QAction *action : control<QMenu>("mnuEdit")->actions())
            undo = action->text() == findControl<QAction>(window.get(), "mnuUndo")->text() ? action : undo;
        QVERIFY(undo && undo->text().startsWith("Undo Level of Youngster 00"));
        undo->trigger();
        QCOMPARE(cell(0, 5), before);
        QVERIFY(bold(0));
        Q_UNUSED(rom);
    }

    // While the dialog is open the table and the chart show each choice and
    // the document holds none of them; OK makes one step of them all, and
    // Undo gives back every byte.
    void changeLevelsMakesOneStep()
    {
        const gamefacts::Rom rom = open("Red", "red.gb");
        overview();
        filter("mt. moon");
        const QStringList levels = column(5);
        const gamefacts::Record &youngster = rom.records[2];
        QCOMPARE(youngster.className, QStringLiteral("Youngster"));
        QCOMPARE(youngster.index, 2);
        const int row = rowOf("Youngster 02");
        QCOMPARE(cell(row, 5), QString::number(youngster.levels[0]));

        // The card beside the chart shows the choice as the table does.
        table()->selectionModel()->setCurrentIndex(
            table()->model()->index(row, 0), QItemSelectionModel::NoUpdate);
        const auto cardShown = [&] { return control<QLabel>("lblCard")->pixmap().toImage(); };
        const QImage cardBefore = cardShown();
        QImage cardPreviewed;
        QStringList summaries;
        QStringList previewed;
        desktop.previewSeen = [&](const QString &summary) {
            summaries << summary;
            previewed << cell(row, 5) + (bold(row) ? "*" : "");
            cardPreviewed = cardShown();
            QVERIFY(cardPreviewed != cardBefore);
            QVERIFY(!document().isModified());
            QVERIFY(curve().saved);
        };
        changeLevels({ { { 1.2, 0 }, std::nullopt }, { { 1.5, 1 }, 1 } });
        QCOMPARE(desktop.questions.last(),
            QStringLiteral("Changes the levels of the 12 trainers the table shows."));
        QCOMPARE(previewed,
            (QStringList { QString::number(levelfacts::changedLevel(youngster.levels[0], 120, 0)) + "*",
                QString::number(levelfacts::changedLevel(youngster.levels[0], 150, 1)) + "*" }));
        QVERIFY2(
            summaries.last().startsWith("12 levels of 12 trainers change"), qPrintable(summaries.last()));

        QCOMPARE(cell(row, 5), QString::number(levelfacts::changedLevel(youngster.levels[0], 150, 1)));
        QVERIFY(bold(row));
        QCOMPARE(cardShown(), cardPreviewed);
        QCOMPARE(document().changes().size(), std::size_t(12));
        QCOMPARE(QString::fromStdString(document().history().undoText()),
            QStringLiteral("Levels of 12 trainers \u00D71.5 +1"));
        QCOMPARE(findControl<QAction>(window.get(), "mnuUndo")->text(),
            QStringLiteral("Undo Levels of 12 trainers \u00D71.5 +1"));

        findControl<QAction>(window.get(), "mnuSave")->trigger();
        QVERIFY(fixture::readFile(path("red.gb")) != rom.bytes);
        findControl<QAction>(window.get(), "mnuUndo")->trigger();
        QVERIFY(!document().history().canUndo());
        findControl<QAction>(window.get(), "mnuSave")->trigger();
        QCOMPARE(column(5), levels);
        QCOMPARE(fixture::readFile(path("red.gb")), rom.bytes);
    }

    // The dialog itself: every field goes to the preview at once, whose
    // sentence it shows, and makes the choice.
    void changeLevelsDialog()
    {
        corvelle::ui::LevelChangeDialog dialog;
        QList<LevelChangeChoice> seen;
        dialog.setPreview([&](const LevelChangeChoice &choice) {
            seen << choice;
            return QStringLiteral("preview %1").arg(seen.size());
        });
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0].change.scale, 1.0);
        findControl<QSpinBox>(&dialog, "spnScale")->setValue(150);
        findControl<QSpinBox>(&dialog, "spnAdd")->setValue(-2);
        findControl<QComboBox>(&dialog, "cmbFromStage")->setCurrentIndex(3);
        QCOMPARE(seen.size(), 4);
        const LevelChangeChoice choice = dialog.choice();
        QCOMPARE(choice.change.scale, 1.5);
        QCOMPARE(choice.change.add, -2);
        QCOMPARE(choice.fromStage, std::optional(2));
        QCOMPARE(seen.last().fromStage, std::optional(2));
        QCOMPARE(findControl<QLabel>(&dialog, "lblSummary")->text(), QStringLiteral("preview 4"));
        QVERIFY(findControl<QLabel>(&dialog, "lblRule")->text().contains("halves up"));
    }

    // Cancel: the rows, the chart and the history as they were.
    void cancelLeavesEverythingAsItWas()
    {
        open("Red", "red.gb");
        overview();
        const QStringList levels = column(5);
        const int shown = points();
        desktop.levelChangeCancelled = true;
        bool previewed = false;
        desktop.previewSeen = [&](const QString &) { previewed = column(5) != levels; };
        changeLevels({ { { 2.0, 0 }, std::nullopt } });
        QVERIFY(previewed);
        QCOMPARE(column(5), levels);
        QCOMPARE(points(), shown);
        QVERIFY(!curve().saved);
        QVERIFY(!document().isModified());
        QVERIFY(!document().history().canUndo());
    }

    // Rows selected are the trainers it takes; a stage narrows them.
    void selectedRowsOnly()
    {
        open("Red", "red.gb");
        overview();
        filter("route 3");
        table()->selectRow(0);
        QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::ShiftModifier,
            table()->visualRect(table()->model()->index(2, 0)).center());
        QCOMPARE(control<QLabel>("lblCount")->text().section(", ", 1), QStringLiteral("3 selected"));
        changeLevels({ { { 1.0, 5 }, std::nullopt } });
        QCOMPARE(desktop.questions.last(), QStringLiteral("Changes the levels of the 3 trainers selected."));
        QCOMPARE(document().changes().size(), std::size_t(3));

        table()->clearSelection();
        filter("");
        changeLevels({ { { 1.0, 1 }, 8 } });
        QCOMPARE(QString::fromStdString(document().history().undoText()),
            QStringLiteral("Levels of 21 trainers +1"));
    }

    // The filter finds the moves the game will give each party, special
    // moves and unsaved changes included; the strongest member follows an
    // edit, and the column sorts by its total.
    void movesAndTheStrongest()
    {
        using Model = corvelle::ui::TrainerTableModel;
        open("Red", "red.gb");
        overview();
        const corvelle::TrainerKey brock { *document().classRow("Brock"), 0 };
        // The game's own party, unsaved: Geodude (74) at 12, Onix (95) at 14.
        document().setParty(brock, { corvelle::PartyKind::PerMember, 0, { { 12, 74 }, { 14, 95 } } });
        // Onix never learns Bide: Brock's gym gives it.
        filter("bide");
        QVERIFY(rowOf("Brock 00") >= 0);
        QCOMPARE(cell(rowOf("Brock 00"), Model::StrongestColumn), QStringLiteral("Onix Lv14 (149)"));
        filter("EARTHQ");
        QCOMPARE(rowOf("Brock 00"), -1);
        filter("EARTHQ");
        document().setMemberLevel(brock, 0, 31); // Geodude learns Earthquake at 31
        const int row = rowOf("Brock 00");
        QVERIFY(row >= 0 && bold(row));
        QCOMPARE(cell(row, Model::StrongestColumn), QStringLiteral("Geodude Lv31 (251)"));
        QCOMPARE(table()->model()->index(row, Model::MembersColumn).data(Qt::ToolTipRole).toString(),
            QStringLiteral("Geodude Lv31: Rock Throw, Selfdestruct, Harden, Earthquake\n"
                           "Onix Lv14: Tackle, Screech, \u2605 Bide"));

        filter("");
        table()->sortByColumn(Model::StrongestColumn, Qt::DescendingOrder);
        static const QRegularExpression total(QStringLiteral("\\((\\d+)\\)$"));
        int last = corvelle::maxStat * 5;
        for (int r = 0; r < table()->model()->rowCount(); ++r) {
            const QRegularExpressionMatch match = total.match(cell(r, Model::StrongestColumn));
            QVERIFY2(match.hasMatch(), qPrintable(cell(r, Model::StrongestColumn)));
            QVERIFY2(match.captured(1).toInt() <= last, qPrintable(cell(r, Model::StrongestColumn)));
            last = match.captured(1).toInt();
        }
    }

    // A click on a point selects its trainer's row.
    void clickOnThePointSelectsTheRow()
    {
        open("Red", "red.gb");
        overview();
        auto *chart = control<corvelle::ui::LevelCurveWidget>("chtCurve");
        const QPoint brock = chart->chart().now.leaders.front().centre.toPoint();
        QTest::mouseClick(chart, Qt::LeftButton, {}, brock);
        const QModelIndex current = table()->currentIndex();
        QCOMPARE(cell(current.row(), 0) + ' ' + cell(current.row(), 1), QStringLiteral("Brock 00"));
        QVERIFY(table()->selectionModel()->isRowSelected(current.row()));
    }

    void exportChart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("start"); // of the file; empty: refused
        QTest::addColumn<QString>("title"); // of an SVG
        const QString title = QStringLiteral("Level curve of red.gb, Pok\u00E9mon Red");
        QTest::newRow("PNG") << "chart.png"
                             << "" << QByteArray("\x89PNG") << "";
        QTest::newRow("SVG, in capitals") << "chart.SVG"
                                          << "" << QByteArray("<?xml") << title;
        QTest::newRow("SVG of a filter")
            << "chart.svg"
            << " tower " << QByteArray("<?xml") << title + ": trainers matching \"tower\"";
        QTest::newRow("neither") << "chart.gif"
                                 << "" << QByteArray() << "";
    }
    void exportChart()
    {
        QFETCH(QString, name);
        QFETCH(QString, query);
        QFETCH(QByteArray, start);
        QFETCH(QString, title);
        open("Red", "red.gb");
        overview();
        filter(query);
        desktop.fileAnswers = QStringList { path(name) };
        control<QAction>("mnuExportChart")->trigger();
        if (start.isEmpty()) {
            QCOMPARE(desktop.warnings.size(), 1);
            QCOMPARE(
                desktop.warnings[0].text, QStringLiteral("Name the chart with .png or .svg at its end."));
            QVERIFY(!QFile::exists(path(name)));
            return;
        }
        QVERIFY(desktop.warnings.isEmpty());
        QVERIFY(fixture::readFile(path(name)).startsWith(start));
        if (name.endsWith(".png"))
            QCOMPARE(QImage(path(name)).size(), QSize(1200, 600));
        if (!title.isEmpty()) {
            QXmlStreamReader svg(fixture::readFile(path(name)));
            QVERIFY(svg.readNextStartElement() && svg.readNextStartElement());
            QCOMPARE(svg.name(), QStringLiteral("title"));
            QCOMPARE(svg.readElementText(), title);
        }
    }

    // Another ROM fills the window anew; a file that is no ROM closes the
    // one open, and the window empties.
    void followsTheDocument()
    {
        open("Red", "red.gb");
        overview();
        filter("brock");
        open("Yellow", "yellow.gb");
        QCOMPARE(control<QLabel>("lblCount")->text(), QStringLiteral("1 of 396 trainers"));
        filter("");
        QCOMPARE(points(), 343);
        QVERIFY(fixture::writeFile(path("none.gb"), QByteArray(0x200, 'x')));
        desktop.fileAnswers = QStringList { path("none.gb") };
        findControl<QAction>(window.get(), "mnuOpen")->trigger();
        QCOMPARE(window->document(), nullptr);
        QCOMPARE(control<QLabel>("lblCount")->text(), QStringLiteral("0 of 0 trainers"));
        QCOMPARE(points(), 0);
        QVERIFY(!control<QAction>("mnuChangeLevels")->isEnabled());
        QVERIFY(!control<QAction>("mnuExportChart")->isEnabled());
    }
};

QTEST_MAIN(TestOverview)
#include "tst_overview.moc"
