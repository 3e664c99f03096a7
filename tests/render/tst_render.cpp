// SPDX-License-Identifier: GPL-3.0-or-later

#include "render/partycard.h"
#include "render/pictureimage.h"

#include <QTest>

#include <set>

using namespace corvelle;

Q_DECLARE_METATYPE(Palette)

namespace {

// A 56×56 frame of all four shades, different for each seed.
Picture frameOf(int seed)
{
    Picture picture { frameSide, frameSide, {} };
    for (int y = 0; y < frameSide; ++y) {
        for (int x = 0; x < frameSide; ++x)
            picture.shades.push_back(std::uint8_t((x / (seed + 1) + y * 3 + seed) % 4));
    }
    return picture;
}

// Where the image differs from the picture drawn at `scale` with its top
// left at `at`; empty when it does not.
QString difference(const QImage &image, QPoint at, const Picture &picture, Palette palette, int scale)
{
    const std::array<QRgb, 4> colours = paletteColours(palette);
    for (int y = 0; y < picture.height * scale; ++y) {
        for (int x = 0; x < picture.width * scale; ++x) {
            if (image.pixel(at.x() + x, at.y() + y) != colours[picture.at(x / scale, y / scale)])
                return QStringLiteral("at (%1, %2)").arg(at.x() + x).arg(at.y() + y);
        }
    }
    return {};
}

bool hasColour(const QImage &image, const QRect &rect, QRgb colour)
{
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

} // namespace

class TestRender : public QObject {
    Q_OBJECT
private slots:
    // Each shade a scale × scale square of its palette colour, nothing blended.
    void pictureImage_data()
    {
        QTest::addColumn<Palette>("palette");
        QTest::addColumn<int>("scale");
        QTest::addColumn<int>("drawnAs");
        QTest::newRow("greys ×1") << Palette::Greys << 1 << 1;
        QTest::newRow("greys ×3") << Palette::Greys << 3 << 3;
        QTest::newRow("green ×2") << Palette::Green << 2 << 2;
        QTest::newRow("scale 0") << Palette::Greys << 0 << 1;
    }
    void pictureImage()
    {
        QFETCH(Palette, palette);
        QFETCH(int, scale);
        QFETCH(int, drawnAs);
        const Picture picture = frameOf(2);
        const QImage image = corvelle::pictureImage(picture, palette, scale);
        QCOMPARE(image.size(), QSize(frameSide * drawnAs, frameSide * drawnAs));
        const QString diff = difference(image, { 0, 0 }, picture, palette, drawnAs);
        QVERIFY2(diff.isEmpty(), qPrintable(diff));
        QVERIFY(corvelle::pictureImage(Picture {}, palette, scale).isNull());
    }

    void palettes()
    {
        const auto greys = paletteColours(Palette::Greys);
        QCOMPARE(greys[0], qRgb(255, 255, 255));
        QCOMPARE(greys[3], qRgb(0, 0, 0));
        // Darker with each shade, in both palettes.
        for (const Palette palette : { Palette::Greys, Palette::Green }) {
            const auto colours = paletteColours(palette);
            for (int shade = 1; shade < 4; ++shade)
                QVERIFY(qGray(colours[shade]) < qGray(colours[shade - 1]));
        }
    }

    void cardSize_data()
    {
        QTest::addColumn<int>("members");
        QTest::addColumn<QSize>("size");
        // 16 margins, pictures of 112, a row of members 16 + 112 + 106 of
        // name, level and four moves; 22 at the foot for the star's legend.
        QTest::newRow("none") << 0 << QSize(400, 144);
        QTest::newRow("one") << 1 << QSize(400, 400);
        QTest::newRow("three") << 3 << QSize(400, 400);
        QTest::newRow("four") << 4 << QSize(400, 634);
        QTest::newRow("six") << 6 << QSize(400, 634);
    }
    void cardSize()
    {
        QFETCH(int, members);
        QFETCH(QSize, size);
        QCOMPARE(partyCardSize(members), size);
        PartyCard card;
        card.members.resize(std::size_t(members));
        QCOMPARE(drawPartyCard(card).size(), size);
    }

