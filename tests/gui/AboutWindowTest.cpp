// SPDX-License-Identifier: MIT
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QWindow>
#include <functional>

#include "LinkLog.h"
#include "PwAbout/PwAbout.h"
#include "base/DataSource.h"
#include "gui/Links.h"

using pindora::TwAbout;
using pindora::test::LinkLog;
namespace Links = pindora::Links;

// The About window as the user meets it: its content and layout, how it is shown and closed,
// where it appears, where the focus goes, and what its links open.
class AboutWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void controls_data();
    void controls();
    void fixedWindowInTheFaceColour();
    void notice();

    void closes_data();
    void closes();
    void comesBackWhenMinimized();
    void firstPlaceThenWhereLeft_data();
    void firstPlaceThenWhereLeft();
    void focusComesBack_data();
    void focusComesBack();

    void links_data();
    void links();

private:
    // Runs the window modally; once it is active, `whileOpen` acts inside its modal loop and
    // should close it. A window the action leaves open is closed here with result -1, so that a
    // failing check ends the test instead of hanging it. False if the window never got active.
    [[nodiscard]] static bool RunModal(TwAbout& about, const std::function<void()>& whileOpen);

    // The name of the control that takes the keyboard's input now.
    static QString FocusName() {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QStringLiteral("(none)");
    }

    template <typename T = QWidget>
    static T* Control(TwAbout& about, const char* name) {
        return about.findChild<T*>(QLatin1String(name));
    }

    // The links the windows opened.
    LinkLog links_;
};

void AboutWindowTest::init() { links_.Clear(); }

bool AboutWindowTest::RunModal(TwAbout& about, const std::function<void()>& whileOpen) {
    bool active = false;
    QTimer::singleShot(0, &about, [&about, &active, whileOpen] {
        active = QTest::qWaitForWindowActive(&about);
        if (active) {
            whileOpen();
        }
        if (about.isVisible()) {
            about.done(-1);
        }
    });
    about.ShowModal();
    return active;
}

void AboutWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");  // null: any text but none
    QTest::addColumn<QRect>("place");
    QTest::addColumn<QString>("font");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("link");  // the hint of a link; null: no link

    const QString arial = QStringLiteral("Arial");
    const auto row = [](const char* name, const QString& text, QRect place, const QString& font,
                        int pixels, bool bold, const QString& link) {
        QTest::newRow(name) << QString::fromLatin1(name) << text << place << font << pixels << bold
                            << link;
    };
    row("Label1", "Pindora", {8, 16, 345, 25}, "MS Sans Serif", 16, true, {});
    row("Label2", "Versioon 98.12", {8, 40, 345, 13}, arial, 11, false, {});
    row("Label3", {}, {8, 64, 345, 13}, arial, 11, false, {});  // the copyright line
    row("Label4", "Programm:", {8, 88, 345, 13}, arial, 11, false, {});
    row("aMaker", "Tolvara", {160, 104, 41, 14}, arial, 11, false, "pindora@tolvara.example");
    row("Label7", "Sponsor:", {8, 128, 345, 13}, arial, 11, false, {});
    row("aWww", "Tolvara Remmik", {128, 144, 105, 13}, arial, 11, false, "www.tolvara.example");
    row("aEmail", "info@tolvara.example", {112, 160, 137, 13}, arial, 11, false,
        "info@tolvara.example");
    row("bOk", "OK", {144, 272, 75, 25}, arial, 11, false, {});
}

// What each control shows and where: the labels' text on one line, centred
// across their width; the links in Arial 11 px, underlined, pure blue, with
// their hint as tool tip, the ordinary pointer and no focus.
void AboutWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QRect, place);
    QFETCH(QString, font);
    QFETCH(int, pixels);
    QFETCH(bool, bold);
    QFETCH(QString, link);

    TwAbout about(links_.Opener());
    QWidget* control = Control(about, qPrintable(name));
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &about);
    QCOMPARE(control->geometry(), place);
    const QString shown = control->property("text").toString();
    if (text.isNull())
        QVERIFY(!shown.isEmpty());
    else
        QCOMPARE(shown, text);
    QCOMPARE(control->font().family(), font);
    QCOMPARE(control->font().pixelSize(), pixels);
    QCOMPARE(control->font().bold(), bold);

    if (auto* label = qobject_cast<QLabel*>(control)) {
        QVERIFY(label->alignment() & Qt::AlignHCenter);
        QVERIFY(!label->wordWrap());
    }
    QCOMPARE(control->font().underline(), !link.isNull());
    if (!link.isNull()) {
        QCOMPARE(control->toolTip(), link);
        QCOMPARE(control->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        QVERIFY(!control->testAttribute(Qt::WA_SetCursor));
        QCOMPARE(control->focusPolicy(), Qt::TabFocus);  // reached by Tab, not by a click
    }
}

