// SPDX-License-Identifier: MIT
// The application object takes none of the window toolkit's command-line
// options: the program reads no command line at all.

#include <QApplication>
#include <QStyle>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <string>
#include <vector>

#include "gui/Application.h"

class ApplicationTest : public QObject {
    Q_OBJECT

public:
    explicit ApplicationTest(QString programName) : programName_(std::move(programName)) {}

private slots:
    void toolkitOptionsDoNothing();

private:
    QString programName_;
};

// The application was started with a command line of the toolkit's options
// (see main); each one that took effect is named.
void ApplicationTest::toolkitOptionsDoNothing() {
    QWidget window;
    window.setWindowTitle(QStringLiteral("Pindora"));
    window.setGeometry(40, 50, 300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QStringList acted;
    if (QGuiApplication::layoutDirection() != Qt::LeftToRight) acted.append("-reverse");
    if (QGuiApplication::platformName() != QStringLiteral("offscreen")) acted.append("-platform");
    if (QApplication::style()->name() == QStringLiteral("windows")) acted.append("-style");
    if (window.windowHandle()->title() != QStringLiteral("Pindora")) acted.append("-qwindowtitle");
    if (window.geometry().size() != QSize(300, 200)) acted.append("-qwindowgeometry");
    QCOMPARE(acted.join(u' '), QString());
    // The program's name is all the application was given.
    QCOMPARE(QCoreApplication::arguments(), QStringList{programName_});
}

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    // The program's name and options the toolkit would act on.
    std::vector<std::string> words = {
        argv[0],   "-reverse",      "-platform", "minimal",          "-style",
        "windows", "-qwindowtitle", "Vale",      "-qwindowgeometry", "120x90+7+9"};
    std::vector<char*> commandLine;
    for (std::string& word : words) commandLine.push_back(word.data());
    commandLine.push_back(nullptr);

    pindora::ToolkitArguments toolkit(static_cast<int>(words.size()), commandLine.data());
    pindora::TApplication application(toolkit);
    ApplicationTest test(QString::fromLocal8Bit(argv[0]));
    return QTest::qExec(&test, argc, argv);
}

#include "ApplicationTest.moc"
