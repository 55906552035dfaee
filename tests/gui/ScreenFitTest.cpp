// SPDX-License-Identifier: MIT
// Bringing a stored window placement within the screens: a table of wanted
// rectangles, screens and where the window ends up. Stored values can be any
// int, so the extremes are rows of their own; before, they overflowed the
// frame arithmetic or built a window of 100,000 pixels.

#include <QTest>
#include <climits>

#include "gui/ScreenFit.h"

using pindora::FitOnScreens;
using pindora::WantedRect;

namespace {

constexpr QSize kMinimum{361, 200};
const QRect kScreen{0, 0, 1280, 1024};
const QRect kBesideIt{1280, 0, 1920, 1080};

}  // namespace

class ScreenFitTest : public QObject {
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
};

void ScreenFitTest::fit_data() {
    QTest::addColumn<QList<QRect>>("screens");  // available areas
    QTest::addColumn<qint64>("left");
    QTest::addColumn<qint64>("top");
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("placed");

    const QList<QRect> one{kScreen};
    const QList<QRect> two{kScreen, kBesideIt};
    const auto row = [](const char* name, const QList<QRect>& screens, qint64 left, qint64 top,
                        qint64 width, qint64 height, QSize minimum, QRect placed) {
        QTest::newRow(name) << screens << left << top << width << height << minimum << placed;
    };
    // Placements a user can make stay exactly as stored.
    row("inside", one, 116, 145, 361, 467, kMinimum, {116, 145, 361, 467});
    row("the whole screen", one, 0, 0, 1280, 1024, kMinimum, kScreen);
    row("on the second screen", two, 1500, 100, 400, 300, kMinimum, {1500, 100, 400, 300});
    row("below the minimum size keeps its place", one, 10, 20, 100, 50, kMinimum,
        {10, 20, 361, 200});

    // Too large: the screen's size, moved as little as that needs.
    row("100000 square", one, 10, 10, 100000, 100000, kMinimum, kScreen);
    row("largest width and height", one, 0, 0, INT_MAX, INT_MAX, kMinimum, kScreen);
    row("too wide only", one, 300, 200, 5000, 300, kMinimum, {0, 200, 1280, 300});
    row("smallest height", one, 100, 100, 400, INT_MIN, kMinimum, {100, 100, 400, 200});
    row("no minimum, nothing left", one, 100, 100, 0, -5, QSize(), {100, 100, 1, 1});

    // Partly or wholly off the screen: moved the least distance onto it.
    row("past the right edge", one, 1100, 200, 400, 300, kMinimum, {880, 200, 400, 300});
    row("above and left of it", one, -500, -300, 400, 300, kMinimum, {0, 0, 400, 300});
    row("largest left and top", one, INT_MAX, INT_MAX, 400, 300, kMinimum, {880, 724, 400, 300});
    row("smallest left and top", one, INT_MIN, INT_MIN, 400, 300, kMinimum, {0, 0, 400, 300});
    row("all at the extremes", one, INT_MAX, INT_MAX, INT_MAX, INT_MIN, kMinimum,
        {0, 824, 1280, 200});
    row("minimum size at the right edge", one, 1200, 100, 100, 100, kMinimum, {919, 100, 361, 200});
    row("under a panel", QList<QRect>{{0, 30, 1280, 994}}, 50, 0, 400, 300, kMinimum,
        {50, 30, 400, 300});

    // With two screens, onto the nearer one.
    row("across the edge, more on the first", two, 1000, 100, 400, 300, kMinimum,
        {880, 100, 400, 300});
    row("across the edge, more on the second", two, 1100, 100, 400, 300, kMinimum,
        {1280, 100, 400, 300});
    row("far right of both", two, 9000, 100, 400, 300, kMinimum, {2800, 100, 400, 300});
    row("below the first only", two, 100, 1500, 400, 300, kMinimum, {100, 724, 400, 300});

    // A screen smaller than the minimum: the minimum, at the screen's corner.
    row("screen below the minimum", QList<QRect>{{0, 0, 300, 150}}, 40, 40, 300, 150, kMinimum,
        {0, 0, 361, 200});
    // No screen at all: only the size is held to the widgets' limits.
    row("no screen", QList<QRect>{}, INT_MAX, INT_MIN, INT_MAX, 300, kMinimum,
        {16777215, -16777215, 16777215, 300});
}

void ScreenFitTest::fit() {
    QFETCH(QList<QRect>, screens);
    QFETCH(qint64, left);
    QFETCH(qint64, top);
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QSize, minimum);
    QFETCH(QRect, placed);

    QCOMPARE(FitOnScreens(WantedRect{left, top, width, height}, minimum, screens), placed);
}

QTEST_APPLESS_MAIN(ScreenFitTest)
#include "ScreenFitTest.moc"
