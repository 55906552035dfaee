// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>
#include <exception>
#include <string>

#include "gui/ToolkitArguments.h"

namespace pindora {

// The application object. Its title names the settings section, captions the
// error boxes and names the program on the task bar.
//
// A failure that leaves one of the program's handlers is shown in the standard
// error box, and the event loop goes on. The handlers that can fail catch it
// themselves and call ShowException: Qt's Gui and Widgets libraries are built
// without exception support, so an exception unwinding through them would skip
// their clean-up (a button left half clicked, a window left half closed).
// notify catches whatever still gets that far.
class TApplication : public QApplication {
    Q_OBJECT

public:
    explicit TApplication(ToolkitArguments& arguments);

    bool notify(QObject* receiver, QEvent* event) override;

    // The title, as the program's Windows-1257 text.
    static void SetTitle(const std::string& title);
    static std::string Title();

    // The standard error box: the title as caption, the failure's text
    // (FailureText) with a full stop added, the error icon and one OK button.
    static void ShowException(const std::exception& failure);
};

}  // namespace pindora
