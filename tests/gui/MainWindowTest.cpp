// The main window as the user works with it: its layout and controls, the
// search while typing, the option buttons, Copy, the keyboard focus, and the
// Help, sponsor and Info commands.

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QUrl>

#include "MainWindowFixture.h"
#include "gui/LinkLabel.h"
#include "PwAbout/PwAbout.h"
#include "gui/Links.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const QList<QByteArray> kTowns = {
    "Tartu, Tartu linn",
    "Tallinn, Harju maakond",
    "P\xe4rnu, P\xe4rnu linn",
    "V\xf5ru, V\xf5ru linn",
};
const QList<QByteArray> kRural = {
    "\xc4ksi, Tartu vald",
    "Kose, Harju maakond",
    "R\xf5uge, V\xf5ru maakond",
};

const QString kDone = QStringLiteral("Valmis.");
const QString kWaiting = QStringLiteral("Ootel...");
const QString kTooMany = QStringLiteral("Kirjuta palun täpsem otsingusõna (üle 40 vastuse).");

// Where each band and control lies for a client area of the given size.
QList<std::pair<const char*, QRect>> DesignedPlaces(QSize client) {
    const int w = client.width();
    const int h = client.height();
    return {
        {"Panel2", {0, 0, w, 50}},          {"Panel1", {0, 50, w, 63}},
        {"Mem", {0, 113, w, h - 113 - 18}}, {"pBar", {0, h - 18, w, 18}},
        {"eFind", {8, 33, w - 16, 22}},     {"bCopy", {1, 1, 50, 48}},
        {"bCase", {52, 1, 50, 48}},         {"bFAll", {102, 1, 50, 48}},
        {"bFLinn", {152, 1, 50, 48}},       {"bFMaa", {202, 1, 50, 48}},
        {"bHelp", {252, 1, 50, 48}},        {"bInfo", {302, 1, 50, 48}},
    };
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the web browser.
    void OpenUrl(const QUrl& url) { opened_.append(url.toString()); }

private slots:
    void init();
    void cleanup();

    void layout_data();
    void layout();
    void minimumSizeIncludesFrame();
    void captionsAndHints_data();
    void captionsAndHints();
    void controlSettings();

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
    void resultListKeys();

    void links_data();
    void links();
    void infoShowsAboutAndFocusReturns_data();
    void infoShowsAboutAndFocusReturns();

private:
    // Types into the search field and waits for the search to finish.
    void Search(const QString& text, const QString& status = kDone);

    std::unique_ptr<SettingsFolder> settings_;
    std::unique_ptr<CatalogueFolder> catalogue_;
    std::unique_ptr<OpenLog> log_;
    std::unique_ptr<AnsweredBoxes> boxes_;
    std::unique_ptr<TwMain> window_;
    QStringList opened_;
};

void MainWindowTest::init() {
    settings_ = std::make_unique<SettingsFolder>();
    catalogue_ = std::make_unique<CatalogueFolder>(kTowns, kRural);
    log_ = std::make_unique<OpenLog>();
    boxes_ = std::make_unique<AnsweredBoxes>();
    window_ = std::make_unique<TwMain>(catalogue_->Dir(), log_->Opener());
    QVERIFY(ShowActive(*window_));
    opened_.clear();
}

