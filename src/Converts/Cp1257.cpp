// SPDX-License-Identifier: MIT
#include "Converts/Cp1257.h"

#include <array>

#include "Converts/Compose.h"
#include "Converts/ControlPictures.h"

namespace pindora::Cp1257 {
namespace {

// Code points of the bytes 128-255.
constexpr std::array<char16_t, 128> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,  // 128-135
    0x0088, 0x2030, 0x008A, 0x2039, 0x008C, 0x00A8, 0x02C7, 0x00B8,  // 136-143
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 144-151
    0x0098, 0x2122, 0x009A, 0x203A, 0x009C, 0x00AF, 0x02DB, 0x009F,  // 152-159
    0x00A0, 0x00A1, 0x00A2, 0x00A3, 0x00A4, 0x00A5, 0x00A6, 0x00A7,  // 160-167
    0x00D8, 0x00A9, 0x0156, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x00C6,  // 168-175
    0x00B0, 0x00B1, 0x00B2, 0x00B3, 0x00B4, 0x00B5, 0x00B6, 0x00B7,  // 176-183
    0x00F8, 0x00B9, 0x0157, 0x00BB, 0x00BC, 0x00BD, 0x00BE, 0x00E6,  // 184-191
    0x0104, 0x012E, 0x0100, 0x0106, 0x00C4, 0x00C5, 0x0118, 0x0112,  // 192-199
    0x010C, 0x00C9, 0x0179, 0x0116, 0x0122, 0x0136, 0x012A, 0x013B,  // 200-207
    0x0160, 0x0143, 0x0145, 0x00D3, 0x014C, 0x00D5, 0x00D6, 0x00D7,  // 208-215
    0x0172, 0x0141, 0x015A, 0x016A, 0x00DC, 0x017B, 0x017D, 0x00DF,  // 216-223
    0x0105, 0x012F, 0x0101, 0x0107, 0x00E4, 0x00E5, 0x0119, 0x0113,  // 224-231
    0x010D, 0x00E9, 0x017A, 0x0117, 0x0123, 0x0137, 0x012B, 0x013C,  // 232-239
    0x0161, 0x0144, 0x0146, 0x00F3, 0x014D, 0x00F5, 0x00F6, 0x00F7,  // 240-247
    0x0173, 0x0142, 0x015B, 0x016B, 0x00FC, 0x017C, 0x017E, 0x02D9,  // 248-255
};

// Decodes one UTF-8 sequence at `pos`; returns -1 for a malformed one and
// moves `pos` past what it consumed (at least one byte).
long NextCodePoint(std::string_view s, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(s[pos++]);
    if (lead < 0x80) return lead;
    int extra;
    char32_t cp;
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        return -1;
    }
    for (int i = 0; i < extra; ++i) {
        if (pos >= s.size()) return -1;
        const auto c = static_cast<unsigned char>(s[pos]);
        if ((c & 0xC0) != 0x80) return -1;
        cp = (cp << 6) | (c & 0x3F);
        ++pos;
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return -1;
    return static_cast<long>(cp);
}

}  // namespace

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

char32_t Decode(unsigned char byte) { return byte < 0x80 ? byte : kHigh[byte - 0x80]; }

int Encode(char32_t cp) {
    if (cp < 0x80) return static_cast<int>(cp);
    for (std::size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == cp) return static_cast<int>(0x80 + i);
    return -1;
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (char c : bytes) AppendUtf8(out, Decode(static_cast<unsigned char>(c)));
    return out;
}

void AppendShownUtf8(std::string& out, std::string_view bytes) {
    for (char c : bytes)
        AppendUtf8(out, ControlPictures::Shown(Decode(static_cast<unsigned char>(c))));
}

char32_t Exported(unsigned char byte) {
    const char32_t cp = Decode(byte);
    return cp >= 0x80 && cp <= 0x9F ? 0xFFFD : cp;
}

void AppendTerminalUtf8(std::string& out, std::string_view bytes) {
    for (char c : bytes)
        AppendUtf8(out, ControlPictures::Shown(Exported(static_cast<unsigned char>(c))));
}

Encoded FromUtf8(std::string_view utf8) {
    Encoded result;
    result.bytes.reserve(utf8.size());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        long cp = NextCodePoint(utf8, pos);
        if (cp >= 0 && pos < utf8.size()) {
            std::size_t afterMark = pos;
            const long mark = NextCodePoint(utf8, afterMark);
            const char32_t letter =
                mark < 0 ? 0 : Composed(static_cast<char32_t>(cp), static_cast<char32_t>(mark));
            if (letter != 0) {
                cp = letter;
                pos = afterMark;
            }
        }
        const int byte = cp < 0 ? -1 : Encode(static_cast<char32_t>(cp));
        if (byte < 0) {
            result.bytes += '?';
            result.lossy = true;
        } else {
            result.bytes += static_cast<char>(byte);
        }
    }
    return result;
}

}  // namespace pindora::Cp1257
