// SPDX-License-Identifier: MIT
#pragma once

// What the main window's tests share: a program object like the real one, a
// catalogue folder of their own, a settings file of their own, answered
// message boxes, and the window's controls by name.

#include <QAbstractButton>
#include <QByteArray>
#include <QLabel>
#include <QLineEdit>
#include <QList>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <functional>
#include <string>
#include <vector>

#include "CatalogueDir.h"
#include "IniHelpers.h"
#include "LinkLog.h"
#include "Paths/Ini.h"
#include "PwMain/PwMain.h"
#include "PwMain/StatusPanel.h"
#include "ScratchDir.h"
#include "gui/Application.h"
#include "gui/MessageBox.h"
#include "search/CatalogueFile.h"

// A test program on a TApplication titled "Pindora", on the offscreen platform
// unless told otherwise. Closing the last window does not end the tests.
#define PINDORA_GUI_TEST_MAIN(TestClass)                         \
    int main(int argc, char** argv) {                            \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))      \
            qputenv("QT_QPA_PLATFORM", "offscreen");             \
        pindora::ToolkitArguments toolkit(argc, argv);           \
        pindora::TApplication application(toolkit);              \
        pindora::TApplication::SetTitle("Pindora");              \
        pindora::TApplication::setQuitOnLastWindowClosed(false); \
        TestClass test;                                          \
        return QTest::qExec(&test, argc, argv);                  \
    }

namespace pindora::test {

// A settings file of its own in a fresh folder, as the window takes it.
class SettingsFile {
public:
    SettingsFile() : ini_(kIni, "Pindora", test::InFolder(folder_.Path())) {}
    SettingsFile(const SettingsFile&) = delete;
    SettingsFile& operator=(const SettingsFile&) = delete;

    TIni& Ini() { return ini_; }

    // Writes the file and opens it again, as a program started afterwards does.
    void Write(const QByteArray& content) {
        ScratchDir::Write(folder_ / kIni, content.toStdString());
        Allow();
    }
    std::string Path() const { return folder_ / kIni; }
    // The keys of the file in the order they stand, with their values.
    QStringList Lines() const {
        QStringList lines =
            QString::fromLatin1(ScratchDir::Read(folder_ / kIni)).split(QLatin1Char('\n'));
        lines.replaceInStrings(QStringLiteral("\r"), QString());
        lines.removeAll(QString());
        return lines;
    }

    // Makes the settings unwritable: their folder would lie under a regular
    // file. The window keeps the same store, whose saves then fail.
    void Refuse() {
        ScratchDir::Write(folder_ / "blocker", "");
        ini_ = TIni(kIni, "Pindora", test::InFolder(folder_ / "blocker" + "/config"));
    }
    void Allow() { ini_ = TIni(kIni, "Pindora", test::InFolder(folder_.Path())); }

private:
    static constexpr const char* kIni = "Tolvara.ini";

    ScratchDir folder_;
    TIni ini_;
};

// Answers the program's message boxes (OK) and keeps them, for as long as it
// lives.
class AnsweredBoxes {
public:
    AnsweredBoxes() {
        MessageBox::SetAnswer([this](const MessageBox::Box& box) { boxes_.append(box); });
    }
    ~AnsweredBoxes() { Release(); }
    AnsweredBoxes(const AnsweredBoxes&) = delete;
    AnsweredBoxes& operator=(const AnsweredBoxes&) = delete;

    // Real boxes from now on.
    static void Release() { MessageBox::SetAnswer({}); }

    const QList<MessageBox::Box>& Boxes() const { return boxes_; }
    QStringList Texts() const {
        QStringList texts;
        for (const MessageBox::Box& box : boxes_) texts.append(box.text);
        return texts;
    }

private:
    QList<MessageBox::Box> boxes_;
};

// Opens the catalogue files as the program does, and notes each opening.
// `beforeOpen` runs just before a file is opened (in the middle of a search).
class OpenLog {
public:
    std::function<void(const QString& name)> beforeOpen;

    SearchRun::Opener Opener() {
        return [this](const std::string& path) {
            const QString name = QString::fromStdString(path).section(QLatin1Char('/'), -1);
            names_.append(name);
            if (beforeOpen) beforeOpen(name);
            return OpenCatalogue(path);
        };
    }
    const QStringList& Names() const { return names_; }
    qsizetype Count() const { return names_.size(); }

private:
    QStringList names_;
};

// What every test of the main window starts from: a catalogue folder and a
// settings file of its own, answered message boxes, a log of the catalogue
// files opened and of the links the window opened; and windows made on them.
class MainWindowFixture {
public:
    explicit MainWindowFixture(const std::vector<std::string>& towns = {"Tartu"},
                               const std::vector<std::string>& rural = {"Kose"})
        : catalogue(CatalogueText(towns), CatalogueText(rural)) {}
    MainWindowFixture(const MainWindowFixture&) = delete;
    MainWindowFixture& operator=(const MainWindowFixture&) = delete;

    // What a main window is handed; the catalogue files are opened through
    // `opener`, by default with the log.
    TwMainSetup Setup(SearchRun::Opener opener = {}) {
        return {catalogue.Dir(), settings.Ini(), links.Opener(),
                opener ? std::move(opener) : log.Opener()};
    }

    SettingsFile settings;
    CatalogueDir catalogue;
    AnsweredBoxes boxes;
    OpenLog log;
    LinkLog links;  // the links the windows made on the fixture opened
};

// A control of the window by its name; the test fails when there is none.
template <typename T = QWidget>
T* Control(const QObject& window, const char* name) {
    T* control = window.findChild<T*>(QLatin1String(name));
    if (!control) qFatal("no control named %s", name);
    return control;
}

inline QString Status(const TwMain& window) {
    return Control<TStatusPanel>(window, "pBar")->Text();
}

// The lines of the result list as the user sees them.
inline QStringList ResultLines(const TwMain& window) {
    const QString text = Control<QPlainTextEdit>(window, "Mem")->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

inline bool Ticking(const TwMain& window) { return Control<QTimer>(window, "Tim")->isActive(); }

// Types into a line edit. QtTest has keys for ASCII characters only; the
// others are put in as a paste would.
inline void Type(QLineEdit* edit, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClicks(edit, QString(c));
        else
            edit->insert(QString(c));
    }
}

// Shows the window and makes it the active one, as on a desktop.
inline bool ShowActive(TwMain& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return false;
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

}  // namespace pindora::test
