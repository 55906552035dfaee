#pragma once

// The addresses behind the program's links, defined once for both windows.
namespace pindora::Links {

// The web site: scheme and host name, no path.
inline constexpr const char* WebSite = "http://www.tolvara.example";
inline constexpr const char* WebHost = "www.tolvara.example";
// Help lies on the web site under this path.
inline constexpr const char* HelpPath = "/pindora/abi";
// Whom to write to about the program, and the sponsor's contact address.
inline constexpr const char* MakerMail = "pindora@tolvara.example";
inline constexpr const char* SponsorMail = "info@tolvara.example";

}  // namespace pindora::Links
