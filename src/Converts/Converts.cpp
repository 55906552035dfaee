#include "Converts/Converts.h"

namespace pindora {
void FoldCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    // The table written out as arithmetic, which the compiler turns into
    // vector code; it folds every line of the catalogue.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = in[i];
        const bool capital = static_cast<unsigned char>(c - 'A') < 26 ||
                             static_cast<unsigned char>(c - 192) < 31;
        unsigned char add = capital ? 32 : 0;
        add = (c == 138 || c == 140) ? 16 : add;
        add = c == 159 ? 96 : add;
        to[i] = static_cast<unsigned char>(c + add);
    }
}

std::string FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

}  // namespace pindora
