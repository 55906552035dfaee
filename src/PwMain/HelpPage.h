// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

class QObject;

// The help page that comes with the program: Links::HelpFile in the program
// folder, opened through the desktop as a web page is. When the file is
// missing, or nothing on the desktop opens it (no web browser), a box says so
// and names the file, instead of nothing happening.
namespace pindora::HelpPage {

// The page's full path for a program folder (ending in the folder separator)
// as the file system names it: in the locale's character set on POSIX
// systems, UTF-8 on Windows.
QString Path(const std::string& progDir);

// On Linux and the like, where the desktop's opener `xdg-open` is on the PATH,
// it opens the page, and its answer, which comes when it has tried, decides
// the box; `owner` keeps it until then. Elsewhere, and on Windows always, the
// toolkit's opener does (on Windows the shell, which answers at once).
void Open(const std::string& progDir, QObject& owner);

}  // namespace pindora::HelpPage
