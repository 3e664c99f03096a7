// SPDX-License-Identifier: GPL-3.0-or-later

// The level curve chart: the SVG's elements, the PNG's pixels, where points
// fall at the edges of the scales, pointing at a point, and failed writes.
#include "messages/errors.h"
#include "render/curvefixture.h"
#include "render/levelcurve.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using namespace corvelle;
using namespace corvelle::render;

namespace {

// What a test reads of an SVG: how many elements of each class, the
// vertices of each polyline, and each element's <title>.
struct Svg {
    QMap<QString, int> count; // by class
    QMap<QString, int> vertices; // of the polylines, by class
    QMap<QString, QStringList> titles; // by the class of their element
    QString error;
};

Svg parsed(const QByteArray &bytes)
{
    Svg svg;
    QXmlStreamReader xml(bytes);
    QStringList open; // classes of the open elements
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const QString cls = xml.attributes().value(QStringLiteral("class")).toString();
            if (xml.name() == QLatin1String("title") && !open.isEmpty()) {
                const QString owner = open.last();
                open << QString();
                svg.titles[owner] << xml.readElementText();
                open.removeLast();
                continue;
            }
            open << cls;
            ++svg.count[cls];
            if (xml.name() == QLatin1String("polyline")) {
                const QString points = xml.attributes().value(QStringLiteral("points")).toString();
                svg.vertices[cls] = int(points.split(QLatin1Char(' '), Qt::SkipEmptyParts).size());
            }
        } else if (xml.isEndElement()) {
            open.removeLast();
        }
    }
    if (xml.hasError())
        svg.error = xml.errorString();
    return svg;
}

QByteArray svgOf(const CurveData &data, const QSize &size)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    writeCurveSvg(data, size, buffer);
    return buffer.data();
}

CurveSeries series(int trainers, int leaders, const QString &label = QStringLiteral("T"))
{
    CurveSeries s;
    for (int i = 0; i < trainers; ++i)
        s.trainers.push_back({ (i % 90) / 10.0, 5 + i % 60, label + QString::number(i) });
    for (int i = 0; i < leaders; ++i)
        s.leaders.push_back({ i * 0.7, 12 + 4 * i, QStringLiteral("L") + QString::number(i) });
    return s;
}

// Takes `room` bytes, then fails, like a disk that fills up.
class FullDevice : public QIODevice {
public:
    explicit FullDevice(qint64 room)
        : room_(room)
    {
        open(QIODevice::WriteOnly);
    }

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *, qint64 size) override
    {
        const qint64 n = qMin(size, room_);
        room_ -= n;
        return n > 0 ? n : -1;
    }

private:
    qint64 room_;
};

bool isGround(QRgb pixel)
{
    return qGray(pixel) > 200;
}

} // namespace