void MainWindowTest::cleanup() {
    window_.reset();
    QVERIFY2(boxes_->Boxes().isEmpty(), qPrintable(boxes_->Texts().join(u'|')));
    boxes_.reset();
    log_.reset();
    catalogue_.reset();
    settings_.reset();
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void MainWindowTest::Search(const QString& text, const QString& status) {
    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    Type(find, text);
    QTRY_VERIFY(!Ticking(*window_));
    QTRY_COMPARE(Status(*window_), text.isEmpty() ? QString() : status);
}

// ---- Layout ----

void MainWindowTest::layout_data() {
    QTest::addColumn<QSize>("resizedTo");  // invalid: as designed

    QTest::newRow("as designed") << QSize();
    QTest::newRow("wider and taller") << QSize(620, 540);
    QTest::newRow("lower") << QSize(400, 240);
}

// The toolbar, the search panel and the status panel keep their heights; the
// result list takes the rest; the search field and the sponsor link keep to
// the right edge; the toolbar buttons and the labels stay where they are.
void MainWindowTest::layout() {
    QFETCH(QSize, resizedTo);
    if (resizedTo.isValid()) {
        window_->resize(resizedTo);
        QTRY_COMPARE(window_->size(), resizedTo);
    } else {
        // As designed: 353 x 436, unless the frame leaves less than 361 in all.
        const int frameWidth = window_->frameGeometry().width() - window_->width();
        QCOMPARE(window_->size(), QSize(std::max(353, 361 - frameWidth), 436));
    }

    for (const auto& [name, place] : DesignedPlaces(window_->size()))
        QVERIFY2(Control(*window_, name)->geometry() == place, name);

    QCOMPARE(Control(*window_, "Label2")->pos(), QPoint(8, 4));
    QCOMPARE(Control(*window_, "Label1")->pos(), QPoint(8, 16));
    QCOMPARE(Control(*window_, "Label1")->height(), 14);

    // The sponsor link spans the inner height of the status panel at its right end.
    const QWidget* status = Control(*window_, "pBar");
    const QWidget* sponsor = Control(*window_, "aSponsor");
    QCOMPARE(sponsor->parentWidget(), status);
    QCOMPARE(sponsor->geometry().right(), status->width() - 2);
    QCOMPARE(sponsor->y(), 1);
    QCOMPARE(sponsor->height(), 16);
    QVERIFY(sponsor->width() >= sponsor->sizeHint().width());
}

void MainWindowTest::minimumSizeIncludesFrame() {
    window_->resize(100, 50);
    QTRY_COMPARE(window_->frameGeometry().size(), QSize(361, 200));
    // Only the result list gives way.
    QCOMPARE(Control(*window_, "Mem")->height(), window_->height() - 131);
}

void MainWindowTest::captionsAndHints_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    const auto row = [](const char* name, const char* caption, const char* hint) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString::fromUtf8(caption)
                            << QString::fromUtf8(hint);
    };
    row("bCopy", "Kopeeri", "Kopeeri");
    row("bCase", "Tähed", "Suurte/väikeste tähtede tundlik");
    row("bFAll", "Kõik", "Kõik");
    row("bFLinn", "Linnad", "Linnad");
    row("bFMaa", "Maa", "Maakohad");
    row("bHelp", "Abi", "Abi (internetist)");
    row("bInfo", "Info", "Info");
    row("Label2", "Kirjuta otsitav koht või osa sellest.", "");
    row("Label1", "Täpsema otsingu jaoks kirjuta mitu otsingusõna, eraldades tühikuga.", "");
    row("aSponsor", "Tolvara Remmik ", Links::WebHost);
}

void MainWindowTest::captionsAndHints() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    const QWidget* control = Control(*window_, qPrintable(name));
    const QString text = control->property("text").toString();
    QCOMPARE(text, caption);
    QCOMPARE(control->toolTip(), hint);
    QCOMPARE(control->font().family(), QStringLiteral("Arial"));
    QCOMPARE(control->font().pixelSize(), 11);
}