    // Every picture where the card says, at twice its size, apart from the
    // others; names and four moves under the members, the legend of the
    // star at the foot where a move is starred; and only the palette's four
    // colours anywhere, text and stars included.
    void cardPictures_data()
    {
        QTest::addColumn<Palette>("palette");
        QTest::addColumn<int>("members");
        QTest::addColumn<bool>("special");
        QTest::newRow("greys, six, a special move") << Palette::Greys << 6 << true;
        QTest::newRow("green, four") << Palette::Green << 4 << false;
    }
    void cardPictures()
    {
        QFETCH(Palette, palette);
        QFETCH(int, members);
        QFETCH(bool, special);
        const CardMove empty { QStringLiteral("\u2014"), false };
        const std::array<CardMove, 4> moves { CardMove { QStringLiteral("Thunderpunch"), false },
            CardMove { QStringLiteral("Double-Edge"), special }, empty, empty };
        PartyCard card;
        card.trainerPicture = frameOf(0);
        card.trainerName = QStringLiteral("Bug Catcher");
        card.location = QStringLiteral("Viridian Forest, the second trainer on the way to Pewter City");
        card.palette = palette;
        const std::array<QRgb, 4> colours = paletteColours(palette);
        for (int k = 0; k < members; ++k)
            card.members.push_back({ frameOf(k + 1), QStringLiteral("Nidoran (m)"), 5 + k, moves });
        const QImage image = drawPartyCard(card);
        QCOMPARE(image.size(), partyCardSize(members));
        const int foot = cardMemberRect(members - 1).bottom() + 1 + 106;
        QCOMPARE(hasColour(image, QRect(0, foot, image.width(), image.height() - foot), colours[3]), special);

        QList<QRect> rects { cardTrainerRect() };
        QString diff = difference(image, cardTrainerRect().topLeft(), *card.trainerPicture, palette, 2);
        QVERIFY2(diff.isEmpty(), qPrintable("trainer: " + diff));
        for (int k = 0; k < members; ++k) {
            const QRect rect = cardMemberRect(k);
            QCOMPARE(rect.size(), QSize(112, 112));
            diff = difference(image, rect.topLeft(), *card.members[std::size_t(k)].picture, palette, 2);
            QVERIFY2(diff.isEmpty(), qPrintable(QStringLiteral("member %1: %2").arg(k).arg(diff)));
            const QRect under(rect.left(), rect.bottom() + 1, rect.width(), 40);
            QVERIFY(image.rect().contains(under));
            QVERIFY2(hasColour(image, under, colours[3]), "no name under the picture");
            // The 4th move's line, the last, within the card.
            const QRect lastMove(rect.left(), rect.bottom() + 1 + 87, rect.width(), 15);
            QVERIFY(image.rect().contains(lastMove));
            QVERIFY2(hasColour(image, lastMove, colours[3]), "no 4th move under the picture");
            rects.append(rect);
        }
        for (qsizetype a = 0; a < rects.size(); ++a) {
            QVERIFY(image.rect().contains(rects[a]));
            for (qsizetype b = a + 1; b < rects.size(); ++b)
                QVERIFY(!rects[a].intersects(rects[b]));
        }

        std::set<QRgb> used;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                used.insert(image.pixel(x, y));
        }
        QCOMPARE(used, std::set<QRgb>(colours.begin(), colours.end()));
    }

    // No picture: an empty frame in its place, no crash.
    void cardWithoutPictures()
    {
        PartyCard card;
        card.members.push_back({ std::nullopt, QStringLiteral("MissingNo."), 0, std::nullopt });
        const QImage image = drawPartyCard(card);
        const QRgb white = paletteColours(Palette::Greys)[0];
        QCOMPARE(image.pixel(cardMemberRect(0).topLeft()), white);
        QCOMPARE(image.pixel(cardTrainerRect().topLeft()), white);
    }
};

QTEST_MAIN(TestRender)
#include "tst_render.moc"
