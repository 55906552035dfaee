// SPDX-License-Identifier: MIT
// Help: Abi and F1 open the help page that comes with the program, abi.html in
// the program folder, through the desktop; when the page is missing or nothing
// opens it, a box says so and names the file. Each system has its page, which
// speaks of that system alone, and the program's folder holds its own.

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include "MainWindowFixture.h"

using namespace pindora;
using namespace pindora::test;

class HelpTest : public QObject {
    Q_OBJECT

public slots:
    // Stands in for the toolkit's opener.
    void OpenFile(const QUrl& url) { opened_.append(url.toString()); }

private slots:
    void init();
    void cleanup();

    void opensThePage_data();
    void opensThePage();

    void speaksOfItsSystem_data();
    void speaksOfItsSystem();

private:
    // Puts on an empty PATH either nothing or an xdg-open that notes what it
    // was asked to open and answers with `exitCode`.
    void UseOpener(const QString& opener);

    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
    std::unique_ptr<QTemporaryDir> bin_;
    QByteArray path_;
    QStringList opened_;
};

void HelpTest::init() {
    fixture_ = std::make_unique<MainWindowFixture>();
    // The desktop's own link opener, which the program hands its windows.
    TwMainSetup setup = fixture_->Setup();
    setup.openLink = DesktopLinkOpener(*this);
    window_ = std::make_unique<TwMain>(std::move(setup));
    QVERIFY(ShowActive(*window_));
    bin_ = std::make_unique<QTemporaryDir>();
    path_ = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin_->path()));
    opened_.clear();
}

void HelpTest::cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    qputenv("PATH", path_);
    window_.reset();
    fixture_.reset();
    bin_.reset();
}

void HelpTest::UseOpener(const QString& opener) {
    if (opener == QLatin1String("toolkit")) {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "OpenFile");
        return;
    }
    if (opener == QLatin1String("none")) return;
    const int exitCode = opener == QLatin1String("xdg-open") ? 0 : 4;
    QFile script(bin_->filePath(QStringLiteral("xdg-open")));
    QVERIFY(script.open(QIODevice::WriteOnly));
    script.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> '%1'\nexit %2\n")
                     .arg(bin_->filePath(QStringLiteral("opened")))
                     .arg(exitCode)
                     .toUtf8());
    script.close();
    QVERIFY(script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void HelpTest::opensThePage_data() {
    QTest::addColumn<QString>("how");  // "click", or the control that has the focus for F1
    QTest::addColumn<bool>("pagePresent");
    // "xdg-open" or "failing xdg-open" on the PATH; else "toolkit" (the
    // toolkit's opener, for a desktop without xdg-open) or "none" (no opener).
    QTest::addColumn<QString>("opener");
    QTest::addColumn<QString>("box");  // the box's text, %1 the page's path; empty: no box

    const QString missing = QStringLiteral("Ei leidnud abilehte \"%1\".");
    const QString unopened =
        QStringLiteral("Abilehte \"%1\" ei õnnestunud avada. Ava see fail veebilehitsejas.");
#ifdef Q_OS_WIN
    // Windows's shell opens the page, through the toolkit's opener.
    const QString desktop = QStringLiteral("toolkit");
#else
    const QString desktop = QStringLiteral("xdg-open");
#endif
    QTest::newRow("Abi") << "click" << true << desktop << QString();
    QTest::newRow("F1 in the search field") << "eFind" << true << desktop << QString();
    QTest::newRow("F1 in the result list") << "Mem" << true << desktop << QString();
    QTest::newRow("Abi, page missing") << "click" << false << desktop << missing;
    QTest::newRow("F1, page missing") << "eFind" << false << desktop << missing;
#ifndef Q_OS_WIN
    // xdg-open starts, and finds nothing that opens a web page.
    QTest::newRow("Abi, no web browser") << "click" << true << "failing xdg-open" << unopened;
    QTest::newRow("Abi, the toolkit's opener") << "click" << true << "toolkit" << QString();
#endif
    QTest::newRow("Abi, no opener at all") << "click" << true << "none" << unopened;
}

void HelpTest::opensThePage() {
    QFETCH(QString, how);
    QFETCH(bool, pagePresent);
    QFETCH(QString, opener);
    QFETCH(QString, box);

    if (opener == QLatin1String("none") &&
        QGuiApplication::platformName() != QLatin1String("offscreen")) {
        // Only there is it certain that the toolkit has nothing that opens files.
        QSKIP("needs the offscreen platform, where nothing opens a file");
    }
    const QString page =
        QDir::fromNativeSeparators(QString::fromStdString(fixture_->catalogue.Path("abi.html")));
    if (pagePresent) fixture_->catalogue.Write("abi.html", "<html><body>Abi</body></html>");
    UseOpener(opener);

    if (how == QLatin1String("click")) {
        QTest::mouseClick(Control(*window_, "bHelp"), Qt::LeftButton);
    } else {
        QWidget* focus = Control(*window_, qPrintable(how));
        focus->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), focus);
        QTest::keyClick(focus, Qt::Key_F1);
    }
    // xdg-open answers when it has tried.
    QTRY_VERIFY(findChildren<QProcess*>().isEmpty());

    QFile noted(bin_->filePath(QStringLiteral("opened")));
    if (noted.open(QIODevice::ReadOnly))
        opened_.append(QString::fromUtf8(noted.readAll()).trimmed());
    const bool asked = pagePresent && opener != QLatin1String("none");
    const QString url = QUrl::fromLocalFile(page).toString();
    QCOMPARE(opened_, asked ? QStringList{url} : QStringList{});
    // The box names the file as the system writes paths.
    const QString named = box.arg(QDir::toNativeSeparators(page));
    QCOMPARE(fixture_->boxes.Texts(), box.isEmpty() ? QStringList{} : QStringList{named});
    if (!box.isEmpty()) {
        QCOMPARE(fixture_->boxes.Boxes().first().caption, QStringLiteral("Pindora"));
        QCOMPARE(fixture_->boxes.Boxes().first().icon, QMessageBox::Warning);
    }
}

