// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string>

#include "gui/Links.h"

// The help page that comes with the program: Links::HelpFile in the program
// folder, opened through the window's link opener as a web page is. When the
// file is missing, or nothing on the desktop opens it (no web browser), a box
// says so and names the file, instead of nothing happening.
namespace pindora::HelpPage {

// The page's full path for a program folder (ending in the folder separator)
// as the file system names it: in the locale's character set on POSIX
// systems, UTF-8 on Windows.
QString Path(const std::string& progDir);

// Opens the page through `openLink`, whose answer decides the box.
void Open(const std::string& progDir, const LinkOpener& openLink);

}  // namespace pindora::HelpPage
