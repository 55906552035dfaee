// SPDX-License-Identifier: MIT
#include <QFile>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include "gui/SpeedButton.h"

using pindora::TSpeedButton;

// The program's pictures as they are compiled in: the toolbar bitmaps with their sizes, colour
// depths and see-through colours, and the program icon.
class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void bitmaps_data();
    void bitmaps();
    void seeThroughColour_data();
    void seeThroughColour();
    void icon();
    void finerPictures_data();
    void finerPictures();
    void windowIconSizes();

private:
    // A little-endian field of a file's header, read from the raw resource bytes.
    static int HeaderField(const QString& resource, int offset, int bytes);
};

int PicturesTest::HeaderField(const QString& resource, int offset, int bytes) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const QByteArray head = file.read(offset + bytes);
    if (head.size() < offset + bytes) {
        return -1;
    }
    const auto* at = reinterpret_cast<const uchar*>(head.constData()) + offset;
    return bytes == 1 ? at[0] : qFromLittleEndian<quint16>(at);
}

void PicturesTest::bitmaps_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bitsPerPixel");
    QTest::newRow("copy") << ":/copy.bmp" << QSize(15, 13) << 4;
    QTest::newRow("case") << ":/case.bmp" << QSize(16, 16) << 4;
    QTest::newRow("all") << ":/all.bmp" << QSize(24, 24) << 8;
    QTest::newRow("towns") << ":/towns.bmp" << QSize(24, 24) << 8;
    QTest::newRow("rural") << ":/rural.bmp" << QSize(24, 24) << 8;
    QTest::newRow("help") << ":/help.bmp" << QSize(24, 24) << 8;
    QTest::newRow("info") << ":/info.bmp" << QSize(24, 24) << 8;
    QTest::newRow("map") << ":/map.bmp" << QSize(24, 24) << 8;
}

void PicturesTest::bitmaps() {
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QFETCH(int, bitsPerPixel);
    const QImage image(resource);
    QVERIFY2(!image.isNull(), qPrintable(resource));
    QCOMPARE(image.size(), size);
    QCOMPARE(image.format(), QImage::Format_Indexed8);
    QVERIFY(image.colorCount() <= (1 << bitsPerPixel));
    QCOMPARE(HeaderField(resource, 28, 2), bitsPerPixel);  // biBitCount
    QCOMPARE(TSpeedButton::TransparentPicture(resource).size(), size);
}

void PicturesTest::seeThroughColour_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("insidePicture");
    QTest::newRow("copy") << ":/copy.bmp" << QColor(192, 192, 192) << false;
    QTest::newRow("case") << ":/case.bmp" << QColor(255, 255, 255) << false;
    QTest::newRow("all") << ":/all.bmp" << QColor(0, 255, 255) << false;
    QTest::newRow("towns") << ":/towns.bmp" << QColor(127, 95, 85) << true;
    QTest::newRow("rural") << ":/rural.bmp" << QColor(42, 95, 170) << true;
    QTest::newRow("help") << ":/help.bmp" << QColor(192, 220, 192) << false;
    QTest::newRow("info") << ":/info.bmp" << QColor(192, 220, 192) << false;
    QTest::newRow("map") << ":/map.bmp" << QColor(255, 0, 255) << false;
}

// The bottom-left pixel's colour is see-through wherever it occurs, in the photo-like pictures
// also inside the photo; every other pixel stays opaque.
void PicturesTest::seeThroughColour() {
    QFETCH(QString, resource);
    QFETCH(QColor, colour);
    QFETCH(bool, insidePicture);
    const QImage source(resource);
    QVERIFY(!source.isNull());
    QCOMPARE(source.pixelColor(0, source.height() - 1), colour);

    const QImage picture = TSpeedButton::TransparentPicture(resource).toImage();
    QCOMPARE(picture.size(), source.size());
    int opaque = 0;
    int seeThroughInside = 0;
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            const bool key = source.pixelColor(x, y) == colour;
            const int alpha = qAlpha(picture.pixel(x, y));
            QCOMPARE(alpha, key ? 0 : 255);
            opaque += key ? 0 : 1;
            const bool inside = x > 0 && y > 0 && x < source.width() - 1 && y < source.height() - 1;
            seeThroughInside += key && inside ? 1 : 0;
        }
    }
    QVERIFY(opaque > 0);
    if (insidePicture) {
        QVERIFY(seeThroughInside > 0);
    }
}

