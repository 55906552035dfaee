// SPDX-License-Identifier: MIT
// The main window's life: the first start, a start with the settings of an
// earlier run, the check for the catalogue files, closing with its saving of
// the settings (also when they cannot be written), and closing while a search
// is under way.

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include "MainWindowFixture.h"
#include "base/Exception.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const std::vector<std::string> kTowns = {"Tartu, Tartu linn", "Tallinn, Harju maakond"};
const std::vector<std::string> kRural = {"\xc4ksi, Tartu vald", "Kose, Harju maakond"};

const QString kDone = QStringLiteral("Valmis.");
const QString kUnableToWrite = QStringLiteral("Unable to write to Tolvara.ini.");

QStringList Keys(const QStringList& lines) {
    QStringList keys;
    for (const QString& line : lines) keys.append(line.section(QLatin1Char('='), 0, 0));
    return keys;
}

bool Down(const TwMain& window, const char* name) {
    return Control<QAbstractButton>(window, name)->isChecked();
}

}  // namespace

class LifecycleTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStart();
    void startWithStoredSettings_data();
    void startWithStoredSettings();
    void startOpensTheSettingsFileOnce();
    void closeSavesPlacementAndOptions();
    void storedPlacementIsBroughtOnScreen_data();
    void storedPlacementIsBroughtOnScreen();
    void restoringAMaximizedStart_data();
    void restoringAMaximizedStart();

    void missingCatalogueFile_data();
    void missingCatalogueFile();
    void refusedSettingsWriteKeepsWindowOpen();
    void bothFilesMissingEndsTheProgram();

    void closeDuringSearchWaitsForItsEnd_data();
    void closeDuringSearchWaitsForItsEnd();
    void readFailureIsReportedAndSearchGoesOn();

private:
    std::unique_ptr<MainWindowFixture> fixture_;
};

void LifecycleTest::init() { fixture_ = std::make_unique<MainWindowFixture>(kTowns, kRural); }

void LifecycleTest::cleanup() { fixture_.reset(); }

// No settings file: the designed place and size, scope All, case off, nothing
// searched, and typing goes into the search field. The first close writes
// the section with its eight keys.
void LifecycleTest::firstStart() {
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));

    QCOMPARE(window.windowTitle(), QStringLiteral("Pindora"));
    const QRect outer = window.frameGeometry();
    const int frameWidth = outer.width() - window.width();
    QCOMPARE(outer.topLeft(), QPoint(116, 145));
    QCOMPARE(window.size(), QSize(std::max(403, 411 - frameWidth), 436));
    QVERIFY(!window.isMaximized());

    QVERIFY(Down(window, "bFAll"));
    QVERIFY(!Down(window, "bFLinn") && !Down(window, "bFMaa") && !Down(window, "bCase"));
    QVERIFY(ResultLines(window).isEmpty());
    QVERIFY(Status(window).isEmpty());
    QVERIFY(!Ticking(window));

    QCOMPARE(QApplication::focusWidget(), Control(window, "eFind"));
    QTest::keyClicks(QApplication::focusWidget(), "ta");
    QCOMPARE(Control<QLineEdit>(window, "eFind")->text(), QStringLiteral("ta"));

    QVERIFY(window.close());
    QCOMPARE(fixture_->settings.Lines(),
             (QStringList{
                 "[Pindora]", "Max=0", "L=116", "T=145", QStringLiteral("W=%1").arg(outer.width()),
                 QStringLiteral("H=%1").arg(outer.height()), "FindFor=0", "Case=0", "Kaart=0"}));
    QVERIFY(fixture_->boxes.Boxes().isEmpty());
}

