// SPDX-License-Identifier: GPL-3.0-or-later

// Hints and the balance assistant through the real windows, on an image
// laid out as the game's with Pidgey's level evolutions in its records:
// the mark beside a member follows its edits, View › Hints goes to the
// trainer, All Trainers filters the trainers with hints, and Tools ›
// Balance… is previewed, applied as one step, and undone.
#include "balance/balanceplan.h"
#include "balance/hintbook.h"
#include "core/romfixture.h"
#include "game/species.h"
#include "gamefacts/evolutionsrom.h"
#include "gamefacts/gamefactsrom.h"
#include "hintsdialog.h"
#include "overviewwindow.h"
#include "trainertablemodel.h"
#include "windowfixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTreeWidget>

using namespace corvelle;

namespace {

std::uint8_t id(const char *name)
{
    return species::idOf(*species::positionOfName(name));
}

template <typename T> T *topLevel(const char *name)
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(name))
            return qobject_cast<T *>(widget);
        if (auto *child = widget->findChild<T *>(QLatin1String(name)))
            return child;
    }
    return nullptr;
}

} // namespace

class TestBalanceWindow : public QObject, WindowFixture<> {
    Q_OBJECT

    Document &document() { return *window->document(); }

    // A trainer with a level for each member, no leader (whose strongest
    // may have a hint of its own), its first member made a Pidgeot below 36.
    TrainerKey earlyPidgeot()
    {
        for (const TrainerRow &row : HintBook::of(document()).scene().rows) {
            if (row.kind == PartyKind::PerMember && row.leader < 0 && row.stage) {
                document().setSpecies(row.key, 0, *species::positionOf(id("Pidgeot")));
                document().setMemberLevel(row.key, 0, 12);
                return row.key;
            }
        }
        qFatal("no party with a level for each member");
    }

private slots:
    void init()
    {
        QVERIFY(startWindow([this] {
            QFile::copy(QStringLiteral(CORVELLE_SOURCE_DIR "/offsets.ini"), path("offsets.ini"));
        }));
        gamefacts::Rom rom = gamefacts::build(gamefacts::red);
        evolutionsrom::addLevelEvolution(rom.bytes, movesrom::red, id("Pidgey"), 18, id("Pidgeotto"));
        evolutionsrom::addLevelEvolution(rom.bytes, movesrom::red, id("Pidgeotto"), 36, id("Pidgeot"));
        gamefacts::fixChecksum(rom.bytes);
        QVERIFY(fixture::writeFile(path("red.gb"), rom.bytes));
        open(path("red.gb"));
        QVERIFY(window->document());
    }
    void cleanup()
    {
        const QStringList reached = errors;
        stopWindow();
        QVERIFY2(reached.isEmpty(), qPrintable(reached.join('\n')));
    }

    // The mark beside the member says why, goes once its level is one the
    // game's evolutions give, and comes back with Undo.
    void markFollowsEdits()
    {
        const TrainerKey key = earlyPidgeot();
        window->showTrainer(key);
        auto *mark = control<QLabel>("lblMemberHint1");
        QVERIFY(mark->isVisible());
        QVERIFY(mark->toolTip().contains("Pidgeotto becomes Pidgeot at 36"));
        // Beside its own list, inside the group.
        QCOMPARE(mark->x(), species(1)->geometry().right() + 2);
        QVERIFY(mark->parentWidget()->rect().contains(mark->geometry()));
        control<QSpinBox>("txtlevel1")->setValue(36);
        QVERIFY(!mark->isVisible());
        findControl<QAction>(window.get(), "mnuUndo")->trigger();
        QVERIFY(mark->isVisible());
    }

    // Every hint listed; Go to Trainer shows the one chosen.
    void hintsListGoesToTrainer()
    {
        findControl<QAction>(window.get(), "mnuHints")->trigger();
        auto *list = topLevel<QTreeWidget>("lstHints");
        QVERIFY(list && list->isVisible());
        const std::vector<Hint> &hints = HintBook::of(document()).hints();
        QCOMPARE(std::size_t(list->topLevelItemCount()), hints.size());
        const int last = list->topLevelItemCount() - 1;
        list->setCurrentItem(list->topLevelItem(last));
        topLevel<QPushButton>("btnGoToTrainer")->click();
        QCOMPARE(window->shownTrainer(), hints.back().key);
        // An edit that adds a hint shows in the open list.
        const int before = list->topLevelItemCount();
        earlyPidgeot();
        QCOMPARE(list->topLevelItemCount(), before + 1);
        QCOMPARE(std::size_t(list->topLevelItemCount()), HintBook::of(document()).hints().size());
    }

    // Has hints leaves the trainers with any; the column counts them.
    void overviewFilter()
    {
        findControl<QAction>(window.get(), "mnuTrainers")->trigger();
        auto *table = topLevel<QTableView>("tblTrainers");
        QVERIFY(table);
        std::set<TrainerKey> withHints;
        for (const Hint &hint : HintBook::of(document()).hints())
            withHints.insert(hint.key);
        QVERIFY(!withHints.empty());
        QVERIFY(std::size_t(table->model()->rowCount()) > withHints.size());
        topLevel<QCheckBox>("chkHasHints")->setChecked(true);
        QCOMPARE(std::size_t(table->model()->rowCount()), withHints.size());
        const QString count
            = table->model()->index(0, corvelle::ui::TrainerTableModel::HintsColumn).data().toString();
        QVERIFY(count.toInt() > 0);
        topLevel<QCheckBox>("chkHasHints")->setChecked(false);
        QVERIFY(std::size_t(table->model()->rowCount()) > withHints.size());
    }

    // The preview shows the target and each change; Apply is one step of
    // the history, Undo gives back the very image; Cancel changes nothing.
    void balanceInOneStep()
    {
        const QByteArray opened = fixture::readFile(path("red.gb"));
        BalanceOptions options;
        options.target = *parseTarget("leaders");
        options.evolve = true;
        desktop.balanceChoices = { options };
        desktop.balanceCancelled = true;
        findControl<QAction>(window.get(), "mnuBalance")->trigger();
        QCOMPARE(desktop.balancePreviews.size(), 1);
        QVERIFY(!document().isModified());

        desktop.balanceChoices = { options };
        desktop.balanceCancelled = false;
        findControl<QAction>(window.get(), "mnuBalance")->trigger();
        const corvelle::ui::BalancePreviewShown &shown = desktop.balancePreviews.last();
        QCOMPARE(shown.chart.target.size(), std::size_t(balanceStages));
        QVERIFY(shown.chart.saved);
        QVERIFY(!shown.changes.isEmpty());
        QVERIFY(document().isModified());
        QCOMPARE(int(document().changes().size()), int(shown.changes.size()));
        QVERIFY(QString::fromStdString(document().history().undoText()).startsWith("Balance of "));
        findControl<QAction>(window.get(), "mnuUndo")->trigger();
        QVERIFY(!document().isModified());
        const RomImage image = document().editedImage().image;
        QByteArray bytes;
        for (std::int32_t k = 0; k < image.size(); ++k)
            bytes.append(char(*image.byteAt(k)));
        QCOMPARE(bytes, opened);
        // The typed target starts from the game's curve.
        QVERIFY(std::all_of(
            desktop.balanceTyped.begin(), desktop.balanceTyped.end(), [](int l) { return l >= 1; }));
    }
};

QTEST_MAIN(TestBalanceWindow)
#include "tst_balancewindow.moc"
