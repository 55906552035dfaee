// SPDX-License-Identifier: MIT
// The code page conversion both ways: every byte survives the trip to UTF-8
// and back; UTF-8 without combining marks comes back unchanged exactly when it
// is well formed and every character has a byte. The table of characters
// comes from iconv. (A letter followed by a combining mark is taken as the
// code page's letter where it has one; the unit tests check every such pair
// against the toolkit's normalisation.)
#include <iconv.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "Converts/Cp1257.h"

namespace {

// The characters the code page has, by their code points: ASCII, what iconv
// knows of the bytes 128-255, and the bytes it leaves undefined as the code
// point of the same number.
const std::map<char32_t, unsigned char>& Characters() {
    static const std::map<char32_t, unsigned char> table = [] {
        std::map<char32_t, unsigned char> t;
        const iconv_t cd = iconv_open("UTF-32LE", "CP1257");
        if (cd == reinterpret_cast<iconv_t>(-1)) std::abort();
        for (int b = 0; b < 256; ++b) {
            char in = static_cast<char>(b);
            unsigned char out[4] = {};
            char* inPtr = &in;
            char* outPtr = reinterpret_cast<char*>(out);
            std::size_t inLeft = 1, outLeft = 4;
            char32_t cp = static_cast<char32_t>(b);
            if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1))
                cp = out[0] | out[1] << 8 | out[2] << 16 | static_cast<char32_t>(out[3]) << 24;
            t[cp] = static_cast<unsigned char>(b);
        }
        iconv_close(cd);
        return t;
    }();
    return table;
}

// The code points of well-formed UTF-8 (the byte ranges of the Unicode
// standard's table of well-formed sequences), or false.
bool Decode(std::string_view s, std::u32string& out) {
    std::size_t i = 0;
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const auto in = [](unsigned char c, unsigned lo, unsigned hi) { return c >= lo && c <= hi; };
    while (i < s.size()) {
        const unsigned char b0 = at(i);
        int n;
        unsigned lo = 0x80, hi = 0xBF;  // the range of the second byte
        if (b0 <= 0x7F)
            n = 1;
        else if (in(b0, 0xC2, 0xDF))
            n = 2;
        else if (b0 == 0xE0)
            n = 3, lo = 0xA0;
        else if (b0 == 0xED)
            n = 3, hi = 0x9F;
        else if (in(b0, 0xE1, 0xEF))
            n = 3;
        else if (b0 == 0xF0)
            n = 4, lo = 0x90;
        else if (b0 == 0xF4)
            n = 4, hi = 0x8F;
        else if (in(b0, 0xF1, 0xF3))
            n = 4;
        else
            return false;
        if (i + n > s.size()) return false;
        if (n > 1 && !in(at(i + 1), lo, hi)) return false;
        for (int k = 2; k < n; ++k)
            if (!in(at(i + k), 0x80, 0xBF)) return false;
        char32_t cp = n == 1 ? b0 : b0 & (0xFF >> (n + 1));
        for (int k = 1; k < n; ++k) cp = cp << 6 | (at(i + k) & 0x3F);
        out.push_back(cp);
        i += n;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace pindora;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    // Bytes to UTF-8: well formed, each character the byte's, and back again.
    const std::string utf8 = Cp1257::ToUtf8(bytes);
    std::u32string points;
    if (!Decode(utf8, points) || points.size() != bytes.size()) std::abort();
    for (std::size_t i = 0; i < points.size(); ++i) {
        const auto found = Characters().find(points[i]);
        if (found == Characters().end() || found->second != static_cast<unsigned char>(bytes[i]))
            std::abort();
    }
    const Cp1257::Encoded back = Cp1257::FromUtf8(utf8);
    if (back.lossy || back.bytes != bytes) std::abort();

    // The same input taken as UTF-8.
    const Cp1257::Encoded encoded = Cp1257::FromUtf8(bytes);
    points.clear();
    bool fits = Decode(bytes, points);
    for (const char32_t cp : points)
        if (cp >= 0x300 && cp <= 0x36F) return 0;  // a combining mark: composed, see above
    for (const char32_t cp : points) fits = fits && Characters().count(cp) == 1;
    if (encoded.lossy == fits) std::abort();
    if (fits && Cp1257::ToUtf8(encoded.bytes) != bytes) std::abort();
    if (!fits && encoded.bytes.find('?') == std::string::npos) std::abort();
    return 0;
}
