// SPDX-License-Identifier: MIT
#include "main/LocaleArguments.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace pindora {
namespace {

// The C locale's character set, as the C library names it. Its bytes are
// taken as UTF-8, which is what scripts and terminals that set no locale
// mostly hand over.
constexpr std::string_view kAscii = "ANSI_X3.4-1968";

// An iconv conversion, closed when it goes.
class Conversion {
public:
    Conversion(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Conversion() {
        if (Open()) iconv_close(cd_);
    }
    Conversion(const Conversion&) = delete;
    Conversion& operator=(const Conversion&) = delete;

    bool Open() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // `text` converted; a byte that starts no character of the set is left
    // out and makes `lossy` true.
    std::string Convert(const std::string& text, bool& lossy) {
        std::string out;
        char buffer[256];
        char* in = const_cast<char*>(text.data());
        std::size_t inLeft = text.size();
        while (inLeft > 0) {
            char* to = buffer;
            std::size_t outLeft = sizeof buffer;
            const std::size_t done = iconv(cd_, &in, &inLeft, &to, &outLeft);
            out.append(buffer, to - buffer);
            if (done == static_cast<std::size_t>(-1) && errno != E2BIG) {
                lossy = true;  // EILSEQ, or EINVAL for a character cut off at the end
                ++in;
                --inLeft;
            }
        }
        return out;
    }

private:
    iconv_t cd_;
};

}  // namespace

Cp1257::Encoded SearchTextFromLocale(const std::string& text) {
    const char* codeset = nl_langinfo(CODESET);
    if (!codeset || codeset == std::string_view("UTF-8") || codeset == kAscii)
        return Cp1257::FromUtf8(text);
    Conversion toUtf8("UTF-8", codeset);
    if (!toUtf8.Open()) return Cp1257::FromUtf8(text);
    bool lossy = false;
    Cp1257::Encoded encoded = Cp1257::FromUtf8(toUtf8.Convert(text, lossy));
    encoded.lossy = encoded.lossy || lossy;
    return encoded;
}

}  // namespace pindora
