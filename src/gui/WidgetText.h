// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <string_view>

#include "Converts/Cp1257.h"

// Where the program's Windows-1257 bytes meet the widgets' Unicode: every text
// shown is decoded here, and every text typed is encoded here.
namespace pindora::WidgetText {

// The Unicode text of Windows-1257 bytes.
QString FromBytes(std::string_view bytes);

// The Windows-1257 bytes of a widget's text; `lossy` when some character has
// no byte in the code page.
Cp1257::Encoded ToBytes(const QString& text);

// A catalogue line as the result list shows it: each control character stands
// as its visible symbol (Converts/ControlPictures.h), as in the terminal.
QString ForDisplay(std::string_view line);

// Text taken from the result list, with the symbols turned back into the
// control characters of the catalogue line.
QString FromDisplay(QString text);

}  // namespace pindora::WidgetText