void LifecycleTest::startWithStoredSettings_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QRect>("outer");  // null: not checked
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<QString>("scope");
    QTest::addColumn<bool>("caseDown");

    QTest::newRow("towns, case")
        << QByteArray(
               "[Other]\r\nL=1\r\n[Pindora]\r\nMax=0\r\nL=200\r\nT=120\r\nW=500\r\n"
               "H=400\r\nFindFor=1\r\nCase=1\r\n")
        << QRect(200, 120, 500, 400) << false << "bFLinn" << true;
    QTest::newRow("rural")
        << QByteArray("[Pindora]\r\nL=30\r\nT=40\r\nW=700\r\nH=300\r\nFindFor=2\r\nCase=0\r\n")
        << QRect(30, 40, 700, 300) << false << "bFMaa" << false;
    QTest::newRow("maximized") << QByteArray("[Pindora]\r\nMax=1\r\nFindFor=0\r\nCase=1\r\n")
                               << QRect() << true << "bFAll" << true;
    QTest::newRow("below the minimum size")
        << QByteArray("[Pindora]\r\nL=10\r\nT=20\r\nW=100\r\nH=50\r\n") << QRect(10, 20, 411, 200)
        << false << "bFAll" << false;
}

// The window comes back where it was, with the options as they were, and
// still searches nothing until the user acts.
void LifecycleTest::startWithStoredSettings() {
    QFETCH(QByteArray, ini);
    QFETCH(QRect, outer);
    QFETCH(bool, maximized);
    QFETCH(QString, scope);
    QFETCH(bool, caseDown);

    fixture_->settings.Write(ini);
    OpenLog& log = fixture_->log;
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));

    if (!outer.isNull()) QTRY_COMPARE(window.frameGeometry(), outer);
    QCOMPARE(window.isMaximized(), maximized);
    QVERIFY(Down(window, qPrintable(scope)));
    QCOMPARE(Down(window, "bCase"), caseDown);

    QVERIFY(!Ticking(window));
    QTest::qWait(0);
    QVERIFY(ResultLines(window).isEmpty());
    QVERIFY(Status(window).isEmpty());
    QCOMPARE(log.Count(), 0);
}

