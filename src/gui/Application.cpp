// SPDX-License-Identifier: MIT
#include "gui/Application.h"

#include <QIcon>

#include "base/Exception.h"
#include "gui/MessageBox.h"
#include "gui/WidgetText.h"

namespace pindora {

TApplication::TApplication(ToolkitArguments& arguments)
    : QApplication(arguments.Count(), arguments.Values()) {
    // The desktop picks the size it shows, each drawn for its size.
    QIcon icon;
    for (const int size : {PINDORA_ICON_SIZES})
        icon.addFile(QStringLiteral(":/icons/%1x%1/pindora.png").arg(size), QSize(size, size));
    setWindowIcon(icon);
    // Ties the program's windows to its menu entry (pindora.desktop).
    setDesktopFileName(QStringLiteral("pindora"));
}

bool TApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& failure) {
        ShowException(failure);
        return false;
    }
}

void TApplication::SetTitle(const std::string& title) {
    setApplicationName(WidgetText::FromBytes(title));
}

std::string TApplication::Title() { return WidgetText::ToBytes(applicationName()).bytes; }

void TApplication::ShowException(const std::exception& failure) {
    MessageBox::Show({QMessageBox::Critical, applicationName(),
                      WidgetText::FromBytes(ErrorBoxText(FailureText(failure)))});
}

}  // namespace pindora
