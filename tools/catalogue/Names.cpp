// SPDX-License-Identifier: MIT
#include "Names.h"

#include <algorithm>
#include <stdexcept>

#include "Converts/Cp1257.h"

namespace pindora::tools {

std::string CatalogueName(const std::string& utf8) {
    const Cp1257::Encoded encoded = Cp1257::FromUtf8(utf8);
    if (encoded.lossy) throw std::runtime_error("cannot write \"" + utf8 + "\" in Windows-1257");
    const bool control = std::any_of(encoded.bytes.begin(), encoded.bytes.end(),
                                     [](char c) { return static_cast<unsigned char>(c) < 32; });
    if (encoded.bytes.empty() || control || encoded.bytes.find(',') != std::string::npos ||
        encoded.bytes.front() == ' ' || encoded.bytes.back() == ' ')
        throw std::runtime_error("unusable name \"" + utf8 + "\"");
    return encoded.bytes;
}

}  // namespace pindora::tools
