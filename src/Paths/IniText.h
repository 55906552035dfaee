// SPDX-License-Identifier: MIT
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The text of a Windows INI file, taken as 8-bit bytes, read and edited the
// way the Windows profile functions do it:
//  - "[Name]" opens a section; "key=value" is an entry. Section and key names
//    match without regard to ASCII letter case, and blanks (spaces, tabs)
//    around names and values do not count.
//  - A line whose first non-blank character is ';' is a comment; a line
//    without '=' is ignored; entries before the first section belong to none.
//  - Only the first section of a name counts, and in it the first entry of a
//    key. The value is everything after the first '=', blanks trimmed, and
//    without one pair of matching quotes ('"' or '\'') around it.
//  - Lines end in LF, CR LF or a CR alone.
namespace pindora {

// The value of key in section, or nothing when either is missing.
std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key);

// The text with key in section set to value; every other line stays exactly
// as it was. An existing entry is rewritten in its place (keeping its line
// end); a new one goes after the section's last line that is neither blank nor
// a comment; a new section goes at the end of the text. New lines end in CR LF.
std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value);

// A value read as a whole number: only its first 2047 characters count; after
// any leading spaces it must be a decimal number with an optional sign within
// the 32-bit range, or a hexadecimal one introduced by "$", "x", "X", "0x" or
// "0X" of at most 32 bits (taken as signed, so "$FFFFFFFF" is -1). Anything
// else is no number.
std::optional<int> IniInteger(std::string_view value);

}  // namespace pindora
