// SPDX-License-Identifier: MIT
// The main window as the user works with it: its layout and controls, the
// search while typing, the option buttons, Copy, the keyboard focus, and the
// Help, sponsor and Info commands.

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QUrl>

#include "MainWindowFixture.h"
#include "PwAbout/PwAbout.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const std::vector<std::string> kTowns = {
    "Tartu, Tartu linn",
    "Tallinn, Harju maakond",
    "P\xe4rnu, P\xe4rnu linn",
    "V\xf5ru, V\xf5ru linn",
};
const std::vector<std::string> kRural = {
    "\xc4ksi, Tartu vald",
    "Kose, Harju maakond",
    "R\xf5uge, V\xf5ru maakond",
};

const QString kDone = QStringLiteral("Valmis.");
const QString kWaiting = QStringLiteral("Ootel...");
const QString kTooMany = QStringLiteral("Kirjuta palun täpsem otsingusõna (üle 40 vastuse).");
const QString kFoundWithoutMarks =
    QStringLiteral("Täpset vastet ei olnud; leitud täpitähti arvestamata.");
const QString kTooManyWithoutMarks =
    QStringLiteral("Kirjuta täpsem sõna (täpitähti arvestamata üle 40).");

// How a control follows the window's size from the designed 403 x 436.
enum Follows {
    kStays = 0,
    kWider = 1,   // grows with the width
    kTaller = 2,  // grows with the height
    kDown = 4,    // keeps its distance to the bottom
    kRight = 8,   // keeps its distance to the right edge
};
constexpr QSize kDesignedClient{403, 436};

// Each control's edge as the user sees it: none, raised or sunken.
enum Bevel { kFlat = 0, kRaised = 1, kSunken = -1 };

// "Küla 1" to "Küla 45": more lines than the list takes.
const std::string kFortyFiveVillages = Lines("K\xfcla", 45);

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void controls_data();
    void controls();
    void minimumSizeIncludesFrame();
    void resultListIsReadOnlyAndUnwrapped();
    void searchFieldHasNoLengthLimit();
    void selectionShowsOnlyWithTheFocus_data();
    void selectionShowsOnlyWithTheFocus();

    void typingSearches_data();
    void typingSearches();
    void statusWhileSearching();
    void fortyLinesAtMost();
    void emptiedFieldEmptiesList();
    void resultsShowFromTheTop_data();
    void resultsShowFromTheTop();

    void optionClicks_data();
    void optionClicks();
    void pressReleasedOutsideDoesNothing();

    void copy_data();
    void copy();
    void everyCopyOfTheListIsTheSame_data();
    void everyCopyOfTheListIsTheSame();
    void tabOrder();
    void accessKeys_data();
    void accessKeys();
    void keyboardOnly();
    void resultListKeys();

    void links_data();
    void links();
    void infoShowsAboutAndFocusReturns_data();
    void infoShowsAboutAndFocusReturns();

private:
    // Types into the search field and waits for the search to finish.
    void Search(const QString& text, const QString& status = kDone);

    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
};

void MainWindowTest::init() {
    fixture_ = std::make_unique<MainWindowFixture>(kTowns, kRural);
    window_ = std::make_unique<TwMain>(fixture_->Setup());
    QVERIFY(ShowActive(*window_));
}

void MainWindowTest::cleanup() {
    window_.reset();
    QVERIFY2(fixture_->boxes.Boxes().isEmpty(), qPrintable(fixture_->boxes.Texts().join(u'|')));
    fixture_.reset();
}

void MainWindowTest::Search(const QString& text, const QString& status) {
    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    Type(find, text);
    QTRY_VERIFY(!Ticking(*window_));
    QTRY_COMPARE(Status(*window_), text.isEmpty() ? QString() : status);
}

// ---- Layout ----

void MainWindowTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");
    // Where it lies in a client area of 403 x 436; a width of 0 is the
    // width of its text (from the right edge given as x, with kRight).
    QTest::addColumn<QRect>("place");
    QTest::addColumn<int>("follows");
    QTest::addColumn<bool>("underlined");
    QTest::addColumn<int>("bevel");

    const auto row = [](const char* name, const char* caption, const char* hint, QRect place,
                        int follows, bool underlined = false, Bevel bevel = kFlat) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(hint) << place << follows << underlined
                            << int(bevel);
    };
    // The bands: the toolbar, the search panel and the status panel keep
    // their heights, the result list takes the rest.
    row("Panel2", "", "", {0, 0, 403, 50}, kWider, false, kRaised);
    row("Panel1", "", "", {0, 50, 403, 63}, kWider, false, kRaised);
    row("Mem", "", "", {0, 113, 403, 305}, kWider | kTaller);
    row("pBar", "", "", {0, 418, 403, 18}, kWider | kDown, false, kSunken);
    // The toolbar buttons stay where they are.
    row("bCopy", "Kopeeri", "Kopeeri (Alt+P)", {1, 1, 50, 48}, kStays);
    row("bCase", "Tähed", "Suurte/väikeste tähtede tundlik (Alt+T)", {52, 1, 50, 48}, kStays);
    row("bFAll", "Kõik", "Kõik (Alt+K)", {102, 1, 50, 48}, kStays);
    row("bFLinn", "Linnad", "Linnad (Alt+L)", {152, 1, 50, 48}, kStays);
    row("bFMaa", "Maa", "Maakohad (Alt+M)", {202, 1, 50, 48}, kStays);
    row("bHelp", "Abi", "Abi (F1, Alt+A)", {252, 1, 50, 48}, kStays);
    row("bInfo", "Info", "Info (Alt+I)", {302, 1, 50, 48}, kStays);
    row("bMap", "Kaart", "Kaart (Alt+R)", {352, 1, 50, 48}, kStays);
    // The search panel: the labels stay, the field keeps to the right edge.
    row("Label2", "Kirjuta otsitav koht või osa sellest.", "", {8, 4, 0, 14}, kStays);
    row("Label1", "Täpsema otsingu jaoks kirjuta mitu otsingusõna, eraldades tühikuga.", "",
        {8, 16, 0, 14}, kStays);
    row("eFind", "", "", {8, 33, 387, 22}, kWider);
    // The sponsor link spans the status panel's inner height at its right end.
    row("aSponsor", "Tolvara Remmik ", "www.tolvara.example", {401, 1, 0, 16}, kRight, true);
}

// What each control shows and where it lies, as designed and as the window is
// made wider, taller or lower: only the result list gives way in height, and
// the search field and the status line in width.
void MainWindowTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);
    QFETCH(QRect, place);
    QFETCH(int, follows);
    QFETCH(bool, underlined);
    QFETCH(int, bevel);

    QWidget* control = Control(*window_, qPrintable(name));
    QCOMPARE(control->property("text").toString(), caption);
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pixelSize(), 11);
    QCOMPARE(control->font().underline(), underlined);
    if (bevel != kFlat) {
        // A raised edge is light at the top left and dark at the bottom right.
        const QImage look = control->grab().toImage();
        const QRgb light = control->palette().color(QPalette::Light).rgb();
        const QRgb dark = control->palette().color(QPalette::Dark).rgb();
        QCOMPARE(look.pixel(0, 0), bevel == kRaised ? light : dark);
        QCOMPARE(look.pixel(look.width() - 1, look.height() - 1), bevel == kRaised ? dark : light);
    }

    for (const QSize size : {QSize(), QSize(620, 540), QSize(450, 240)}) {
        if (size.isValid()) {
            window_->resize(size);
            QTRY_COMPARE(window_->size(), size);
        }
        const int dw = window_->width() - kDesignedClient.width();
        const int dh = window_->height() - kDesignedClient.height();
        QRect expected = place.adjusted(0, 0, follows & kWider ? dw : 0, follows & kTaller ? dh : 0)
                             .translated(follows & kRight ? dw : 0, follows & kDown ? dh : 0);
        const QRect at = control->geometry();
        if (place.width() == 0) {
            // As wide as its text, at least.
            QVERIFY(at.width() >= control->fontMetrics().horizontalAdvance(caption));
            if (follows & kRight)
                expected.setLeft(expected.left() - at.width() + 1);  // x is the right edge
            expected.setWidth(at.width());
        }
        // Named with the window's size, so that a failure says which one.
        const auto where = [this](const QRect& r) {
            return QStringLiteral("in %1 x %2: %3, %4, %5 x %6")
                .arg(window_->width())
                .arg(window_->height())
                .arg(r.x())
                .arg(r.y())
                .arg(r.width())
                .arg(r.height());
        };
        QCOMPARE(where(at), where(expected));
    }
}

