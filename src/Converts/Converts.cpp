#include "Converts/Converts.h"

#include <array>

namespace pindora {
namespace {

constexpr std::array<unsigned char, 256> MakeFoldTable() {
    std::array<unsigned char, 256> table{};
    for (int b = 0; b < 256; ++b) table[b] = static_cast<unsigned char>(b);
    for (int b = 'A'; b <= 'Z'; ++b) table[b] = static_cast<unsigned char>(b + 32);
    for (int b = 192; b <= 222; ++b) table[b] = static_cast<unsigned char>(b + 32);
    table[138] = 154;
    table[140] = 156;
    table[159] = 255;
    return table;
}

constexpr auto kFold = MakeFoldTable();

}  // namespace

void FoldCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
        out[i] = static_cast<char>(kFold[static_cast<unsigned char>(text[i])]);
}

std::string FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

}  // namespace pindora
