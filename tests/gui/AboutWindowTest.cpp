#include <QApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <functional>

#include "PwAbout/PwAbout.h"
#include "gui/Links.h"

using pindora::TwAbout;
namespace Links = pindora::Links;

// The About window as the user meets it: its content and layout, how it is shown and closed,
// where it appears, where the focus goes, and what its links open.
class AboutWindowTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the desktop's mail program and web browser.
    void OpenUrl(const QUrl& url) { opened_.append(url.toString()); }

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();

    void texts_data();
    void texts();
    void layout_data();
    void layout();
    void windowFrameAndSize();
    void linkLook_data();
    void linkLook();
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

    QStringList opened_;
};

void AboutWindowTest::initTestCase() {
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "OpenUrl");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "OpenUrl");
}

void AboutWindowTest::cleanupTestCase() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void AboutWindowTest::init() { opened_.clear(); }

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

void AboutWindowTest::texts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Label1"
                           << "Pindora";
    QTest::newRow("version") << "Label2"
                             << "Versioon 98.12";
    QTest::newRow("program") << "Label4"
                             << "Programm:";
    QTest::newRow("maker link") << "aMaker"
                                << "Tolvara";
    QTest::newRow("sponsor") << "Label7"
                             << "Sponsor:";
    QTest::newRow("web link") << "aWww"
                              << "Tolvara Remmik";
    QTest::newRow("mail link") << "aEmail" << QString::fromLatin1(Links::SponsorMail);
}

// Every label shows its text on one line, centred across its width.
void AboutWindowTest::texts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    TwAbout about;
    auto* label = about.findChild<QLabel*>(name);
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QVERIFY(label->alignment() & Qt::AlignHCenter);
    QVERIFY(!label->wordWrap());
}

void AboutWindowTest::layout_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("place");
    QTest::newRow("Label1") << "Label1" << QRect(8, 16, 345, 25);
    QTest::newRow("Label2") << "Label2" << QRect(8, 40, 345, 13);
    QTest::newRow("Label3") << "Label3" << QRect(8, 64, 345, 13);
    QTest::newRow("Label4") << "Label4" << QRect(8, 88, 345, 13);
    QTest::newRow("aMaker") << "aMaker" << QRect(160, 104, 41, 14);
    QTest::newRow("Label7") << "Label7" << QRect(8, 128, 345, 13);
    QTest::newRow("aWww") << "aWww" << QRect(128, 144, 105, 13);
    QTest::newRow("aEmail") << "aEmail" << QRect(112, 160, 137, 13);
    QTest::newRow("Memo1") << "Memo1" << QRect(8, 184, 345, 73);
    QTest::newRow("bOk") << "bOk" << QRect(144, 272, 75, 25);
}

void AboutWindowTest::layout() {
    QFETCH(QString, name);
    QFETCH(QRect, place);
    TwAbout about;
    auto* control = about.findChild<QWidget*>(name);
    QVERIFY(control);
    QCOMPARE(control->parentWidget(), &about);
    QCOMPARE(control->geometry(), place);
}

void AboutWindowTest::windowFrameAndSize() {
    TwAbout about;
    QCOMPARE(about.windowTitle(), QStringLiteral("Info"));
    QCOMPARE(about.minimumSize(), QSize(361, 305));
    QCOMPARE(about.maximumSize(), QSize(361, 305));
    QCOMPARE(about.size(), QSize(361, 305));
    QCOMPARE(about.windowModality(), Qt::ApplicationModal);

    const Qt::WindowFlags flags = about.windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint));
    for (Qt::WindowType box :
         {Qt::WindowSystemMenuHint, Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
          Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint}) {
        QVERIFY2(!flags.testFlag(box), qPrintable(QString::number(box, 16)));
    }

    QCOMPARE(about.font().family(), QStringLiteral("Arial"));
    QCOMPARE(about.font().pixelSize(), 11);
    QCOMPARE(about.palette().color(QPalette::Window), about.palette().color(QPalette::Button));

    const QFont title = Control<QLabel>(about, "Label1")->font();
    QCOMPARE(title.family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(title.pixelSize(), 16);
    QVERIFY(title.bold());
    QVERIFY(!Control<QLabel>(about, "Label3")->text().isEmpty());

    auto* ok = Control<QPushButton>(about, "bOk");
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    QVERIFY(ok->isDefault());
}