namespace {

QString ReadText(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The words of tests/gui/help/SYSTEM.txt: its lines but the empty ones and the comments.
QStringList WordsOf(const QString& system) {
    QStringList words;
    for (const QString& line :
         ReadText(QStringLiteral(PINDORA_HELP_WORDS) + system + QStringLiteral(".txt"))
             .split('\n')) {
        const QString word = line.trimmed();
        if (!word.isEmpty() && !word.startsWith('#')) words.append(word);
    }
    return words;
}

}  // namespace

void HelpTest::speaksOfItsSystem_data() {
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("beside");  // the page of the program's folder
#ifdef Q_OS_WIN
    const QString here = QStringLiteral("Windows");
#else
    const QString here = QStringLiteral("Linux");
#endif
    QTest::newRow("Linux") << "Linux"
                           << "Windows" << (here == QLatin1String("Linux"));
    QTest::newRow("Windows") << "Windows"
                             << "Linux" << (here == QLatin1String("Windows"));
}

// The pages of both systems, as the build makes them: each says what its own
// list of words holds and nothing of the other's.
void HelpTest::speaksOfItsSystem() {
    QFETCH(QString, system);
    QFETCH(QString, other);
    QFETCH(bool, beside);

    const QString page =
        ReadText(QStringLiteral(PINDORA_HELP_PAGES "abi-") + system + QStringLiteral(".html"));
    QVERIFY2(page.contains(QLatin1String("</html>")), "the page is not there, or not whole");
    QStringList missing;
    for (const QString& word : WordsOf(system))
        if (!page.contains(word)) missing.append(word);
    QStringList foreign;
    const QStringList others = WordsOf(other);
    QVERIFY(!others.isEmpty());
    for (const QString& word : others)
        if (page.contains(word)) foreign.append(word);
    // As text, so that a failure names the words.
    QCOMPARE(missing.join(QStringLiteral(" | ")), QString());
    QCOMPARE(foreign.join(QStringLiteral(" | ")), QString());
    if (beside) {
        const QString own =
            ReadText(QCoreApplication::applicationDirPath() + QStringLiteral("/abi.html"));
        QCOMPARE(own, page);
    }
}

PINDORA_GUI_TEST_MAIN(HelpTest)
#include "HelpTest.moc"