void MainWindowTest::minimumSizeIncludesFrame() {
    window_->resize(100, 50);
    QTRY_COMPARE(window_->frameGeometry().size(), QSize(411, 200));
    // Only the result list gives way.
    QCOMPARE(Control(*window_, "Mem")->height(), window_->height() - 131);
}

// The user can select in the result list but not change it; a line wider
// than the list runs past its edge instead of wrapping, with no horizontal
// scroll bar; the vertical one is always there. The list has no border and
// the window's colour.
void MainWindowTest::resultListIsReadOnlyAndUnwrapped() {
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    QVERIFY(list->verticalScrollBar()->isVisible());
    const QImage empty = list->grab().toImage();
    const QRgb face = window_->palette().color(QPalette::Window).rgb();
    QCOMPARE(empty.pixel(0, 0), face);
    QCOMPARE(empty.pixel(empty.width() / 2, empty.height() - 1), face);

    const QByteArray wide = "Tartu, " + QByteArray(300, 'x');
    fixture_->catalogue.Write("Linnad.dat", CatalogueText({wide.toStdString()}));
    Search(QStringLiteral("xxxx"));
    list->setFocus();
    QTest::keyClicks(list, "abc");
    QTest::keyClick(list, Qt::Key_Delete);
    QTest::keyClick(list, Qt::Key_Backspace);
    QCOMPARE(ResultLines(*window_), QStringList{QString::fromLatin1(wide)});
    QCOMPARE(list->document()->firstBlock().layout()->lineCount(), 1);
    QVERIFY(list->document()->size().width() > list->viewport()->width());
    QVERIFY(!list->horizontalScrollBar()->isVisible());

    // The caret reaches the end of the line by moving sideways.
    QTest::keyClick(list, Qt::Key_End);
    QCOMPARE(list->textCursor().positionInBlock(), wide.size());
}

// The search field takes a text of any length.
void MainWindowTest::searchFieldHasNoLengthLimit() {
    auto* find = Control<QLineEdit>(*window_, "eFind");
    const QString longText(100000, QLatin1Char('a'));
    find->insert(longText);
    QCOMPARE(find->text().size(), longText.size());
}

void MainWindowTest::selectionShowsOnlyWithTheFocus_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("other");  // where the focus goes
    QTest::newRow("search field") << QStringLiteral("eFind") << QStringLiteral("Mem");
    QTest::newRow("result list") << QStringLiteral("Mem") << QStringLiteral("eFind");
}

// A selection is drawn while its control has the focus, and not once the
// focus has gone to the other control (the result list keeps it all the same).
void MainWindowTest::selectionShowsOnlyWithTheFocus() {
    QFETCH(QString, name);
    QFETCH(QString, other);

    Search(QStringLiteral("tartu"));
    QWidget* control = Control(*window_, qPrintable(name));
    // The part that draws the text.
    QWidget* surface = name == QLatin1String("Mem")
                           ? Control<QPlainTextEdit>(*window_, "Mem")->viewport()
                           : control;
    const auto selectAll = [&] {
        if (auto* find = qobject_cast<QLineEdit*>(control))
            find->selectAll();
        else
            qobject_cast<QPlainTextEdit*>(control)->selectAll();
    };
    const QRgb highlight = control->palette().color(QPalette::Active, QPalette::Highlight).rgb();
    const auto drawsHighlight = [&] {
        const QImage look = surface->grab().toImage();
        for (int y = 0; y < look.height(); ++y)
            for (int x = 0; x < look.width(); ++x)
                if (look.pixel(x, y) == highlight) return true;
        return false;
    };

    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    selectAll();
    QVERIFY(drawsHighlight());

    Control(*window_, qPrintable(other))->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Control(*window_, qPrintable(other)));
    QVERIFY(!drawsHighlight());
    if (name == QLatin1String("Mem"))
        QVERIFY(Control<QPlainTextEdit>(*window_, "Mem")->textCursor().hasSelection());
}