void AboutWindowTest::linkLook_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hint");
    QTest::newRow("maker") << "aMaker" << QString::fromLatin1(Links::MakerMail);
    QTest::newRow("web") << "aWww" << QString::fromLatin1(Links::WebHost);
    QTest::newRow("sponsor mail") << "aEmail" << QString::fromLatin1(Links::SponsorMail);
}

// Arial 11 px, underlined, pure blue, with its hint as tool tip and the ordinary pointer.
void AboutWindowTest::linkLook() {
    QFETCH(QString, name);
    QFETCH(QString, hint);
    TwAbout about;
    auto* link = about.findChild<QLabel*>(name);
    QVERIFY(link);
    QCOMPARE(link->toolTip(), hint);
    QCOMPARE(link->font().family(), QStringLiteral("Arial"));
    QCOMPARE(link->font().pixelSize(), 11);
    QVERIFY(link->font().underline());
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    QVERIFY(!link->testAttribute(Qt::WA_SetCursor));
    QCOMPARE(link->focusPolicy(), Qt::NoFocus);
}

// Five centred lines, the fourth empty, all visible at once in the borderless read-only notice.
void AboutWindowTest::notice() {
    TwAbout about;
    auto* memo = Control<QTextEdit>(about, "Memo1");
    QVERIFY(memo);
    const QStringList lines = memo->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 5);
    for (int i : {0, 1, 2, 4}) {
        QVERIFY2(!lines[i].trimmed().isEmpty(), qPrintable(QString::number(i + 1)));
    }
    QVERIFY(lines[3].isEmpty());
    // The catalogue's source and its validity date, which its terms ask to name.
    QCOMPARE(lines[4], QStringLiteral("Kohaandmed: Maa-amet, EHAK (01.09.2018)"));

    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        QVERIFY(block.blockFormat().alignment() & Qt::AlignHCenter);
    }
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->frameShape(), QFrame::NoFrame);
    QCOMPARE(memo->lineWrapMode(), QTextEdit::WidgetWidth);
    QCOMPARE(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(memo->focusPolicy(), Qt::ClickFocus);
    QCOMPARE(memo->palette().color(QPalette::Base), about.palette().color(QPalette::Window));

    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(memo->verticalScrollBar()->maximum(), 0);
    QVERIFY(memo->document()->size().height() <= memo->viewport()->height());
    // Each line fits the notice's width: none is wrapped.
    for (QTextBlock block = memo->document()->begin(); block.isValid(); block = block.next()) {
        const int lineCount = block.layout()->lineCount();
        QVERIFY2(lineCount == 1, qPrintable(block.text() + QStringLiteral(": %1").arg(lineCount)));
    }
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
    TwAbout about;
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
    TwAbout about;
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
    TwAbout about(withOwner ? &mainWindow : nullptr);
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
// had it when the window was closed. Tab never moves it onto the notice.
void AboutWindowTest::focusComesBack() {
    QFETCH(bool, clickNotice);
    QFETCH(QString, secondFocus);
    TwAbout about;
    auto* memo = Control<QTextEdit>(about, "Memo1");
    QString first;
    QString afterTab;
    QString second;
    QString third;
    QVERIFY(RunModal(about, [&] {
        first = FocusName();
        QTest::keyClick(about.focusWidget(), Qt::Key_Tab);
        afterTab = FocusName();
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
    QCOMPARE(afterTab, QStringLiteral("bOk"));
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
    TwAbout about;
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
    QCOMPARE(opened_, expected);
    QVERIFY(about.isVisible());
}

QTEST_MAIN(AboutWindowTest)
#include "AboutWindowTest.moc"
