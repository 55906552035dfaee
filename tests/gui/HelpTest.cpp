// SPDX-License-Identifier: MIT
// Help: Abi and F1 open the help page that comes with the program, abi.html in
// the program folder, through the desktop; when the page is missing or nothing
// opens it, a box says so and names the file.

#include <QDesktopServices>
#include <QGuiApplication>
#include <QUrl>

#include "MainWindowFixture.h"

using namespace pindora;
using namespace pindora::test;

class HelpTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the web browser.
    void OpenFile(const QUrl& url) { opened_.append(url); }

private slots:
    void init();
    void cleanup();

    void opensThePage_data();
    void opensThePage();

private:
    std::unique_ptr<SettingsFolder> settings_;
    std::unique_ptr<CatalogueFolder> catalogue_;
    std::unique_ptr<AnsweredBoxes> boxes_;
    std::unique_ptr<TwMain> window_;
    QList<QUrl> opened_;
};

void HelpTest::init() {
    settings_ = std::make_unique<SettingsFolder>();
    catalogue_ =
        std::make_unique<CatalogueFolder>(QList<QByteArray>{"Tartu"}, QList<QByteArray>{"Kose"});
    boxes_ = std::make_unique<AnsweredBoxes>();
    window_ = std::make_unique<TwMain>(catalogue_->Dir());
    QVERIFY(ShowActive(*window_));
    opened_.clear();
}

void HelpTest::cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    window_.reset();
    boxes_.reset();
    catalogue_.reset();
    settings_.reset();
}

void HelpTest::opensThePage_data() {
    QTest::addColumn<QString>("how");  // "click", or the control that has the focus for F1
    QTest::addColumn<bool>("pagePresent");
    QTest::addColumn<bool>("desktopOpens");
    QTest::addColumn<QString>("box");  // the box's text, %1 the page's path; empty: no box

    const QString missing = QStringLiteral("Ei leidnud abilehte \"%1\".");
    const QString unopened =
        QStringLiteral("Abilehte \"%1\" ei õnnestunud avada. Ava see fail veebilehitsejas.");
    QTest::newRow("Abi") << "click" << true << true << QString();
    QTest::newRow("F1 in the search field") << "eFind" << true << true << QString();
    QTest::newRow("F1 in the result list") << "Mem" << true << true << QString();
    QTest::newRow("Abi, page missing") << "click" << false << true << missing;
    QTest::newRow("F1, page missing") << "eFind" << false << true << missing;
    QTest::newRow("Abi, nothing opens the page") << "click" << true << false << unopened;
}

void HelpTest::opensThePage() {
    QFETCH(QString, how);
    QFETCH(bool, pagePresent);
    QFETCH(bool, desktopOpens);
    QFETCH(QString, box);

    const QString page = catalogue_->Path("abi.html");
    if (pagePresent) catalogue_->Write("abi.html", "<html><body>Abi</body></html>");
    if (desktopOpens) {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OpenFile");
    } else if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Only there is it certain that no program of the desktop opens files.
        QSKIP("needs the offscreen platform, where nothing opens a file");
    }

    if (how == QLatin1String("click")) {
        QTest::mouseClick(Control(*window_, "bHelp"), Qt::LeftButton);
    } else {
        QWidget* focus = Control(*window_, qPrintable(how));
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key_F1);
    }

    const bool opens = box.isEmpty();
    QCOMPARE(opened_, opens ? QList<QUrl>{QUrl::fromLocalFile(page)} : QList<QUrl>{});
    QCOMPARE(boxes_->Texts(), opens ? QStringList{} : QStringList{box.arg(page)});
    if (!opens) {
        QCOMPARE(boxes_->Boxes().first().caption, QStringLiteral("Pindora"));
        QCOMPARE(boxes_->Boxes().first().icon, QMessageBox::Warning);
    }
}

PINDORA_GUI_TEST_MAIN(HelpTest)
#include "HelpTest.moc"