// ---- Searching ----

void MainWindowTest::typingSearches_data() {
    QTest::addColumn<QString>("option");  // clicked before typing; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<QString>("status");

    const auto row = [](const char* name, const char* option, const char* typed,
                        const QStringList& lines, const QStringList& files,
                        const QString& status = kDone) {
        QTest::newRow(name) << QString::fromUtf8(option) << QString::fromUtf8(typed) << lines
                            << files << status;
    };
    const QStringList both = {"Linnad.dat", "Maa.dat"};
    // Nothing found as typed: both files again, with marks ignored.
    const QStringList twice = both + both;
    const QStringList tartu = {"Tartu, Tartu linn", "Äksi, Tartu vald"};
    row("all", "", "tartu", tartu, both);
    row("towns", "bFLinn", "tartu", {"Tartu, Tartu linn"}, {"Linnad.dat"});
    row("rural", "bFMaa", "tartu", {"Äksi, Tartu vald"}, {"Maa.dat"});
    row("every word", "", "harju kose", {"Kose, Harju maakond"}, both);
    row("Estonian letters", "", "VÕRU", {"Võru, Võru linn", "Rõuge, Võru maakond"}, both);
    row("case counts", "bCase", "tartu", {}, twice);
    row("case counts, matching", "bCase", "Tartu", tartu, both);
    row("no match", "", "xyz", {}, twice);
    row("letter the code page lacks", "", "tartu ж", {}, twice);
    row("marks missing", "", "parnu", {"Pärnu, Pärnu linn"}, twice, kFoundWithoutMarks);
    row("marks missing, rural", "", "voru rouge", {"Rõuge, Võru maakond"}, twice,
        kFoundWithoutMarks);
    row("wrong marks, case counts", "bCase", "Vöru", {"Võru, Võru linn", "Rõuge, Võru maakond"},
        twice, kFoundWithoutMarks);
}

