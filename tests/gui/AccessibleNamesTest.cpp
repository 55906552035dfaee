// SPDX-License-Identifier: MIT
// What assistive tools (a screen reader) learn about the main window: the
// search field and the result list have Estonian names and descriptions, and
// no control the user works with is nameless.

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleInterface>

#include "MainWindowFixture.h"

using namespace pindora;
using namespace pindora::test;

class AccessibleNamesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fieldAndList_data();
    void fieldAndList();
    void noNamelessControl();

private:
    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
};

void AccessibleNamesTest::init() {
    fixture_ = std::make_unique<MainWindowFixture>();
    window_ = std::make_unique<TwMain>(fixture_->Setup());
    QVERIFY(ShowActive(*window_));
}

void AccessibleNamesTest::cleanup() {
    window_.reset();
    fixture_.reset();
}

void AccessibleNamesTest::fieldAndList_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("search field")
        << "eFind"
        << "Otsitav koht"
        << "Kirjuta koha nimi või osa sellest. Mitu tühikuga eraldatud sõna annavad täpsema "
           "otsingu.";
    QTest::newRow("result list") << "Mem"
                                 << "Leitud kohad"
                                 << "Kataloogi read, milles on kõik otsingusõnad (kuni 40 rida).";
}

void AccessibleNamesTest::fieldAndList() {
    QFETCH(QString, control);
    QFETCH(QString, name);
    QFETCH(QString, description);

    QAccessibleInterface* face =
        QAccessible::queryAccessibleInterface(Control(*window_, qPrintable(control)));
    QVERIFY(face);
    QCOMPARE(face->text(QAccessible::Name), name);
    QCOMPARE(face->text(QAccessible::Description), description);
}

// Every control that takes the focus or a click tells its name.
void AccessibleNamesTest::noNamelessControl() {
    QStringList nameless;
    for (QWidget* child : window_->findChildren<QWidget*>()) {
        if (child->focusPolicy() == Qt::NoFocus && !qobject_cast<QAbstractButton*>(child)) continue;
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(child);
        if (!face || face->text(QAccessible::Name).isEmpty()) nameless.append(child->objectName());
    }
    QCOMPARE(nameless, QStringList{});
}

PINDORA_GUI_TEST_MAIN(AccessibleNamesTest)
#include "AccessibleNamesTest.moc"
