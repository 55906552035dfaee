// SPDX-License-Identifier: MIT
#include "PwMain/HelpPage.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "gui/Links.h"
#include "gui/MessageBox.h"

namespace pindora::HelpPage {

QString Path(const std::string& progDir) {
    return QFile::decodeName(QByteArray::fromStdString(progDir + Links::HelpFile));
}

void Open(const std::string& progDir) {
    const QString path = Path(progDir);
    QString text;
    if (!QFileInfo(path).isFile()) {
        text = QStringLiteral("Ei leidnud abilehte \"%1\".");
    } else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) {
        text = QStringLiteral("Abilehte \"%1\" ei õnnestunud avada. Ava see fail veebilehitsejas.");
    } else {
        return;
    }
    MessageBox::Show({QMessageBox::Warning, QApplication::applicationName(),
                      text.arg(QDir::toNativeSeparators(path))});
}

}  // namespace pindora::HelpPage