class TestLevelCurve : public QObject {
    Q_OBJECT
private slots:
    // One element per point and one leaders' line, for the current series
    // and the saved one alike; each current point says whose it is.
    void svgElements_data()
    {
        QTest::addColumn<int>("trainers");
        QTest::addColumn<int>("leaders");
        QTest::addColumn<int>("savedTrainers"); // -1: no saved series
        QTest::addColumn<int>("savedLeaders");
        QTest::newRow("a game's worth") << 340 << 13 << -1 << 0;
        QTest::newRow("with the saved levels") << 340 << 13 << 340 << 13;
        QTest::newRow("saved with fewer leaders") << 12 << 5 << 12 << 2;
        QTest::newRow("nothing passes the filter") << 0 << 0 << 0 << 0;
        QTest::newRow("one leader: no line") << 3 << 1 << -1 << 0;
    }
    void svgElements()
    {
        QFETCH(int, trainers);
        QFETCH(int, leaders);
        QFETCH(int, savedTrainers);
        QFETCH(int, savedLeaders);
        CurveData data { series(trainers, leaders, QStringLiteral("Jr. Trainer <f> & co ")), std::nullopt };
        if (savedTrainers >= 0)
            data.saved = series(savedTrainers, savedLeaders);

        const Svg svg = parsed(svgOf(data, QSize(600, 400)));
        QCOMPARE(svg.error, QString());
        QCOMPARE(svg.count.value(QStringLiteral("trainer")), trainers);
        QCOMPARE(svg.count.value(QStringLiteral("leader")), leaders);
        QCOMPARE(svg.count.value(QStringLiteral("leaders")), leaders >= 2 ? 1 : 0);
        QCOMPARE(svg.vertices.value(QStringLiteral("leaders")), leaders >= 2 ? leaders : 0);
        QCOMPARE(svg.count.value(QStringLiteral("saved-trainer")), std::max(savedTrainers, 0));
        QCOMPARE(svg.count.value(QStringLiteral("saved-leader")), savedLeaders);
        QCOMPARE(svg.vertices.value(QStringLiteral("saved-leaders")), savedLeaders >= 2 ? savedLeaders : 0);
        // The legend names the saved series only when there is one.
        QCOMPARE(svg.count.value(QStringLiteral("legend-text")), savedTrainers >= 0 ? 3 : 2);

        const QStringList titles = svg.titles.value(QStringLiteral("trainer"));
        QCOMPARE(titles.size(), trainers);
        if (trainers > 0)
            QCOMPARE(titles.last(),
                QStringLiteral("Jr. Trainer <f> & co %1\nLevel %2")
                    .arg(trainers - 1)
                    .arg(data.now.trainers.back().level));
    }

