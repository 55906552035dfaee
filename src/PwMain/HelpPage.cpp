// SPDX-License-Identifier: MIT
#include "PwMain/HelpPage.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include "gui/Links.h"
#include "gui/MessageBox.h"

namespace pindora::HelpPage {
namespace {

void ShowBox(const QString& text, const QString& path) {
    MessageBox::Show({QMessageBox::Warning, QApplication::applicationName(),
                      text.arg(QDir::toNativeSeparators(path))});
}

void ShowNotOpened(const QString& path) {
    ShowBox(QStringLiteral("Abilehte \"%1\" ei õnnestunud avada. Ava see fail veebilehitsejas."),
            path);
}

}  // namespace

QString Path(const std::string& progDir) {
#ifdef Q_OS_WIN
    return QDir::fromNativeSeparators(QString::fromStdString(progDir + Links::HelpFile));
#else
    return QFile::decodeName(QByteArray::fromStdString(progDir + Links::HelpFile));
#endif
}

void Open(const std::string& progDir, const LinkOpener& openLink) {
    const QString path = Path(progDir);
    if (!QFileInfo(path).isFile()) {
        ShowBox(QStringLiteral("Ei leidnud abilehte \"%1\"."), path);
        return;
    }
    openLink(QUrl::fromLocalFile(path), [path] { ShowNotOpened(path); });
}

}  // namespace pindora::HelpPage