// Typing quickly gives one search, after the last key, of the files the scope
// asks for.
void MainWindowTest::typingSearches() {
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, files);
    QFETCH(QString, status);

    if (!option.isEmpty()) QTest::mouseClick(Control(*window_, qPrintable(option)), Qt::LeftButton);
    Type(Control<QLineEdit>(*window_, "eFind"), typed);

    QTRY_COMPARE(Status(*window_), kWaiting);
    QTRY_COMPARE(Status(*window_), status);
    QCOMPARE(ResultLines(*window_), lines);
    QCOMPARE(fixture_->log.Names(), files);
    QVERIFY(!Ticking(*window_));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::statusWhileSearching() {
    QStringList seen;
    fixture_->log.beforeOpen = [&](const QString& name) {
        seen.append(name + ' ' + Status(*window_) + ' ' +
                    QString::number(ResultLines(*window_).size()));
        QVERIFY(QGuiApplication::overrideCursor() != nullptr);
    };
    QTest::keyClicks(Control(*window_, "eFind"), "tartu");
    QTRY_COMPARE(Status(*window_), kDone);
    QCOMPARE(seen, (QStringList{"Linnad.dat Otsin... 0", "Maa.dat Otsin... 1"}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::fortyLinesAtMost() {
    fixture_->catalogue.Write("Linnad.dat", kFortyFiveVillages);

    Type(Control<QLineEdit>(*window_, "eFind"), QStringLiteral("küla"));
    QTRY_COMPARE(Status(*window_), kTooMany);
    const QStringList lines = ResultLines(*window_);
    QCOMPARE(lines.size(), 40);
    QCOMPARE(lines.first(), QStringLiteral("Küla 1"));
    QCOMPARE(lines.last(), QStringLiteral("Küla 40"));
    QCOMPARE(fixture_->log.Names(), QStringList{"Linnad.dat"});

    // Typed without the mark: the same forty, and the request for a more
    // precise word says how they were found.
    Search(QStringLiteral("kula"), kTooManyWithoutMarks);
    QCOMPARE(ResultLines(*window_), lines);
}

void MainWindowTest::emptiedFieldEmptiesList() {
    Search(QStringLiteral("tartu"));
    QCOMPARE(ResultLines(*window_).size(), 2);
    const qsizetype opened = fixture_->log.Count();

    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    QTest::keyClick(find, Qt::Key_Backspace);
    QTRY_COMPARE(Status(*window_), kWaiting);
    QTRY_COMPARE(Status(*window_), QString());
    QCOMPARE(ResultLines(*window_), QStringList());
    QCOMPARE(fixture_->log.Count(), opened);
    QVERIFY(!Ticking(*window_));
}

void MainWindowTest::resultsShowFromTheTop_data() {
    QTest::addColumn<bool>("scrolledDownBefore");
    QTest::newRow("first search") << false;
    QTest::newRow("after the user went to the end") << true;
}

// After every search the list shows its first line at the top, with the
// scroll bar at the top and the caret at the start, also when it holds more
// lines than it shows, not scrolled to its last lines.
void MainWindowTest::resultsShowFromTheTop() {
    QFETCH(bool, scrolledDownBefore);
    fixture_->catalogue.Write("Linnad.dat", kFortyFiveVillages);
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    QScrollBar* bar = list->verticalScrollBar();

    if (scrolledDownBefore) {
        Search(QStringLiteral("küla"), kTooMany);
        list->setFocus();
        QTest::keyClick(list, Qt::Key_End, Qt::ControlModifier);
        QTRY_VERIFY(bar->value() > 0);
        Control(*window_, "eFind")->setFocus();
    }
    Search(QStringLiteral("kül"), kTooMany);
    QCOMPARE(ResultLines(*window_).size(), 40);
    QTRY_VERIFY(bar->maximum() > 0);  // more lines than the list shows
    QCOMPARE(list->textCursor().position(), 0);
    QCOMPARE(bar->value(), 0);
    QCOMPARE(list->cursorForPosition(QPoint(1, 1)).blockNumber(), 0);
}

// ---- Option buttons ----

void MainWindowTest::optionClicks_data() {
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<QList<bool>>("down");  // bCase, bFAll, bFLinn, bFMaa

    QTest::newRow("Kõik while down")
        << QStringList{"bFAll"} << QList<bool>{false, true, false, false};
    QTest::newRow("Linnad") << QStringList{"bFLinn"} << QList<bool>{false, false, true, false};
    QTest::newRow("Maa, then Linnad, then Linnad")
        << QStringList{"bFMaa", "bFLinn", "bFLinn"} << QList<bool>{false, false, true, false};
    QTest::newRow("Tähed") << QStringList{"bCase"} << QList<bool>{true, true, false, false};
    QTest::newRow("Tähed twice") << QStringList{"bCase", "bCase"}
                                 << QList<bool>{false, true, false, false};
}

// Every click on an option button searches again, also a click on the scope
// button that is already down.
void MainWindowTest::optionClicks() {
    QFETCH(QStringList, clicks);
    QFETCH(QList<bool>, down);

    Search(QStringLiteral("tartu"));
    for (const QString& name : clicks) {
        const qsizetype opened = fixture_->log.Count();
        QTest::mouseClick(Control(*window_, qPrintable(name)), Qt::LeftButton);
        QVERIFY(Ticking(*window_));
        QTRY_VERIFY(fixture_->log.Count() > opened && !Ticking(*window_));
        QTRY_COMPARE(Status(*window_), kDone);
    }
    const char* names[] = {"bCase", "bFAll", "bFLinn", "bFMaa"};
    for (int i = 0; i < 4; ++i)
        QVERIFY2(Control<QAbstractButton>(*window_, names[i])->isChecked() == down[i], names[i]);
    QCOMPARE(QApplication::focusWidget(), Control(*window_, "eFind"));
}

void MainWindowTest::pressReleasedOutsideDoesNothing() {
    QWidget* rural = Control(*window_, "bFMaa");
    QTest::mousePress(rural, Qt::LeftButton);
    QTest::mouseRelease(rural, Qt::LeftButton, {}, QPoint(-20, 10));
    QVERIFY(!Control<QAbstractButton>(*window_, "bFMaa")->isChecked());
    QVERIFY(Control<QAbstractButton>(*window_, "bFAll")->isChecked());
    QVERIFY(!Ticking(*window_));
}

// ---- Copy and the keyboard ----

void MainWindowTest::copy_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("fieldFrom");  // -1: nothing selected in the search field
    QTest::addColumn<int>("fieldLength");
    QTest::addColumn<int>("listFrom");  // -1: nothing selected in the result list
    QTest::addColumn<int>("listLength");
    QTest::addColumn<QString>("clipboard");

    const QString unchanged = QStringLiteral("as it was");
    QTest::newRow("part of the search text") << "eFind" << 1 << 3 << 0 << 5 << "art";
    QTest::newRow("search field, nothing selected there")
        << "eFind" << -1 << 0 << 0 << 30 << unchanged;
    QTest::newRow("two result lines")
        << "Mem" << -1 << 0 << 0 << 34 << "Tartu, Tartu linn\r\nÄksi, Tartu vald";
    QTest::newRow("part of a result line") << "Mem" << 0 << 5 << 7 << 5 << "Tartu";
    QTest::newRow("result list, nothing selected there") << "Mem" << 0 << 5 << -1 << 0 << unchanged;
}

// Copy takes the selection of the control that has the focus, and nothing
// when nothing is selected there.
void MainWindowTest::copy() {
    QFETCH(QString, focus);
    QFETCH(int, fieldFrom);
    QFETCH(int, fieldLength);
    QFETCH(int, listFrom);
    QFETCH(int, listLength);
    QFETCH(QString, clipboard);

    Search(QStringLiteral("tartu"));
    auto* find = Control<QLineEdit>(*window_, "eFind");
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    Control(*window_, qPrintable(focus))->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), Control(*window_, qPrintable(focus)));

    if (fieldFrom >= 0)
        find->setSelection(fieldFrom, fieldLength);
    else
        find->deselect();
    QTextCursor cursor = list->textCursor();
    cursor.setPosition(std::max(listFrom, 0));
    if (listFrom >= 0) cursor.setPosition(listFrom + listLength, QTextCursor::KeepAnchor);
    list->setTextCursor(cursor);

    QGuiApplication::clipboard()->setText(QStringLiteral("as it was"));
    QTest::mouseClick(Control(*window_, "bCopy"), Qt::LeftButton);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);
    QCOMPARE(QApplication::focusWidget(), Control(*window_, qPrintable(focus)));
}

