// SPDX-License-Identifier: MIT
// Both windows on a dark desktop theme, switched to while the program runs,
// and back: on the dark palette every text and glyph has the contrast the Web
// Content Accessibility Guidelines ask for (4.5 to 1 for text, 3 to 1 for a
// glyph), and on the light one the designed colours come back.

#include <QAbstractButton>
#include <QApplication>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "DarkTheme.h"
#include "MainWindowFixture.h"
#include "PwAbout/PwAbout.h"
#include "gui/SpeedButton.h"

using namespace pindora;
using namespace pindora::test;

namespace {

// The least contrast of the picture's visible pixels to the colour behind them.
double LeastContrast(const QImage& picture, const QColor& behind) {
    double least = 21;
    const QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) >= 128)
                least = std::min(least, ContrastRatio(QColor::fromRgb(image.pixel(x, y)), behind));
    return least;
}

}  // namespace

class DarkThemeTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void darkThemeReadable();
    void lightThemeAsDesigned();

private:
    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
    std::unique_ptr<TwAbout> about_;
    QPalette light_;
};

void DarkThemeTest::init() {
    light_ = QApplication::palette();
    fixture_ = std::make_unique<MainWindowFixture>();
    window_ = std::make_unique<TwMain>(fixture_->Setup());
    about_ = std::make_unique<TwAbout>(fixture_->links.Opener());
    about_->show();
    QVERIFY(QTest::qWaitForWindowExposed(about_.get()));
    QVERIFY(ShowActive(*window_));
    // The theme changes while the windows are open.
    QApplication::setPalette(DarkPalette());
    QTRY_COMPARE(window_->palette().color(QPalette::Window), DarkPalette().color(QPalette::Window));
}

void DarkThemeTest::cleanup() {
    QApplication::setPalette(light_);
    about_.reset();
    window_.reset();
    fixture_.reset();
}

void DarkThemeTest::darkThemeReadable() {
    const QPalette dark = DarkPalette();
    const QColor face = dark.color(QPalette::Window);
    QVERIFY2(ContrastRatio(QColor(0, 0, 255), face) < 3, "pure blue would be readable anyway");

    // The links: text on the window.
    for (const char* name : {"aMaker", "aWww", "aEmail"}) {
        QWidget* link = Control(*about_, name);
        const QColor text = link->palette().color(QPalette::WindowText);
        const QColor window = about_->palette().color(QPalette::Window);
        QCOMPARE(window, dark.color(QPalette::Button));
        QVERIFY2(ContrastRatio(text, window) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2 on %3").arg(name, text.name(), window.name())));
    }
    QWidget* sponsor = Control(*window_, "aSponsor");
    QVERIFY(ContrastRatio(sponsor->palette().color(QPalette::WindowText), face) >= 4.5);

    // The Tähed glyph, at every pixel ratio it is drawn for, on the toolbar.
    auto* letterCase = Control<TSpeedButton>(*window_, "bCase");
    for (const qreal ratio : {1.0, 1.25, 1.5, 2.0}) {
        const double least = LeastContrast(letterCase->PictureFor(ratio).toImage(), face);
        QVERIFY2(least >= 3, qPrintable(QStringLiteral("at %1: %2").arg(ratio).arg(least)));
    }

    // The down scope button: its caption on both colours of its checkered face.
    QWidget* all = Control(*window_, "bFAll");
    QTest::mouseMove(Control(*window_, "eFind"));
    const QImage look = all->grab().toImage();
    const QColor caption = all->palette().color(QPalette::ButtonText);
    for (const QPoint at : {QPoint(3, 3), QPoint(4, 3)}) {
        const QColor square = look.pixelColor(at);
        QVERIFY2(ContrastRatio(caption, square) >= 4.5,
                 qPrintable(caption.name() + QStringLiteral(" on ") + square.name()));
    }

    // The result list and the notice keep the window's colour, the field's
    // selection its own ground.
    QCOMPARE(Control(*window_, "Mem")->palette().color(QPalette::Base), face);
    QCOMPARE(Control(*about_, "Memo1")->palette().color(QPalette::Base),
             dark.color(QPalette::Button));
    QCOMPARE(Control(*window_, "eFind")->palette().color(QPalette::Inactive, QPalette::Highlight),
             dark.color(QPalette::Base));
}

// Back on a light theme the links are pure blue and the glyph as drawn.
void DarkThemeTest::lightThemeAsDesigned() {
    QApplication::setPalette(light_);
    QTRY_COMPARE(window_->palette().color(QPalette::Window), light_.color(QPalette::Window));
    for (const char* name : {"aMaker", "aWww", "aEmail"})
        QTRY_COMPARE(Control(*about_, name)->palette().color(QPalette::WindowText),
                     QColor(0, 0, 255));
    QCOMPARE(Control(*window_, "aSponsor")->palette().color(QPalette::WindowText),
             light_.color(QPalette::WindowText));
    auto* letterCase = Control<TSpeedButton>(*window_, "bCase");
    QCOMPARE(letterCase->PictureFor(1).toImage(),
             TSpeedButton::TransparentPicture(QStringLiteral(":/case.bmp")).toImage());
    QCOMPARE(Control(*window_, "Mem")->palette().color(QPalette::Base),
             light_.color(QPalette::Window));
    QCOMPARE(Control(*about_, "Memo1")->palette().color(QPalette::Base),
             light_.color(QPalette::Button));
}

PINDORA_GUI_TEST_MAIN(DarkThemeTest)
#include "DarkThemeTest.moc"