// The close writes the placement and then the options, as the buttons show
// them; the next start brings both back.
// Every key the window takes at start comes from one reading of the file, so
// that a save by another program meanwhile cannot mix two versions of it.
void LifecycleTest::startOpensTheSettingsFileOnce() {
#ifndef __linux__
    QSKIP("counts the opens with inotify");
#else
    fixture_->settings.Write(
        "[Pindora]\r\nL=30\r\nT=40\r\nW=700\r\nH=300\r\nFindFor=2\r\nCase=1\r\n");
    const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
    QVERIFY(watch >= 0);
    QVERIFY(::inotify_add_watch(watch, fixture_->settings.Path().c_str(), IN_OPEN) >= 0);
    fixture_->settings.Allow();  // opened as the program opens it at start
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    QTRY_COMPARE(window.frameGeometry(), QRect(30, 40, 700, 300));
    QVERIFY(Down(window, "bFMaa") && Down(window, "bCase"));

    int opens = 0;
    alignas(inotify_event) char events[4096];
    for (ssize_t n; (n = ::read(watch, events, sizeof events)) > 0;) {
        for (ssize_t at = 0; at < n;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            if (event->mask & IN_OPEN) ++opens;
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    QCOMPARE(opens, 1);
#endif
}

void LifecycleTest::closeSavesPlacementAndOptions() {
    QRect outer;
    {
        TwMain window(fixture_->Setup());
        QVERIFY(ShowActive(window));
        window.move(150, 160);
        window.resize(420, 380);
        QTRY_COMPARE(window.frameGeometry().topLeft(), QPoint(150, 160));
        QTest::mouseClick(Control(window, "bFMaa"), Qt::LeftButton);
        QTest::mouseClick(Control(window, "bCase"), Qt::LeftButton);
        outer = window.frameGeometry();
        QVERIFY(window.close());
    }
    QCOMPARE(fixture_->settings.Lines(),
             (QStringList{
                 "[Pindora]", "Max=0", "L=150", "T=160", QStringLiteral("W=%1").arg(outer.width()),
                 QStringLiteral("H=%1").arg(outer.height()), "FindFor=2", "Case=1", "Kaart=0"}));

    TwMain again(fixture_->Setup());
    QVERIFY(ShowActive(again));
    QTRY_COMPARE(again.frameGeometry(), outer);
    QVERIFY(Down(again, "bFMaa") && Down(again, "bCase") && !Down(again, "bFAll"));

    again.showMaximized();
    QTRY_VERIFY(again.isMaximized());
    QVERIFY(again.close());
    QCOMPARE(Keys(fixture_->settings.Lines()),
             (QStringList{"[Pindora]", "Max", "L", "T", "W", "H", "FindFor", "Case", "Kaart"}));
    QVERIFY(fixture_->settings.Lines().contains(QStringLiteral("Max=1")));
    QVERIFY(fixture_->settings.Lines().contains(QStringLiteral("L=150")));
}

void LifecycleTest::storedPlacementIsBroughtOnScreen_data() {
    QTest::addColumn<QByteArray>("placement");
    QTest::addColumn<QRect>("outer");  // the screen is 800 x 800

    // Before, such values built a window of 100,000 pixels (4 GB), overflowed
    // the frame arithmetic, or left most of the window off the screen; and
    // the close stored them again.
    QTest::newRow("larger than the screen")
        << QByteArray("L=10\r\nT=10\r\nW=100000\r\nH=100000") << QRect(0, 0, 800, 800);
    QTest::newRow("at the extremes")
        << QByteArray("L=2147483647\r\nT=2147483647\r\nW=450\r\nH=-2147483648")
        << QRect(350, 600, 450, 200);
    QTest::newRow("partly off the screen")
        << QByteArray("L=700\r\nT=-50\r\nW=450\r\nH=300") << QRect(350, 0, 450, 300);
}

// A stored placement that does not fit is brought within the screen, moved
// the least distance; the close then stores where the window really was.
void LifecycleTest::storedPlacementIsBroughtOnScreen() {
    QFETCH(QByteArray, placement);
    QFETCH(QRect, outer);

    fixture_->settings.Write("[Pindora]\r\n" + placement + "\r\n");
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    QTRY_COMPARE(window.frameGeometry(), outer);

    QVERIFY(window.close());
    QCOMPARE(fixture_->settings.Lines().mid(1, 4),
             (QStringList{QStringLiteral("L=%1").arg(outer.left()),
                          QStringLiteral("T=%1").arg(outer.top()),
                          QStringLiteral("W=%1").arg(outer.width()),
                          QStringLiteral("H=%1").arg(outer.height())}));
}

void LifecycleTest::restoringAMaximizedStart_data() {
    QTest::addColumn<bool>("stateFirst");
    // The program restores it: Qt moves the window before it reports the new
    // state. Before, the size was worked out with the assumed frame, so each
    // maximized start shrank the stored size.
    QTest::newRow("restored by the program") << false;
    // A window manager restores it: the new state reaches the window while it
    // still has its maximized geometry, which comes only later. Before, the
    // program's own resize at that moment carried the maximized position
    // along, and the next close stored it.
    QTest::newRow("restored by the window manager") << true;
}

// A window that starts maximized comes back, when restored, to the stored
// normal placement, position and outer size both; the next close keeps them.
void LifecycleTest::restoringAMaximizedStart() {
    QFETCH(bool, stateFirst);
    fixture_->settings.Write("[Pindora]\r\nMax=1\r\nL=300\r\nT=200\r\nW=450\r\nH=300\r\n");
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    QTRY_VERIFY(window.isMaximized());
    const QRect maximized = window.frameGeometry();
    QVERIFY(maximized.topLeft() != QPoint(300, 200));

    const Qt::WindowStates restored = window.windowState() & ~Qt::WindowMaximized;
    if (stateFirst)
        window.overrideWindowState(restored);
    else
        window.setWindowState(restored);
    QTRY_COMPARE(window.frameGeometry(), QRect(300, 200, 450, 300));

    QVERIFY(window.close());
    QCOMPARE(fixture_->settings.Lines().mid(1, 5),
             (QStringList{"Max=0", "L=300", "T=200", "W=450", "H=300"}));
}

void LifecycleTest::missingCatalogueFile_data() {
    QTest::addColumn<QStringList>("missing");
    QTest::addColumn<bool>("refuseSettings");
    QTest::addColumn<QStringList>("boxes");
    QTest::addColumn<bool>("closes");

    const QString towns = QStringLiteral("Linnad.dat");
    const QString rural = QStringLiteral("Maa.dat");
    QTest::newRow("towns") << QStringList{towns} << false << QStringList{towns} << true;
    QTest::newRow("rural") << QStringList{rural} << false << QStringList{rural} << true;
    QTest::newRow("both, towns first")
        << QStringList{towns, rural} << false << QStringList{towns, rural} << true;
    QTest::newRow("settings cannot be written")
        << QStringList{rural} << true << QStringList{rural, kUnableToWrite} << false;
}

// A missing catalogue file is reported in its own box, and the window closes
// (saving the settings as every close does). When that save is refused, the
// program runs on without the file.
void LifecycleTest::missingCatalogueFile() {
    QFETCH(QStringList, missing);
    QFETCH(bool, refuseSettings);
    QFETCH(QStringList, boxes);
    QFETCH(bool, closes);

    for (const QString& name : missing) fixture_->catalogue.Remove(name.toStdString());
    if (refuseSettings) fixture_->settings.Refuse();

    TwMain window(fixture_->Setup());
    window.show();
    QTRY_COMPARE(fixture_->boxes.Boxes().size(), boxes.size());
    if (closes)
        QTRY_VERIFY(!window.isVisible());
    else
        QVERIFY(window.isVisible());

    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const MessageBox::Box& box = fixture_->boxes.Boxes()[i];
        QCOMPARE(box.icon, QMessageBox::Critical);
        if (boxes[i] == kUnableToWrite) {
            QCOMPARE(box.caption, QStringLiteral("Pindora"));
            QCOMPARE(box.text, kUnableToWrite);
        } else {
            QCOMPARE(box.caption, QStringLiteral("Andmebaasi fail on puudu"));
            QVERIFY2(box.text.contains(boxes[i]), qPrintable(box.text));
        }
    }
    if (closes) {
        QCOMPARE(fixture_->settings.Lines().value(0), QStringLiteral("[Pindora]"));
        QVERIFY(fixture_->settings.Lines().contains(QStringLiteral("FindFor=0")));
    }
}

// With real boxes on screen, the first close happens while the second box is
// still open; the program must end all the same once both are answered.
void LifecycleTest::bothFilesMissingEndsTheProgram() {
    AnsweredBoxes::Release();  // real boxes
    fixture_->catalogue.Remove("Linnad.dat");
    fixture_->catalogue.Remove("Maa.dat");
    QStringList shown;
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown.append(box->text());
            box->accept();
        }
    });
    answer.start(20);
    QTimer hang;
    hang.setSingleShot(true);
    connect(&hang, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    hang.start(10000);

    TwMain window(fixture_->Setup());
    QTimer::singleShot(0, &window, [&] { window.show(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(shown.size(), 2);
    QVERIFY(shown[0].contains(QStringLiteral("Linnad.dat")));
    QVERIFY(shown[1].contains(QStringLiteral("Maa.dat")));
    QVERIFY(!window.isVisible());
}

// The close stops at the refused write with the standard error box, and the
// window stays open; each further attempt does the same, until the settings
// can be written again.
void LifecycleTest::refusedSettingsWriteKeepsWindowOpen() {
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    fixture_->settings.Refuse();

    for (int attempt = 1; attempt <= 2; ++attempt) {
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QCOMPARE(fixture_->boxes.Boxes().size(), attempt);
        QCOMPARE(fixture_->boxes.Boxes().last().caption, QStringLiteral("Pindora"));
        QCOMPARE(fixture_->boxes.Boxes().last().text, kUnableToWrite);
        QCOMPARE(fixture_->boxes.Boxes().last().icon, QMessageBox::Critical);
    }

    // The window still searches.
    Type(Control<QLineEdit>(window, "eFind"), QStringLiteral("tartu"));
    QTRY_COMPARE(Status(window), kDone);
    QCOMPARE(ResultLines(window).size(), 2);

    fixture_->settings.Allow();
    QVERIFY(window.close());
    QVERIFY(!window.isVisible());
    QVERIFY(fixture_->settings.Lines().contains(QStringLiteral("FindFor=0")));
}

void LifecycleTest::closeDuringSearchWaitsForItsEnd_data() {
    QTest::addColumn<bool>("ruralFails");
    QTest::newRow("search ends normally") << false;
    QTest::newRow("search ends by a read failure") << true;
}

// A close that arrives at the search's yield between the two files waits for
// the search to end (the second file is opened with the window still there),
// and then closes the window, also when the search fails.
void LifecycleTest::closeDuringSearchWaitsForItsEnd() {
    QFETCH(bool, ruralFails);

    OpenLog& log = fixture_->log;
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    bool visibleAtRuralFile = false;
    log.beforeOpen = [&](const QString& name) {
        if (name == QLatin1String("Linnad.dat")) {
            // Reaches the window at the yield that follows this file.
            QMetaObject::invokeMethod(&window, &QWidget::close, Qt::QueuedConnection);
        } else {
            visibleAtRuralFile = window.isVisible();
            if (ruralFails) throw EInOutError(IoError::LockConflict);
        }
    };

    Type(Control<QLineEdit>(window, "eFind"), QStringLiteral("tartu"));
    QTRY_VERIFY(!window.isVisible());
    QVERIFY(visibleAtRuralFile);
    QCOMPARE(log.Names(), (QStringList{"Linnad.dat", "Maa.dat"}));
    // Asked to stop, the search read nothing more.
    QCOMPARE(ResultLines(window), QStringList{"Tartu, Tartu linn"});
    QCOMPARE(Status(window), ruralFails ? QStringLiteral("Otsin...") : kDone);
    QCOMPARE(fixture_->boxes.Texts(),
             ruralFails ? QStringList{QStringLiteral("I/O error 32.")} : QStringList{});
    QVERIFY(fixture_->settings.Lines().contains(QStringLiteral("Case=0")));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

// A catalogue file that has gone since start-up ends the search with the
// standard error box; the lines found stay, and the next change searches again.
void LifecycleTest::readFailureIsReportedAndSearchGoesOn() {
    TwMain window(fixture_->Setup());
    QVERIFY(ShowActive(window));
    fixture_->catalogue.Remove("Maa.dat");

    Type(Control<QLineEdit>(window, "eFind"), QStringLiteral("tartu"));
    QTRY_COMPARE(fixture_->boxes.Texts(), QStringList{QStringLiteral("File not found.")});
    QCOMPARE(fixture_->boxes.Boxes().first().caption, QStringLiteral("Pindora"));
    QCOMPARE(ResultLines(window), QStringList{"Tartu, Tartu linn"});
    QCOMPARE(Status(window), QStringLiteral("Otsin..."));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(!Ticking(window));

    fixture_->catalogue.Write("Maa.dat", CatalogueText(kRural));
    QTest::keyClick(Control(window, "eFind"), Qt::Key_Backspace);
    QTRY_COMPARE(Status(window), kDone);
    QCOMPARE(ResultLines(window), (QStringList{"Tartu, Tartu linn", "Äksi, Tartu vald"}));
    QCOMPARE(fixture_->boxes.Boxes().size(), 1);
}

PINDORA_GUI_TEST_MAIN(LifecycleTest)
#include "LifecycleTest.moc"