void MainWindowTest::everyCopyOfTheListIsTheSame_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Kopeeri") << "Kopeeri";
    QTest::newRow("Ctrl+C") << "Ctrl+C";
    QTest::newRow("Ctrl+Insert") << "Ctrl+Insert";
    QTest::newRow("context menu") << "context menu";
}

// However the user copies lines of the result list, the clipboard gets the
// catalogue's text: control characters as they are in the file (the list shows
// them as symbols), CR LF between the lines, plain text only. Ctrl+C and the
// context menu, which the toolkit handles, would copy the symbols with LF alone.
void MainWindowTest::everyCopyOfTheListIsTheSame() {
    QFETCH(QString, how);
    fixture_->catalogue.Write("Linnad.dat", CatalogueText({"Tartu\x01linn", "Tartu\x1f\tvald"}));
    Search(QStringLiteral("tartu"));
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), list);
    QTextCursor cursor = list->textCursor();
    cursor.setPosition(2);
    cursor.movePosition(QTextCursor::Down, QTextCursor::KeepAnchor);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    list->setTextCursor(cursor);
    QGuiApplication::clipboard()->setText(QStringLiteral("as it was"));

    if (how == QLatin1String("Kopeeri")) {
        QTest::mouseClick(Control(*window_, "bCopy"), Qt::LeftButton);
    } else if (how == QLatin1String("Ctrl+C")) {
        QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier);
    } else if (how == QLatin1String("Ctrl+Insert")) {
        QTest::keyClick(list, Qt::Key_Insert, Qt::ControlModifier);
    } else {
        const std::unique_ptr<QMenu> menu(list->createStandardContextMenu());
        auto* copyAction = menu->findChild<QAction*>(QStringLiteral("edit-copy"));
        QVERIFY(copyAction);
        copyAction->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(),
             QStringLiteral("rtu\u0001linn\r\nTartu\u001f\tvald"));
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->formats(), QStringList{"text/plain"});
}

