// SPDX-License-Identifier: MIT
#include "Converts/CaseFold.h"

namespace pindora {
void FoldCaseInto(std::string_view text, std::string& out) {
    out.resize(text.size());
    const auto* in = reinterpret_cast<const unsigned char*>(text.data());
    auto* to = reinterpret_cast<unsigned char*>(out.data());
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = FoldByte(in[i]);
}

std::string FoldCase(std::string_view text) {
    std::string out;
    FoldCaseInto(text, out);
    return out;
}

}  // namespace pindora
