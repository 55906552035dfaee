// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>

namespace pindora {

// The program keeps all its text as Windows-1257 bytes; this is the one place
// where those bytes meet Unicode (the widgets and the terminal speak UTF-8).
//
// Bytes the code page leaves undefined decode to the code point of the same
// number, so every byte of a catalogue line survives the round trip.
namespace Cp1257 {

// UTF-8 text for Windows-1257 bytes.
std::string ToUtf8(std::string_view bytes);

// Appends the UTF-8 text of Windows-1257 bytes as a line of the catalogue is
// shown to the user: each control character stands as its visible symbol
// (ControlPictures.h). Appending lets a long line be converted piece by piece.
void AppendShownUtf8(std::string& out, std::string_view bytes);

// The same for a terminal, each byte as Exported tells.
void AppendTerminalUtf8(std::string& out, std::string_view bytes);

// The character a byte stands for in text for other programs (the terminal,
// GeoJSON): the one it decodes to, but U+FFFD for the ten bytes the code page
// leaves undefined, whose code points U+0080 to U+009F are control characters
// that a terminal may act on (some of them start control strings).
char32_t Exported(unsigned char byte);

// Appends a code point below U+10000 in UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

struct Encoded {
    std::string bytes;
    // True when some character had no byte in the code page (or the input was
    // not valid UTF-8). Such a character stands as '?' in `bytes`, but a search
    // for it must find nothing, not a literal question mark.
    bool lossy = false;
};

// Windows-1257 bytes for UTF-8 text. A letter followed by a combining mark (as
// some keyboards and file names give them) is taken as the precomposed letter
// when the code page has it (Compose.h).
Encoded FromUtf8(std::string_view utf8);

// The code point of one byte, and the byte of one code point (-1 when the code
// page has none).
char32_t Decode(unsigned char byte);
int Encode(char32_t cp);

}  // namespace Cp1257
}  // namespace pindora