// The window keeps its size whatever is asked of it, is titled "Info" and is
// drawn in the button-face colour.
void AboutWindowTest::fixedWindowInTheFaceColour() {
    TwAbout about(links_.Opener());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowHandle()->title(), QStringLiteral("Info"));
    about.resize(600, 500);
    QTest::qWait(0);
    QCOMPARE(about.size(), QSize(361, 305));

    const QImage look = about.grab().toImage();
    const QRgb face = about.palette().color(QPalette::Button).rgb();
    QCOMPARE(look.pixel(2, 2), face);
    QCOMPARE(look.pixel(look.width() - 3, look.height() - 3), face);
}

// Five lines, the fourth empty, each centred, all visible at once in a notice
// without border or scroll bars, in the window's colour; the user can select
// in it but not change it.
void AboutWindowTest::notice() {
    TwAbout about(links_.Opener());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* memo = Control<QTextEdit>(about, "Memo1");
    QVERIFY(memo);
    const QString text = memo->toPlainText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    for (int i : {0, 1, 2, 4}) {
        QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i + 1)));
    }
    QVERIFY(lines[3].isEmpty());
    // The catalogue's source and its validity date, which its terms ask to name.
    QCOMPARE(lines[4], QStringLiteral("Kohaandmed: ") + QString::fromUtf8(pindora::kDataSource));

    // Centred: as much room left of each line as right of it.
    const QTextDocument* document = memo->document();
    const qreal width = document->textWidth() - 2 * document->documentMargin();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.text().isEmpty()) continue;
        const QRectF line = block.layout()->lineAt(0).naturalTextRect();
        QVERIFY2(qAbs(line.left() - (width - line.right())) <= 1.5, qPrintable(block.text()));
    }
    QVERIFY(!memo->verticalScrollBar()->isVisible());
    QVERIFY(!memo->horizontalScrollBar()->isVisible());
    QVERIFY(memo->document()->size().height() <= memo->viewport()->height());
    // Each line fits the notice's width: none is wrapped.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const int lineCount = block.layout()->lineCount();
        QVERIFY2(lineCount == 1, qPrintable(block.text() + QStringLiteral(": %1").arg(lineCount)));
    }
    const QImage look = memo->grab().toImage();
    const QRgb windowColour = about.palette().color(QPalette::Window).rgb();
    QCOMPARE(look.pixel(0, 0), windowColour);
    QCOMPARE(look.pixel(look.width() - 1, look.height() - 1), windowColour);

    QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::keyClicks(memo, "abc");
    QTest::keyClick(memo, Qt::Key_Delete);
    QCOMPARE(memo->toPlainText(), text);
}

void AboutWindowTest::closes_data() {
    QTest::addColumn<bool>("onNotice");
    QTest::addColumn<int>("key");
    QTest::newRow("Enter on OK") << false << int(Qt::Key_Return);
    QTest::newRow("keypad Enter on OK") << false << int(Qt::Key_Enter);
    QTest::newRow("Esc on OK") << false << int(Qt::Key_Escape);
    QTest::newRow("Enter on notice") << true << int(Qt::Key_Return);
    QTest::newRow("Esc on notice") << true << int(Qt::Key_Escape);
    QTest::newRow("click on OK") << false << 0;
    QTest::newRow("click on OK after notice") << true << 0;
}

