// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

class QObject;

namespace pindora {

// Called when nothing on the desktop opened a link, once that is known.
using NotOpened = std::function<void()>;

// Opens a link on the desktop (a web page or a file in the browser, a new mail in the mail
// program); with a NotOpened, the caller hears of a link nothing opened. The program makes one
// (DesktopLinkOpener) and hands it to both windows; a test hands in one that notes the links.
using LinkOpener = std::function<void(const QUrl& url, const NotOpened& notOpened)>;

// The desktop's opener. Without a NotOpened the toolkit's opener, whose answer is not examined:
// a link nobody can open fails silently. With one, on Linux and the like, where the desktop's
// opener `xdg-open` is on the PATH, it opens the link, and its answer, which comes when it has
// tried, decides; `owner` keeps it until then. (The toolkit only starts xdg-open and takes that
// for success, so a desktop without a web browser would say nothing.) Elsewhere, and on Windows
// always, the toolkit's opener answers (on Windows the shell, at once).
LinkOpener DesktopLinkOpener(QObject& owner);

}  // namespace pindora

// The addresses behind the program's links, defined once for both windows.
namespace pindora::Links {

// The web site: scheme and host name, no path.
inline constexpr const char* WebSite = "http://www.tolvara.example";
inline constexpr const char* WebHost = "www.tolvara.example";
// The help page comes with the program: this file in the program folder.
inline constexpr const char* HelpFile = "abi.html";
// Whom to write to about the program, and the sponsor's contact address.
inline constexpr const char* MakerMail = "pindora@tolvara.example";
inline constexpr const char* SponsorMail = "info@tolvara.example";

// An address as the widgets take it.
inline QString Text(const char* address) { return QString::fromLatin1(address); }

inline QUrl WebSiteUrl() { return QUrl(Text(WebSite)); }
// A new mail to the maker, with the program's name as its subject.
inline QUrl MakerMailUrl() {
    return QUrl(QStringLiteral("mailto:%1?subject=Pindora").arg(Text(MakerMail)));
}
inline QUrl SponsorMailUrl() { return QUrl(QStringLiteral("mailto:%1").arg(Text(SponsorMail))); }

}  // namespace pindora::Links
