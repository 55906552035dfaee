// SPDX-License-Identifier: MIT
// Mouse events go through the window, as the user's would, so that hovering is tracked.
#define QTEST_QPA_MOUSE_HANDLING

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include "gui/SpeedButton.h"

using pindora::TSpeedButton;

// The toolbar button: it never takes the focus, it clicks only when released over itself, it
// toggles when checkable, and it draws the flat, hovered, pressed and down looks.
class SpeedButtonTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void focusByTabOnly();
    void clicks_data();
    void clicks();
    void looks_data();
    void looks();
    void pressedLookShiftsContent();

private:
    // A toolbar in a colour no look uses for itself, so that what shows through is obvious.
    static inline const QColor Toolbar{255, 0, 255};

    QImage Shot() const { return toolbar_->grab(button_->geometry()).toImage(); }

    QWidget* window_ = nullptr;
    QWidget* toolbar_ = nullptr;
    QLineEdit* edit_ = nullptr;
    TSpeedButton* button_ = nullptr;
};

void SpeedButtonTest::init() {
    window_ = new QWidget;
    window_->resize(200, 120);
    toolbar_ = new QWidget(window_);
    toolbar_->setGeometry(0, 0, 200, 50);
    QPalette magenta = toolbar_->palette();
    magenta.setColor(QPalette::Window, Toolbar);
    toolbar_->setPalette(magenta);
    toolbar_->setAutoFillBackground(true);
    button_ = new TSpeedButton(QStringLiteral("Kõik"), QStringLiteral(":/all.bmp"), 0, toolbar_);
    button_->move(1, 1);
    edit_ = new QLineEdit(window_);
    edit_->setGeometry(8, 70, 150, 22);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
}

void SpeedButtonTest::cleanup() {
    delete window_;
    window_ = nullptr;
}

// A click leaves the focus where it was; Tab reaches the button, and then Space and Enter click it.
void SpeedButtonTest::focusByTabOnly() {
    QCOMPARE(button_->size(), QSize(50, 48));
    QCOMPARE(button_->focusPolicy(), Qt::TabFocus);
    QApplication::setActiveWindow(window_);
    edit_->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), edit_);

    QSignalSpy clicked(button_, &QAbstractButton::clicked);
    QTest::mouseClick(button_, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(QApplication::focusWidget(), edit_);

    QTest::keyClick(edit_, Qt::Key_Backtab, Qt::ShiftModifier);
    QTRY_COMPARE(QApplication::focusWidget(), button_);
    QTest::keyClick(button_, Qt::Key_Space);
    QTest::keyClick(button_, Qt::Key_Return);
    QTest::keyClick(button_, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(clicked.count(), 4);
}

void SpeedButtonTest::clicks_data() {
    QTest::addColumn<bool>("checkable");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<int>("expectedClicks");
    QTest::addColumn<bool>("expectedDown");
    QTest::newRow("plain click") << false << 1 << false << 1 << false;
    QTest::newRow("toggle down") << true << 1 << false << 1 << true;
    QTest::newRow("toggle down and up") << true << 2 << false << 2 << false;
    QTest::newRow("released outside") << false << 1 << true << 0 << false;
    QTest::newRow("checkable released outside") << true << 1 << true << 0 << false;
}

void SpeedButtonTest::clicks() {
    QFETCH(bool, checkable);
    QFETCH(int, clicks);
    QFETCH(bool, releaseOutside);
    QFETCH(int, expectedClicks);
    QFETCH(bool, expectedDown);
    button_->setCheckable(checkable);
    QSignalSpy clicked(button_, &QAbstractButton::clicked);
    const QPoint inside = button_->rect().center();
    const QPoint outside(button_->width() + 10, button_->height() + 10);
    for (int i = 0; i < clicks; ++i) {
        QTest::mousePress(button_, Qt::LeftButton, {}, inside);
        QTest::mouseRelease(button_, Qt::LeftButton, {}, releaseOutside ? outside : inside);
    }
    QCOMPARE(clicked.count(), expectedClicks);
    QCOMPARE(button_->isChecked(), expectedDown);
    QVERIFY(!button_->isDown());
}

void SpeedButtonTest::looks_data() {
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("pressed");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QPalette::ColorRole>("frame");
    QTest::addColumn<bool>("checkered");
    QTest::newRow("up") << false << false << false << QPalette::Window << false;
    QTest::newRow("up, hovered") << false << false << true << QPalette::Light << false;
    QTest::newRow("pressed") << false << true << true << QPalette::Dark << false;
    QTest::newRow("down") << true << false << false << QPalette::Dark << true;
    QTest::newRow("down, hovered") << true << false << true << QPalette::Dark << false;
}

// The top-left frame pixel shows the toolbar (no frame), the light edge of a raised frame or the
// dark edge of a sunken one. Inside, away from picture and caption, a checkerboard of face and
// highlight colours appears only on a down button the pointer is not over.
void SpeedButtonTest::looks() {
    QFETCH(bool, down);
    QFETCH(bool, pressed);
    QFETCH(bool, hovered);
    QFETCH(QPalette::ColorRole, frame);
    QFETCH(bool, checkered);
    button_->setCheckable(true);
    button_->setChecked(down);
    button_->setDown(pressed);
    if (hovered) {
        QTest::mouseMove(button_, button_->rect().center());
        QTRY_VERIFY(button_->underMouse());
    } else {
        QTest::mouseMove(edit_);
        QTRY_VERIFY(!button_->underMouse());
    }

    const QImage shot = Shot();
    const QPalette& colours = button_->palette();
    const QColor expectedFrame = frame == QPalette::Window ? Toolbar : colours.color(frame);
    QCOMPARE(shot.pixelColor(0, 0).rgba(), expectedFrame.rgba());

    const QColor a = shot.pixelColor(3, 3);
    const QColor b = shot.pixelColor(4, 3);
    const QColor c = shot.pixelColor(4, 4);
    if (checkered) {
        const QSet<QRgb> both{colours.color(QPalette::Button).rgb(),
                              colours.color(QPalette::Light).rgb()};
        QVERIFY(colours.color(QPalette::Button) != colours.color(QPalette::Light));
        QCOMPARE((QSet<QRgb>{a.rgb(), b.rgb()}), both);
        QCOMPARE(a.rgba(), c.rgba());
    } else {
        QCOMPARE(a.rgba(), Toolbar.rgba());
        QCOMPARE(b.rgba(), Toolbar.rgba());
    }
}

// Pressed, the picture and the caption move one pixel to the right and one down.
void SpeedButtonTest::pressedLookShiftsContent() {
    QTest::mouseMove(edit_);
    const QRect inner(2, 2, 45, 43);
    const QImage up = Shot().copy(inner);
    button_->setDown(true);
    const QImage pressed = Shot().copy(inner.translated(1, 1));
    QVERIFY(up != Shot().copy(inner));
    QCOMPARE(pressed, up);
}

QTEST_MAIN(SpeedButtonTest)
#include "SpeedButtonTest.moc"