    // The PNG has the asked size, and the trainers' points are dark on the
    // light ground where the layout puts them.
    void png_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("600 x 400") << QSize(600, 400);
        QTest::newRow("1200 x 800") << QSize(1200, 800);
        QTest::newRow("900 x 400") << QSize(900, 400);
    }
    void png()
    {
        QFETCH(QSize, size);
        CurveData data = fixture::gameCurve();
        data.saved = fixture::gameCurve(-8).now;
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        writeCurvePng(data, size, buffer);
        QVERIFY(buffer.data().startsWith("\x89PNG"));
        const QImage image = QImage::fromData(buffer.data(), "PNG");
        QCOMPARE(image.size(), size);

        const CurveGeometry g = curveGeometry(data, QSizeF(size), curveFont(QSizeF(size)));
        QVERIFY(isGround(image.pixel(1, 1)));
        // Leaders' marks have a light edge, and the legend's ground veils what
        // lies beneath.
        const auto covered = [&](const QPointF &p) {
            return g.legend.box.contains(p)
                || std::any_of(g.now.leaders.begin(), g.now.leaders.end(), [&](const CurveMark &l) {
                       return QLineF(l.centre, p).length() <= g.look.leaderSize + 2;
                   });
        };
        int seen = 0;
        for (const CurveMark &m : g.now.trainers) {
            if (covered(m.centre))
                continue;
            QVERIFY2(!isGround(image.pixel(m.centre.toPoint())), qPrintable(m.text));
            ++seen;
        }
        QVERIFY(seen > 300);
        // The text is drawn: the "Badges" title's middle is not all ground.
        const QPoint title = g.titles.front().at.toPoint();
        bool inked = false;
        for (int x = title.x() - 20; x < title.x() + 20; ++x)
            inked = inked || !isGround(image.pixel(x, title.y() - 3));
        QVERIFY(inked);
    }

    // No point crosses the axes or leaves its stage's column, at the ends of
    // both scales and beyond them, at any size.
    void pointsStayInside_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("x");
        QTest::addColumn<int>("level");
        QTest::addColumn<int>("column");
        const QList<QSize> sizes { QSize(600, 400), QSize(1200, 800), QSize(300, 200) };
        for (const QSize &s : sizes) {
            const QByteArray at = QByteArray::number(s.width()) + "x" + QByteArray::number(s.height()) + ": ";
            QTest::newRow(at + "first stage, level 1") << s << 0.0 << 1 << 0;
            QTest::newRow(at + "first stage, level 100") << s << 0.0 << 100 << 0;
            QTest::newRow(at + "last stage, level 1") << s << 8.99 << 1 << 8;
            QTest::newRow(at + "last stage, level 100") << s << 8.99 << 100 << 8;
            QTest::newRow(at + "end of a stage") << s << 2.999 << 50 << 2;
            QTest::newRow(at + "start of a stage") << s << 3.0 << 50 << 3;
            QTest::newRow(at + "before the first stage, level 0") << s << -2.0 << 0 << 0;
            QTest::newRow(at + "after the last stage, level 255") << s << 12.0 << 255 << 8;
            QTest::newRow(at + "not a number") << s << std::nan("") << 40 << 0;
        }
    }
    void pointsStayInside()
    {
        QFETCH(QSize, size);
        QFETCH(double, x);
        QFETCH(int, level);
        QFETCH(int, column);
        CurveData data;
        data.now.trainers.push_back({ x, level, {} });
        data.now.leaders.push_back({ x, level, {} });
        const CurveGeometry g = curveGeometry(data, QSizeF(size), curveFont(QSizeF(size)));
        const double width = g.plot.width() / curveStages;
        const QRectF columnRect(g.plot.left() + column * width, g.plot.top(), width, g.plot.height());
        const auto inside = [&](const QPointF &centre, double extent) {
            return columnRect.contains(
                QRectF(centre - QPointF(extent, extent), QSizeF(2 * extent, 2 * extent)));
        };
        QVERIFY(inside(g.now.trainers.front().centre, g.look.radius));
        QVERIFY(inside(g.now.leaders.front().centre, g.look.leaderSize));
    }

    // The nearest point within reach; a leader over a trainer at the same
    // place; nothing far from every point.
    void pointingAtAPoint()
    {
        CurveData data;
        data.now.trainers = { { 1.5, 20, QStringLiteral("A") }, { 1.6, 21, QStringLiteral("B") },
            { 5.5, 40, QStringLiteral("C") } };
        data.now.leaders = { { 5.5, 40, QStringLiteral("Boss") } };
        data.saved = CurveSeries { { { 7.5, 80, QStringLiteral("old") } }, {} };
        const CurveGeometry g = curveGeometry(data, QSizeF(600, 400), curveFont(QSizeF(600, 400)));
        const QPointF a = g.now.trainers[0].centre;
        const QPointF b = g.now.trainers[1].centre;

        auto hit = curveHitAt(g, a + (b - a) * 0.3, 4);
        QVERIFY(hit && !hit->leader && hit->index == 0);
        hit = curveHitAt(g, a + (b - a) * 0.7, 4);
        QVERIFY(hit && !hit->leader && hit->index == 1);
        hit = curveHitAt(g, g.now.trainers[2].centre, 4);
        QVERIFY(hit && hit->leader && hit->index == 0);
        QVERIFY(!curveHitAt(g, a + QPointF(0, g.look.radius + 6), 4));
        // The saved series is only a picture.
        QVERIFY(!curveHitAt(g, g.saved->trainers[0].centre, 4));
    }

    // The parties of one battle share an x: the leaders' line passes them
    // once, at the highest, and goes on; each party keeps its own mark.
    void oneBattleIsOneVertex()
    {
        CurveData data;
        data.now.leaders = { { 7.5, 50, QStringLiteral("Lance") }, { 8.5, 61, QStringLiteral("Champion 00") },
            { 8.5, 65, QStringLiteral("Champion 01") }, { 8.5, 63, QStringLiteral("Champion 02") } };
        data.saved = data.now;
        const CurveGeometry g = curveGeometry(data, QSizeF(600, 400), curveFont(QSizeF(600, 400)));
        for (const CurveMarks &marks : { g.now, *g.saved }) {
            QCOMPARE(marks.leaders.size(), std::size_t(4));
            QCOMPARE(marks.line.size(), 2);
            QCOMPARE(marks.line[0], marks.leaders[0].centre);
            QCOMPARE(marks.line[1], marks.leaders[2].centre); // level 65
            QCOMPARE(marks.leaders[1].centre.x(), marks.leaders[3].centre.x());
        }
        const Svg svg = parsed(svgOf(data, QSize(600, 400)));
        QCOMPARE(svg.count.value(QStringLiteral("leader")), 4);
        QCOMPARE(svg.vertices.value(QStringLiteral("leaders")), 2);
    }

    // An exported chart's title stands above the plot, in the picture and as
    // the SVG's own title; a chart without one gives the plot that room.
    void title()
    {
        CurveData data = fixture::gameCurve();
        const QSizeF size(600, 400);
        const CurveGeometry untitled = curveGeometry(data, size, curveFont(size));
        QVERIFY(!untitled.title);
        data.title = QStringLiteral("Level curve of red.gb, Pok\u00E9mon Red: trainers matching \"<gym>\"");
        const CurveGeometry titled = curveGeometry(data, size, curveFont(size));
        QVERIFY(titled.title);
        QCOMPARE(titled.title->text, data.title);
        QVERIFY(titled.title->at.y() < titled.plot.top());
        QVERIFY(titled.plot.top() > untitled.plot.top());
        QCOMPARE(titled.plot.bottom(), untitled.plot.bottom());

        const Svg svg = parsed(svgOf(data, size.toSize()));
        QCOMPARE(svg.error, QString());
        QCOMPARE(svg.count.value(QStringLiteral("chart-title")), 1);
        QCOMPARE(svg.titles.value(QString()), QStringList { data.title });
        QCOMPARE(parsed(svgOf(fixture::gameCurve(), size.toSize())).titles.value(QString()),
            QStringList { QStringLiteral("Level curve") });
    }

    // A file in a folder that does not exist is refused with the project's
    // error, and a device that refuses bytes reports a write error.
    void failedWrites()
    {
        const CurveData data = fixture::gameCurve();
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("no such folder/curve"));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, saveCurvePng(data, QSize(600, 400), path + ".png"));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, saveCurveSvg(data, QSize(600, 400), path + ".svg"));

        FullDevice full(1000);
        QVERIFY_THROWS_EXCEPTION(EWriteError, writeCurvePng(data, QSize(600, 400), full));
        FullDevice alsoFull(1000);
        QVERIFY_THROWS_EXCEPTION(EWriteError, writeCurveSvg(data, QSize(600, 400), alsoFull));
        // No picture has such a side.
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QVERIFY_THROWS_EXCEPTION(EWriteError, writeCurvePng(data, QSize(0, 400), buffer));
        QVERIFY_THROWS_EXCEPTION(EWriteError, writeCurvePng(data, QSize(curveMaxSide + 1, 400), buffer));
        QVERIFY(buffer.data().isEmpty());
    }

    // Written files read back as what the device writers give.
    void savedFiles()
    {
        const CurveData data = fixture::gameCurve();
        QTemporaryDir dir;
        const QString svgPath = dir.filePath(QStringLiteral("curve.svg"));
        saveCurveSvg(data, QSize(600, 400), svgPath);
        QFile svg(svgPath);
        QVERIFY(svg.open(QIODevice::ReadOnly));
        QCOMPARE(svg.readAll(), svgOf(data, QSize(600, 400)));

        const QString pngPath = dir.filePath(QStringLiteral("curve.png"));
        saveCurvePng(data, QSize(640, 480), pngPath);
        QCOMPARE(QImage(pngPath).size(), QSize(640, 480));
    }
};

QTEST_MAIN(TestLevelCurve)
#include "tst_levelcurve.moc"
