// SPDX-License-Identifier: MIT
// What a screen reader learns of the windows and can do with them: each
// window, panel, button and link has its role and name; every button's and
// link's press action does what a click does, so the option buttons search
// again; and when a search ends the status bar announces its outcome, the
// number of lines listed and the status text, but not the waiting and
// searching texts in between.
//
// Orca itself cannot be run here, and on the offscreen platform the toolkit
// has no accessibility bridge, so it passes no accessibility event on (not
// even to an installed update handler). What is checked is what the bridge
// would read, the accessibility interfaces, and the status panel's own signal
// that goes with each name change it sends.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QSignalSpy>

#include "MainWindowFixture.h"
#include "PwAbout/PwAbout.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const std::vector<std::string> kTowns = {"Tartu, Tartu linn", "Tallinn, Harju maakond"};
const std::vector<std::string> kRural = {"\xc4ksi, Tartu vald", "Kose, Harju maakond"};

}  // namespace

class ScreenReaderTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rolesAndNames_data();
    void rolesAndNames();
    void pressActionsClick_data();
    void pressActionsClick();
    void linksAreLinks();
    void outcomeAnnounced_data();
    void outcomeAnnounced();
    void cutShortRunNotAnnounced();

private:
    static QAccessibleInterface* Face(QObject* object) {
        return QAccessible::queryAccessibleInterface(object);
    }
    void Search(const QString& text);

    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
};

void ScreenReaderTest::init() {
    fixture_ = std::make_unique<MainWindowFixture>(kTowns, kRural);
    window_ = std::make_unique<TwMain>(fixture_->Setup());
    QVERIFY(ShowActive(*window_));
}

void ScreenReaderTest::cleanup() {
    window_.reset();
    fixture_.reset();
}

void ScreenReaderTest::Search(const QString& text) {
    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    Type(find, text);
    QTRY_VERIFY(!Ticking(*window_));
    QTRY_VERIFY(!Status(*window_).isEmpty() && !Status(*window_).endsWith(QStringLiteral("...")));
}

void ScreenReaderTest::rolesAndNames_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("name");
    QTest::newRow("window") << "wMain" << int(QAccessible::Window) << "Pindora";
    QTest::newRow("toolbar") << "Panel2" << int(QAccessible::ToolBar) << "Tööriistad";
    QTest::newRow("search panel") << "Panel1" << int(QAccessible::Grouping) << "Otsing";
    QTest::newRow("status panel") << "pBar" << int(QAccessible::StatusBar) << "Olek";
    QTest::newRow("sponsor link") << "aSponsor" << int(QAccessible::Link) << "Tolvara Remmik";
    QTest::newRow("copy") << "bCopy" << int(QAccessible::Button) << "Kopeeri";
    QTest::newRow("case") << "bCase" << int(QAccessible::Button) << "Tähed";
    QTest::newRow("info") << "bInfo" << int(QAccessible::Button) << "Info";
}

// No panel is a nameless frame or filler: each says what it is.
void ScreenReaderTest::rolesAndNames() {
    QFETCH(QString, control);
    QFETCH(int, role);
    QFETCH(QString, name);
    QObject* object = control == "wMain" ? static_cast<QObject*>(window_.get())
                                         : Control(*window_, qPrintable(control));
    QAccessibleInterface* face = Face(object);
    QVERIFY(face);
    QCOMPARE(int(face->role()), role);
    QCOMPARE(face->text(QAccessible::Name), name);
}

void ScreenReaderTest::pressActionsClick_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("toggleAction");  // the action a tool offers a toggle button
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("down");
    QTest::newRow("Maa") << "bFMaa" << false << QStringList{"Äksi, Tartu vald"} << true;
    QTest::newRow("Maa, toggled") << "bFMaa" << true << QStringList{"Äksi, Tartu vald"} << true;
    QTest::newRow("Linnad") << "bFLinn" << false << QStringList{"Tartu, Tartu linn"} << true;
    QTest::newRow("Kõik, already down")
        << "bFAll" << false << QStringList{"Tartu, Tartu linn", "Äksi, Tartu vald"} << true;
    QTest::newRow("Tähed: the lower-case word does not match")
        << "bCase" << true << QStringList{} << true;
}

