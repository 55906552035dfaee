// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "Converts/Cp1257.h"

namespace pindora {

// The search text as the terminal gave it, in the character set of the user's
// locale (LC_ALL, LC_CTYPE or LANG; setlocale must have read them), as
// Windows-1257 bytes. Under the C locale, and wherever the locale's character
// set cannot be read, the text is taken as UTF-8. A byte that is no character
// of that set leaves the text lossy, as a character the code page lacks does.
Cp1257::Encoded SearchTextFromLocale(const std::string& text);

}  // namespace pindora