void MainWindowTest::controlSettings() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("Pindora"));
    QCOMPARE(window_->font().family(), QStringLiteral("Arial"));
    QCOMPARE(window_->font().pixelSize(), 11);

    // Only the search field and the result list take the focus.
    QList<QWidget*> focusTakers;
    for (QWidget* child : window_->findChildren<QWidget*>())
        if (child->focusPolicy() != Qt::NoFocus) focusTakers.append(child);
    QCOMPARE(focusTakers.size(), 2);
    QVERIFY(focusTakers.contains(Control(*window_, "eFind")));
    QVERIFY(focusTakers.contains(Control(*window_, "Mem")));

    const auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    QVERIFY(list->isReadOnly());
    QCOMPARE(list->textInteractionFlags(),
             Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    QCOMPARE(list->lineWrapMode(), QPlainTextEdit::NoWrap);
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(list->frameShape(), QFrame::NoFrame);

    const auto* find = Control<QLineEdit>(*window_, "eFind");
    QVERIFY(find->text().isEmpty());
    QVERIFY(find->maxLength() >= 1'000'000);

    // Selections show only while their control has the focus.
    for (const QWidget* edit : std::initializer_list<const QWidget*>{list, find})
        QCOMPARE(edit->palette().color(QPalette::Inactive, QPalette::Highlight),
                 edit->palette().color(QPalette::Inactive, QPalette::Base));

    QCOMPARE(Control<QFrame>(*window_, "Panel2")->frameShadow(), QFrame::Raised);
    QCOMPARE(Control<QFrame>(*window_, "Panel1")->frameShadow(), QFrame::Raised);
    QCOMPARE(Control<QFrame>(*window_, "pBar")->frameShadow(), QFrame::Sunken);
    QVERIFY(Control<TLinkLabel>(*window_, "aSponsor")->font().underline());
}

// ---- Searching ----

void MainWindowTest::typingSearches_data() {
    QTest::addColumn<QString>("option");  // clicked before typing; empty: none
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("files");

    const auto row = [](const char* name, const char* option, const char* typed,
                        const QStringList& lines, const QStringList& files) {
        QTest::newRow(name) << QString::fromUtf8(option) << QString::fromUtf8(typed) << lines
                            << files;
    };
    const QStringList both = {"Linnad.dat", "Maa.dat"};
    const QStringList tartu = {"Tartu, Tartu linn", "Äksi, Tartu vald"};
    row("all", "", "tartu", tartu, both);
    row("towns", "bFLinn", "tartu", {"Tartu, Tartu linn"}, {"Linnad.dat"});
    row("rural", "bFMaa", "tartu", {"Äksi, Tartu vald"}, {"Maa.dat"});
    row("every word", "", "harju kose", {"Kose, Harju maakond"}, both);
    row("Estonian letters", "", "VÕRU", {"Võru, Võru linn", "Rõuge, Võru maakond"}, both);
    row("case counts", "bCase", "tartu", {}, both);
    row("case counts, matching", "bCase", "Tartu", tartu, both);
    row("no match", "", "xyz", {}, both);
    row("letter the code page lacks", "", "tartu ж", {}, both);
}

// Typing quickly gives one search, after the last key, of the files the scope
// asks for.
void MainWindowTest::typingSearches() {
    QFETCH(QString, option);
    QFETCH(QString, typed);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, files);

    if (!option.isEmpty()) QTest::mouseClick(Control(*window_, qPrintable(option)), Qt::LeftButton);
    Type(Control<QLineEdit>(*window_, "eFind"), typed);

    QTRY_COMPARE(Status(*window_), kWaiting);
    QTRY_COMPARE(Status(*window_), kDone);
    QCOMPARE(ResultLines(*window_), lines);
    QCOMPARE(log_->Names(), files);
    QVERIFY(!Ticking(*window_));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
}