// Tab and Shift+Tab go round the search field, the result list, the toolbar
// from left to right and the sponsor link; of the three scope buttons, as of
// radio buttons, the one that is down is the tab stop. Coming back to the
// search field by Tab selects its whole text. A click on a button or a label
// leaves the focus where it was.
void MainWindowTest::tabOrder() {
    Search(QStringLiteral("tartu"));
    const QStringList order{"eFind", "Mem",   "bCopy", "bCase",    "bFAll",
                            "bHelp", "bInfo", "bMap",  "aSponsor", "eFind"};
    QCOMPARE(QApplication::focusWidget()->objectName(), order.front());
    for (qsizetype i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    QCOMPARE(Control<QLineEdit>(*window_, "eFind")->selectedText(), QStringLiteral("tartu"));
    for (qsizetype i = order.size() - 2; i >= 0; --i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }

    for (const char* name :
         {"bFLinn", "bCase", "bCopy", "Label1", "Label2", "Panel1", "Panel2", "pBar"}) {
        QTest::mouseClick(Control(*window_, name), Qt::LeftButton);
        const QString clicked = QString::fromLatin1(name) + QStringLiteral(" clicked: ");
        QCOMPARE(clicked + QApplication::focusWidget()->objectName(), clicked + "eFind");
    }
}

void MainWindowTest::accessKeys_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("letter");
    QTest::addColumn<bool>("searches");
    QTest::newRow("Kopeeri") << "bCopy" << int(Qt::Key_P) << false;
    QTest::newRow("Tähed") << "bCase" << int(Qt::Key_T) << true;
    QTest::newRow("Kõik") << "bFAll" << int(Qt::Key_K) << true;
    QTest::newRow("Linnad") << "bFLinn" << int(Qt::Key_L) << true;
    QTest::newRow("Maa") << "bFMaa" << int(Qt::Key_M) << true;
    QTest::newRow("Info") << "bInfo" << int(Qt::Key_I) << false;
    QTest::newRow("Kaart") << "bMap" << int(Qt::Key_R) << false;
}

// Alt and a letter of the caption click the button, named in its hint, and
// leave the focus where it was; the option buttons search again.
void MainWindowTest::accessKeys() {
    QFETCH(QString, button);
    QFETCH(int, letter);
    QFETCH(bool, searches);

    TwAbout about(fixture_->links.Opener());
    window_->SetAbout(&about);
    Search(QStringLiteral("tartu"));
    auto* control = Control<QAbstractButton>(*window_, qPrintable(button));
    const QString key = QKeySequence(Qt::ALT | Qt::Key(letter)).toString();
    QVERIFY2(control->toolTip().endsWith(QStringLiteral("Alt+%1)").arg(QChar(letter))),
             qPrintable(control->toolTip()));
    QCOMPARE(control->shortcut().toString(), key);

    QSignalSpy clicked(control, &QAbstractButton::clicked);
    if (button == "bInfo") QTimer::singleShot(0, &about, [&] { about.accept(); });
    const qsizetype opened = fixture_->log.Count();
    QTest::keyClick(window_.get(), Qt::Key(letter), Qt::AltModifier);
    QCOMPARE(clicked.count(), 1);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("eFind"));
    if (searches) {
        QTRY_VERIFY(fixture_->log.Count() > opened && !Ticking(*window_));
        QTRY_COMPARE(Status(*window_), kDone);
    }
}

