// SPDX-License-Identifier: GPL-3.0-or-later

// The level curve in a window: what the mouse points at is named, and a
// click on a point says which one.
#include "levelcurvewidget.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using corvelle::render::CurveData;
using corvelle::ui::LevelCurveWidget;

class TestLevelCurveWidget : public QObject {
    Q_OBJECT

    std::unique_ptr<LevelCurveWidget> widget;

    // Where a point is drawn at the widget's present size, laid out anew.
    corvelle::render::CurveGeometry chart() const
    {
        // The layout is recomputed from the widget's current curve, size and font on every call
        // rather than kept, so points found after a resize match what is drawn at the new size.
        return corvelle::render::curveGeometry(widget->curve(), QSizeF(widget->size()), widget->font());
    }
    // Index i selects from the present-day trainer series; init fills two entries, so only 0 and 1
    // are valid here.
    QPoint trainer(int i) const { return chart().now.trainers[std::size_t(i)].centre.toPoint(); }
    QPoint leader(int i) const { return chart().now.leaders[std::size_t(i)].centre.toPoint(); }

    // Simulates the mouse resting at a widget-local point, the event that makes a widget show or
    // hide its tooltip.
    void hover(const QPoint &at)
    {
        // A ToolTip help event is what Qt delivers when the mouse rests, so sending it directly
        // skips the hover delay; the global position comes from mapToGlobal so the tooltip is
        // placed as for a real hover.
        QHelpEvent event(QEvent::ToolTip, at, widget->mapToGlobal(at));
        QApplication::sendEvent(widget.get(), &event);
    }

private slots:
    void init()
    {
        widget = std::make_unique<LevelCurveWidget>();
        CurveData data;
        data.now.trainers = { { 0.5, 10, QStringLiteral("Youngster 00, Route 3") },
            { 3.5, 30, QStringLiteral("Lass 05, Route 8") } };
        data.now.leaders = { { 0.9, 14, QStringLiteral("Brock, Pewter Gym") },
            { 1.9, 21, QStringLiteral("Misty, Cerulean Gym") } };
        // The saved series is a copy of the present one, so both series share the same values.
        data.saved = data.now;
        widget->setCurve(data);
        widget->resize(600, 400);
        widget->show();
        // Waiting for exposure makes the size and the screen mapping real before any point is
        // computed or hovered.
        QVERIFY(QTest::qWaitForWindowExposed(widget.get()));
    }
    void cleanup() { widget.reset(); }

    void tooltipNamesThePoint()
    {
        // The offset of two by one pixels checks that a point is hit near its centre, not only
        // exactly on it.
        hover(trainer(1) + QPoint(2, 1));
        QTRY_VERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), QStringLiteral("Lass 05, Route 8\nLevel 30"));
        hover(leader(0));
        QTRY_COMPARE(QToolTip::text(), QStringLiteral("Brock, Pewter Gym\nLevel 14"));
        // Nothing is expected at (300, 40), so the tooltip must go away there.
        hover(QPoint(300, 40));
        QTRY_VERIFY(!QToolTip::isVisible());
    }

    // Also after the widget was resized.
    void clickSaysWhichPoint()
    {
        QSignalSpy trainers(widget.get(), &LevelCurveWidget::trainerClicked);
        QSignalSpy leaders(widget.get(), &LevelCurveWidget::leaderClicked);
        // Of the five gestures, only the left click on trainer(1) before the resize and the one on
        // leader(1) after it should emit, each once with index 1, as the comparisons at the end
        // require.
        QTest::mouseClick(widget.get(), Qt::LeftButton, {}, trainer(1));
        QTest::mouseClick(widget.get(), Qt::LeftButton, {}, QPoint(300, 40));
        widget->resize(900, 500);
        QTest::mouseClick(widget.get(), Qt::LeftButton, {}, leader(1));
        // A right click must not count as a click.
        QTest::mouseClick(widget.get(), Qt::RightButton, {}, trainer(0));
        // Pressed on one point, released on another: no click.
        QTest::mousePress(widget.get(), Qt::LeftButton, {}, trainer(0));
        QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, leader(0));
        QCOMPARE(trainers, QList<QList<QVariant>>({ { 1 } }));
        QCOMPARE(leaders, QList<QList<QVariant>>({ { 1 } }));
    }
};

QTEST_MAIN(TestLevelCurveWidget)
#include "tst_levelcurvewidget.moc"
