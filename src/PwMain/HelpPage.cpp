// SPDX-License-Identifier: MIT
#include "PwMain/HelpPage.h"

#include <QApplication>
#include <QByteArray>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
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

void Open(const std::string& progDir, QObject& owner) {
    const QString path = Path(progDir);
    if (!QFileInfo(path).isFile()) {
        ShowBox(QStringLiteral("Ei leidnud abilehte \"%1\"."), path);
        return;
    }
    // The toolkit only starts xdg-open and takes that for success, so a desktop
    // without a web browser would say nothing; xdg-open's own answer tells.
    // Windows's shell answers the toolkit itself.
#ifdef Q_OS_WIN
    const QString opener;
#else
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
#endif
    if (opener.isEmpty()) {
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) ShowNotOpened(path);
        return;
    }
    auto* process = new QProcess(&owner);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(process, &QProcess::finished, process,
                     [process, path](int exitCode, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status != QProcess::NormalExit || exitCode != 0) ShowNotOpened(path);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, path](QProcess::ProcessError error) {
                         if (error != QProcess::FailedToStart) return;
                         process->deleteLater();
                         ShowNotOpened(path);
                     });
    process->start(opener, {QUrl::fromLocalFile(path).toString()});
}

}  // namespace pindora::HelpPage
