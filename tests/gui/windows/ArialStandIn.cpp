// SPDX-License-Identifier: MIT
// The windows are laid out for Arial. Under Wine the window tests run on the
// offscreen platform, which on Windows knows only the fonts in one folder
// (QT_QPA_FONTDIR, Liberation Sans among them) and no stand-in for a family it
// lacks; Linux's font configuration takes Liberation Sans, which has Arial's
// widths, for Arial, and so does every test program here, as it starts.

#include <QCoreApplication>
#include <QFont>

namespace {

void TakeLiberationSansForArial() {
    QFont::insertSubstitution(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(TakeLiberationSansForArial)
