// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The catalogue's line rule written out the plain way, apart from the reader:
// the data end at the first byte 26; a carriage return ends a line and takes
// a line feed right after it along; the physical end ends the last line.
namespace pindora::fuzz {

inline std::vector<std::string> ModelLines(std::string_view bytes) {
    const std::string_view data = bytes.substr(0, bytes.find('\x1a'));
    std::vector<std::string> lines;
    std::string line;
    std::size_t i = 0;
    while (i < data.size()) {
        const char c = data[i++];
        if (c != '\r') {
            line += c;
            continue;
        }
        lines.push_back(line);
        line.clear();
        if (i < data.size() && data[i] == '\n') ++i;
        if (i == data.size()) return lines;  // a final line end adds no empty line
    }
    if (!data.empty()) lines.push_back(line);
    return lines;
}

}  // namespace pindora::fuzz