// 32 x 32 in 16 colours, see-through at the corners, opaque in the middle.
void PicturesTest::icon() {
    const QString resource = QStringLiteral(":/pindora.ico");
    const QImage icon(resource);
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(HeaderField(resource, 4, 2), 1);   // one image in the file
    QCOMPARE(HeaderField(resource, 8, 1), 16);  // its palette size
    QCOMPARE(HeaderField(resource, 12, 2), 4);  // its bits per pixel

    const QImage argb = icon.convertToFormat(QImage::Format_ARGB32);
    for (const QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)}) {
        QCOMPARE(qAlpha(argb.pixel(corner)), 0);
    }
    QCOMPARE(qAlpha(argb.pixel(16, 16)), 255);
}

void PicturesTest::finerPictures_data() {
    QTest::addColumn<QString>("resource");
    QTest::addColumn<QSize>("size");
    const QList<std::pair<const char*, QSize>> pictures = {
        {":/copy.bmp", {15, 13}},  {":/case.bmp", {16, 16}},  {":/all.bmp", {24, 24}},
        {":/towns.bmp", {24, 24}}, {":/rural.bmp", {24, 24}}, {":/help.bmp", {24, 24}},
        {":/info.bmp", {24, 24}},  {":/map.bmp", {24, 24}}};
    for (const auto& [resource, size] : pictures)
        QTest::newRow(resource) << QString::fromLatin1(resource) << size;
}

// Each toolbar picture is drawn for every finer pixel ratio, at its design size times the
// ratio, see-through at the corner that is see-through at 1; the button picks the finest one
// not coarser than the screen, with that ratio.
void PicturesTest::finerPictures() {
    QFETCH(QString, resource);
    QFETCH(QSize, size);
    QWidget toolbar;
    const TSpeedButton button(QStringLiteral("x"), resource, 0, &toolbar);
    const bool cornerClear = qAlpha(button.Picture().toImage().pixel(0, size.height() - 1)) == 0;
    for (const qreal ratio : TSpeedButton::FinerRatios()) {
        const QString finer = TSpeedButton::FinerResource(resource, ratio);
        const QImage image(finer);
        QVERIFY2(!image.isNull(), qPrintable(finer));
        QCOMPARE(image.size(), QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
        QVERIFY(image.hasAlphaChannel());
        if (cornerClear) QCOMPARE(qAlpha(image.pixel(0, image.height() - 1)), 0);
        QCOMPARE(button.PictureFor(ratio).devicePixelRatio(), ratio);
        QCOMPARE(button.PictureFor(ratio).size(), image.size());
    }
    QCOMPARE(button.PictureFor(1.0).size(), size);
    QCOMPARE(button.PictureFor(1.4).devicePixelRatio(), 1.5);
    QCOMPARE(button.PictureFor(3.0).devicePixelRatio(), 2.0);
}

// The window's icon comes at every size a desktop asks for, in full colour with alpha.
void PicturesTest::windowIconSizes() {
    for (const int size : {PINDORA_ICON_SIZES}) {
        const QImage icon(QStringLiteral(":/icons/%1x%1/pindora.png").arg(size));
        QCOMPARE(icon.size(), QSize(size, size));
        QVERIFY(icon.hasAlphaChannel() && icon.depth() == 32);
    }
}

QTEST_MAIN(PicturesTest)
#include "PicturesTest.moc"
