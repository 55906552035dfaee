#include "gui/Application.h"

#include <QIcon>

#include "gui/MessageBox.h"
#include "gui/WidgetText.h"
#include "base/Exception.h"

namespace pindora {

TApplication::TApplication(ToolkitArguments& arguments)
    : QApplication(arguments.Count(), arguments.Values()) {
    setWindowIcon(QIcon(QStringLiteral(":/pindora.ico")));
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