void MainWindowTest::statusWhileSearching() {
    QStringList seen;
    log_->beforeOpen = [&](const QString& name) {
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
    QList<QByteArray> towns;
    for (int i = 1; i <= 45; ++i) towns.append("K\xfcla " + QByteArray::number(i));
    catalogue_->Write("Linnad.dat", CatalogueText(towns));

    Type(Control<QLineEdit>(*window_, "eFind"), QStringLiteral("küla"));
    QTRY_COMPARE(Status(*window_), kTooMany);
    const QStringList lines = ResultLines(*window_);
    QCOMPARE(lines.size(), 40);
    QCOMPARE(lines.first(), QStringLiteral("Küla 1"));
    QCOMPARE(lines.last(), QStringLiteral("Küla 40"));
    QCOMPARE(log_->Names(), QStringList{"Linnad.dat"});
}

void MainWindowTest::emptiedFieldEmptiesList() {
    Search(QStringLiteral("tartu"));
    QCOMPARE(ResultLines(*window_).size(), 2);
    const qsizetype opened = log_->Count();

    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    QTest::keyClick(find, Qt::Key_Backspace);
    QTRY_COMPARE(Status(*window_), kWaiting);
    QTRY_COMPARE(Status(*window_), QString());
    QCOMPARE(ResultLines(*window_), QStringList());
    QCOMPARE(log_->Count(), opened);
    QVERIFY(!Ticking(*window_));
}

void MainWindowTest::resultsShowFromTheTop_data() {
    QTest::addColumn<bool>("scrolledDownBefore");
    QTest::newRow("first search") << false;
    QTest::newRow("after the user went to the end") << true;
}

// After every search the list shows its first line at the top, with the
// scroll bar at the top and the caret at the start, also when it holds more
// lines than it shows. It used to end scrolled to its last lines.
void MainWindowTest::resultsShowFromTheTop() {
    QFETCH(bool, scrolledDownBefore);
    QList<QByteArray> towns;
    for (int i = 1; i <= 45; ++i) towns.append("K\xfcla " + QByteArray::number(i));
    catalogue_->Write("Linnad.dat", CatalogueText(towns));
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
        const qsizetype opened = log_->Count();
        QTest::mouseClick(Control(*window_, qPrintable(name)), Qt::LeftButton);
        QVERIFY(Ticking(*window_));
        QTRY_VERIFY(log_->Count() > opened && !Ticking(*window_));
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
// context menu used to copy the symbols with LF alone.
void MainWindowTest::everyCopyOfTheListIsTheSame() {
    QFETCH(QString, how);
    catalogue_->Write("Linnad.dat", CatalogueText({"Tartu\x01linn", "Tartu\x1f\tvald"}));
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

// Tab and Shift+Tab move between the search field and the result list only;
// coming back by Tab selects the whole search text.
void MainWindowTest::tabOrder() {
    Search(QStringLiteral("tartu"));
    QWidget* find = Control(*window_, "eFind");
    QWidget* list = Control(*window_, "Mem");
    QCOMPARE(QApplication::focusWidget(), find);

    QTest::keyClick(find, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), find);
    QCOMPARE(Control<QLineEdit>(*window_, "eFind")->selectedText(), QStringLiteral("tartu"));
    QTest::keyClick(find, Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), list);
    QTest::keyClick(list, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), find);

    // The toolbar never takes the focus.
    QTest::mouseClick(Control(*window_, "bFLinn"), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), find);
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

    const QString site = QString::fromLatin1(Links::WebSite);
    QTest::newRow("Abi") << "bHelp" << site + "/pindora/abi";
    QTest::newRow("sponsor") << "aSponsor" << site;
}

void MainWindowTest::links() {
    QFETCH(QString, control);
    QFETCH(QString, address);

    // The web site is a bare address of scheme and host name.
    QCOMPARE(QString::fromLatin1(Links::WebSite),
             QStringLiteral("http://") + QString::fromLatin1(Links::WebHost));

    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "OpenUrl");
    QTest::mouseClick(Control(*window_, qPrintable(control)), Qt::LeftButton);
    QCOMPARE(opened_, QStringList{address});
}

void MainWindowTest::infoShowsAboutAndFocusReturns_data() {
    QTest::addColumn<QString>("focus");
    QTest::newRow("search field") << "eFind";
    QTest::newRow("result list") << "Mem";
}

void MainWindowTest::infoShowsAboutAndFocusReturns() {
    QFETCH(QString, focus);

    TwAbout about;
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