// Enter, Esc and OK each end the modal showing with the result OK and hide the window,
// whichever control has the focus. Meanwhile the window is the application's modal one.
void AboutWindowTest::closes() {
    QFETCH(bool, onNotice);
    QFETCH(int, key);
    TwAbout about(links_.Opener());
    auto* memo = Control<QTextEdit>(about, "Memo1");
    auto* ok = Control<QPushButton>(about, "bOk");
    QWidget* modal = nullptr;
    QWidget* focus = nullptr;
    bool visibleAfterClose = true;
    QVERIFY(RunModal(about, [&] {
        modal = QApplication::activeModalWidget();
        if (onNotice) {
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        focus = QApplication::focusWidget();
        if (key != 0) {
            QTest::keyClick(focus, Qt::Key(key));
        } else {
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        visibleAfterClose = about.isVisible();
    }));
    QCOMPARE(modal, &about);
    QCOMPARE(focus, onNotice ? static_cast<QWidget*>(memo) : ok);
    QVERIFY(!visibleAfterClose);
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

// A window manager may offer a minimise box all the same; the modal window
// must not vanish while it blocks the program.
void AboutWindowTest::comesBackWhenMinimized() {
    TwAbout about(links_.Opener());
    bool cameBack = false;
    QVERIFY(RunModal(about, [&] {
        about.setWindowState(about.windowState() | Qt::WindowMinimized);
        cameBack = QTest::qWaitFor([&] { return !about.isMinimized(); });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    }));
    QVERIFY(cameBack);
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void AboutWindowTest::firstPlaceThenWhereLeft_data() {
    QTest::addColumn<bool>("withOwner");
    QTest::newRow("no owner") << false;
    QTest::newRow("main window elsewhere") << true;
}

// The first showing is at 192, 209 wherever the main window is, never centred on it; a later
// showing is where the user left the window.
void AboutWindowTest::firstPlaceThenWhereLeft() {
    QFETCH(bool, withOwner);
    QWidget mainWindow;
    mainWindow.setGeometry(600, 400, 353, 436);
    if (withOwner) {
        mainWindow.show();
    }
    TwAbout about(links_.Opener(), withOwner ? &mainWindow : nullptr);
    const QPoint moved(300, 120);
    QPoint first;
    QPoint second;
    QVERIFY(RunModal(about, [&] {
        first = about.pos();
        about.move(moved);
        QTest::keyClick(about.focusWidget(), Qt::Key_Escape);
    }));
    QVERIFY(RunModal(about, [&] {
        second = about.pos();
        QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(first, QPoint(192, 209));
    QCOMPARE(second, moved);
    QCOMPARE(about.size(), QSize(361, 305));
}

void AboutWindowTest::focusComesBack_data() {
    QTest::addColumn<bool>("clickNotice");
    QTest::addColumn<QString>("secondFocus");
    QTest::newRow("notice untouched") << false << "bOk";
    QTest::newRow("notice clicked") << true << "Memo1";
}

// OK has the focus at the first showing; a later showing gives it back to the control that
// had it when the window was closed. Tab goes round OK and the three links, never onto the
// notice.
void AboutWindowTest::focusComesBack() {
    QFETCH(bool, clickNotice);
    QFETCH(QString, secondFocus);
    TwAbout about(links_.Opener());
    auto* memo = Control<QTextEdit>(about, "Memo1");
    QString first;
    QString afterTab;
    QString second;
    QString third;
    QVERIFY(RunModal(about, [&] {
        first = FocusName();
        QStringList round;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
            round.append(FocusName());
        }
        afterTab = round.join(u',');
        if (clickNotice) {
            QTest::mouseClick(memo->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
        }
        QTest::keyClick(about.focusWidget(), Qt::Key_Escape);
    }));
    QVERIFY(RunModal(about, [&] {
        second = FocusName();
        QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    }));
    QVERIFY(RunModal(about, [&] {
        third = FocusName();
        QTest::keyClick(about.focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(first, QStringLiteral("bOk"));
    QCOMPARE(afterTab, QStringLiteral("aMaker,aWww,aEmail,bOk"));
    QCOMPARE(second, secondFocus);
    QCOMPARE(third, secondFocus);
    QCOMPARE(about.result(), int(QDialog::Accepted));
}

void AboutWindowTest::links_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("besideText");
    QTest::addColumn<bool>("releaseOutside");
    QTest::addColumn<QStringList>("expected");
    const QString maker = QStringLiteral("mailto:%1?subject=Pindora").arg(Links::MakerMail);
    const QString web = QString::fromLatin1(Links::WebSite);
    const QString sponsor = QStringLiteral("mailto:%1").arg(Links::SponsorMail);
    QTest::newRow("maker") << "aMaker" << false << false << QStringList{maker};
    QTest::newRow("web") << "aWww" << false << false << QStringList{web};
    QTest::newRow("web, beside its text") << "aWww" << true << false << QStringList{web};
    QTest::newRow("sponsor mail") << "aEmail" << false << false << QStringList{sponsor};
    QTest::newRow("sponsor mail, beside its text")
        << "aEmail" << true << false << QStringList{sponsor};
    QTest::newRow("released outside") << "aWww" << false << true << QStringList{};
}

// Each link opens its own address once, also when clicked beside its text inside its rectangle;
// a press released outside the link opens nothing.
void AboutWindowTest::links() {
    QFETCH(QString, name);
    QFETCH(bool, besideText);
    QFETCH(bool, releaseOutside);
    QFETCH(QStringList, expected);
    TwAbout about(links_.Opener());
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* link = about.findChild<QLabel*>(name);
    QVERIFY(link);

    QPoint at = link->rect().center();
    if (besideText) {
        const int textWidth = link->fontMetrics().horizontalAdvance(link->text());
        const int textLeft = (link->width() - textWidth) / 2;
        QVERIFY2(textLeft > 2, "no room beside the text");
        at = QPoint(1, link->height() - 1);
    }
    QTest::mousePress(link, Qt::LeftButton, {}, at);
    QTest::mouseRelease(link, Qt::LeftButton, {},
                        releaseOutside ? QPoint(link->width() + 5, at.y()) : at);
    QCOMPARE(links_.Opened(), expected);
    QVERIFY(about.isVisible());
}

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