// The keys reach the same commands: Alt+M lists only rural places; Alt+P
// copies the search field's selection; the arrows choose a scope; Space and
// Enter press the button that has the focus.
void MainWindowTest::keyboardOnly() {
    Search(QStringLiteral("tartu"));
    QTest::keyClick(window_.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(ResultLines(*window_), QStringList{"Äksi, Tartu vald"});
    QVERIFY(Control<QAbstractButton>(*window_, "bFMaa")->isChecked());

    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->setSelection(1, 3);
    QTest::keyClick(find, Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("art"));

    // The arrow keys move among the scope buttons, as among radio buttons,
    // and put the one they reach down.
    Control(*window_, "bFMaa")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QTRY_COMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("bFLinn"));
    QVERIFY(Control<QAbstractButton>(*window_, "bFLinn")->isChecked());
    QTRY_COMPARE(ResultLines(*window_), QStringList{"Tartu, Tartu linn"});

    const struct {
        Qt::Key press;
        const char* button;
        qsizetype lines;
    } presses[] = {{Qt::Key_Space, "bFAll", 2}, {Qt::Key_Return, "bFLinn", 1}};
    for (const auto& [press, button, lines] : presses) {
        auto* target = Control<QAbstractButton>(*window_, button);
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        QTest::keyClick(target, press);
        QVERIFY(target->isChecked());
        QTRY_VERIFY(!Ticking(*window_));
        QTRY_COMPARE(Status(*window_), kDone);
        QCOMPARE(ResultLines(*window_).size(), lines);
    }
}

// The result list keeps a caret that the keys move and select with; Enter is
// passed on to the window.
void MainWindowTest::resultListKeys() {
    Search(QStringLiteral("tartu"));
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    list->moveCursor(QTextCursor::Start);

    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->textCursor().blockNumber(), 1);
    QTest::keyClick(list, Qt::Key_End, Qt::ShiftModifier);
    QCOMPARE(list->textCursor().selectedText(), QStringLiteral("Äksi, Tartu vald"));
    QTest::keyClick(list, Qt::Key_Home, Qt::ShiftModifier);
    QVERIFY(!list->textCursor().hasSelection());

    struct EnterWatch : QObject {
        bool seen = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::KeyPress &&
                static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return)
                seen = true;
            return false;
        }
    } watch;
    window_->installEventFilter(&watch);
    QTest::keyClick(list, Qt::Key_Return);
    window_->removeEventFilter(&watch);
    QVERIFY(watch.seen);
    QCOMPARE(ResultLines(*window_).size(), 2);
}

// ---- Help, sponsor, Info ----

void MainWindowTest::links_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");

    QTest::newRow("sponsor") << "aSponsor"
                             << "http://www.tolvara.example";
}

// Each link opens its page once; the sponsor link's hint names the host it
// opens.
void MainWindowTest::links() {
    QFETCH(QString, control);
    QFETCH(QString, address);

    QTest::mouseClick(Control(*window_, qPrintable(control)), Qt::LeftButton);
    QCOMPARE(fixture_->links.Opened(), QStringList{address});
    QCOMPARE(Control(*window_, "aSponsor")->toolTip(), QUrl(address).host());
}

void MainWindowTest::infoShowsAboutAndFocusReturns_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("search field") << "eFind";
    QTest::newRow("result list") << "Mem";
}

void MainWindowTest::infoShowsAboutAndFocusReturns() {
    QFETCH(QString, focus);

    TwAbout about(fixture_->links.Opener());
    window_->SetAbout(&about);
    QWidget* focused = Control(*window_, qPrintable(focus));
    focused->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    QWidget* modal = nullptr;
    QTimer::singleShot(0, &about, [&] {
        modal = QApplication::activeModalWidget();
        about.accept();
    });
    QTest::mouseClick(Control(*window_, "bInfo"), Qt::LeftButton);
    QCOMPARE(modal, &about);
    QVERIFY(about.isHidden());
    QTRY_COMPARE(QApplication::activeWindow(), window_.get());
    QTRY_COMPARE(QApplication::focusWidget(), focused);
}

PINDORA_GUI_TEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