// Pressing an option button through its accessibility action puts it down
// as a click does and searches again; the focus stays where it was.
void ScreenReaderTest::pressActionsClick() {
    QFETCH(QString, button);
    QFETCH(bool, toggleAction);
    QFETCH(QStringList, lines);
    QFETCH(bool, down);

    Search(QStringLiteral("tartu"));
    QCOMPARE(ResultLines(*window_).size(), 2);
    auto* control = Control<QAbstractButton>(*window_, qPrintable(button));
    QAccessibleActionInterface* actions = Face(control)->actionInterface();
    QVERIFY(actions);
    const QString action = toggleAction ? QAccessibleActionInterface::toggleAction()
                                        : QAccessibleActionInterface::pressAction();
    QVERIFY2(actions->actionNames().contains(action), qPrintable(actions->actionNames().join(',')));
    QVERIFY(Face(control)->state().checkable);

    const qsizetype opened = fixture_->log.Count();
    actions->doAction(action);
    QCOMPARE(control->isChecked(), down);
    QVERIFY(Face(control)->state().checked == down);
    QTRY_VERIFY(fixture_->log.Count() > opened && !Ticking(*window_));
    QTRY_COMPARE(Status(*window_), QStringLiteral("Valmis."));
    QCOMPARE(ResultLines(*window_), lines);
    QCOMPARE(QApplication::focusWidget(), Control(*window_, "eFind"));
}

// The links are links whose press action opens them, in both windows.
void ScreenReaderTest::linksAreLinks() {
    QAccessibleInterface* sponsor = Face(Control(*window_, "aSponsor"));
    QCOMPARE(sponsor->role(), QAccessible::Link);
    sponsor->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(fixture_->links.Opened(), QStringList{"http://www.tolvara.example"});

    fixture_->links.Clear();
    TwAbout about(fixture_->links.Opener());
    for (const char* name : {"aMaker", "aWww", "aEmail"}) {
        QAccessibleInterface* link = Face(Control(about, name));
        QCOMPARE(link->role(), QAccessible::Link);
        QCOMPARE(link->text(QAccessible::Name), Control<QLabel>(about, name)->text());
        QVERIFY(link->actionInterface()->actionNames().contains(
            QAccessibleActionInterface::pressAction()));
        link->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    }
    QCOMPARE(fixture_->links.Opened(),
             (QStringList{"mailto:pindora@tolvara.example?subject=Pindora",
                          "http://www.tolvara.example", "mailto:info@tolvara.example"}));
}

void ScreenReaderTest::outcomeAnnounced_data() {
    QTest::addColumn<QByteArray>("towns");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("outcome");
    const QByteArray plain = QByteArray::fromStdString(CatalogueText(kTowns));
    QTest::newRow("one line") << plain << "tallinn"
                              << "1 koht. Valmis.";
    QTest::newRow("two lines") << plain << "tartu"
                               << "2 kohta. Valmis.";
    QTest::newRow("none") << plain << "xyz"
                          << "0 kohta. Valmis.";
    QTest::newRow("at the cap") << QByteArray::fromStdString(Lines("K\xfcla", 45)) << "küla"
                                << "40 kohta. Kirjuta palun täpsem otsingusõna (üle 40 vastuse).";
}

// One announcement per search, made when it ends: the waiting and searching
// texts that each key brings are not announced.
void ScreenReaderTest::outcomeAnnounced() {
    QFETCH(QByteArray, towns);
    QFETCH(QString, query);
    QFETCH(QString, outcome);
    fixture_->catalogue.Write("Linnad.dat", towns.toStdString());

    auto* panel = Control<TStatusPanel>(*window_, "pBar");
    QSignalSpy announced(panel, &TStatusPanel::announced);
    Search(query);
    QTRY_COMPARE(announced.count(), 1);
    QCOMPARE(announced.front().front().toString(), outcome);
    QCOMPARE(Face(panel)->text(QAccessible::Name), outcome);
    QCOMPARE(Face(panel)->role(), QAccessible::StatusBar);
}

// A search that new typing ends early is not announced; the one after it is.
void ScreenReaderTest::cutShortRunNotAnnounced() {
    fixture_->log.beforeOpen = [this](const QString& name) {
        if (name != QStringLiteral("Linnad.dat") || fixture_->log.Count() > 1) return;
        // Typing again while the first run is under way: the run stops at its yield.
        Type(Control<QLineEdit>(*window_, "eFind"), QStringLiteral("u"));
    };
    QSignalSpy announced(Control<TStatusPanel>(*window_, "pBar"), &TStatusPanel::announced);
    Search(QStringLiteral("tart"));
    // Each run opened both files.
    QTRY_VERIFY(fixture_->log.Count() == 4 && !Ticking(*window_));
    QTRY_COMPARE(Status(*window_), QStringLiteral("Valmis."));
    QCOMPARE(announced.count(), 1);
    QCOMPARE(announced.front().front().toString(), QStringLiteral("2 kohta. Valmis."));
    QCOMPARE(Control<QLineEdit>(*window_, "eFind")->text(), QStringLiteral("tartu"));
}

PINDORA_GUI_TEST_MAIN(ScreenReaderTest)
#include "ScreenReaderTest.moc"
