// SPDX-License-Identifier: MIT
#include "gui/Links.h"

#include <QDesktopServices>
#include <QObject>
#include <QProcess>
#include <QStandardPaths>

namespace pindora {

LinkOpener DesktopLinkOpener(QObject& owner) {
    return [&owner](const QUrl& url, const NotOpened& notOpened) {
#ifdef Q_OS_WIN
        const QString opener;
#else
        const QString opener =
            notOpened ? QStandardPaths::findExecutable(QStringLiteral("xdg-open")) : QString();
#endif
        if (opener.isEmpty()) {
            if (!QDesktopServices::openUrl(url) && notOpened) notOpened();
            return;
        }
        auto* process = new QProcess(&owner);
        process->setStandardOutputFile(QProcess::nullDevice());
        process->setStandardErrorFile(QProcess::nullDevice());
        QObject::connect(process, &QProcess::finished, process,
                         [process, notOpened](int exitCode, QProcess::ExitStatus status) {
                             process->deleteLater();
                             if (status != QProcess::NormalExit || exitCode != 0) notOpened();
                         });
        QObject::connect(process, &QProcess::errorOccurred, process,
                         [process, notOpened](QProcess::ProcessError error) {
                             if (error != QProcess::FailedToStart) return;
                             process->deleteLater();
                             notOpened();
                         });
        process->start(opener, {url.toString()});
    };
}

}  // namespace pindora
