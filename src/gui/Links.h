// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QUrl>
#include <functional>

namespace pindora {

// Opens a link on the desktop (a web page in the browser, a new mail in the mail program). The
// program makes one and hands it to both windows; a test hands in one that notes the links.
using LinkOpener = std::function<void(const QUrl&)>;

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
