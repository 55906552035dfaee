// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "LineModel.h"

// The search written out the plain way, apart from the program: the fold
// table, the split rule, the line test, the cap of 40 and the order of the
// files.
namespace pindora::fuzz {

inline constexpr std::size_t kCap = 40;

// Small letters for the capitals of Windows-1257: A-Z, 192-222 (215 too), and
// the three odd ones (Š 138, Ś 140, Ÿ 159).
inline const std::array<unsigned char, 256>& FoldTable() {
    static const std::array<unsigned char, 256> table = [] {
        std::array<unsigned char, 256> t{};
        for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
        for (int c = 'A'; c <= 'Z'; ++c) t[c] = static_cast<unsigned char>(c + 32);
        for (int c = 192; c <= 222; ++c) t[c] = static_cast<unsigned char>(c + 32);
        t[138] = 154;
        t[140] = 156;
        t[159] = 255;
        return t;
    }();
    return table;
}

inline std::string Fold(std::string_view text) {
    std::string out;
    for (const char c : text) out += static_cast<char>(FoldTable()[static_cast<unsigned char>(c)]);
    return out;
}

// Each blank ends a word (two in a row give an empty one); what follows the
// last blank is a word when it is not empty.
inline std::vector<std::string> Split(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    for (const char c : text) {
        if (c == ' ') {
            words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// A line matches when it holds every word; an empty word, an empty line and
// an empty list match nothing.
inline bool Holds(const std::string& line, const std::vector<std::string>& words) {
    if (line.empty() || words.empty()) return false;
    for (const std::string& word : words) {
        if (word.empty() || line.find(word) == std::string::npos) return false;
    }
    return true;
}

struct ModelSearch {
    std::string text;
    bool lossy = false;  // the search text held a character the code page lacks
    bool caseSensitive = false;
    bool towns = true;  // the scope takes in the towns file
    bool rural = true;  // and the rural file
    bool stopAtYield = false;
    std::string townsFile;
    std::string ruralFile;
};

struct ModelResult {
    std::vector<std::string> lines;
    std::vector<std::string> opened;
    std::string status;
};

inline ModelResult RunModel(const ModelSearch& s, std::string_view done, std::string_view tooMany) {
    ModelResult r;
    if (s.text.empty()) return r;
    std::vector<std::string> words = Split(s.caseSensitive ? s.text : Fold(s.text));
    if (s.lossy) words.emplace_back();
    const auto scan = [&](const char* name, const std::string& file, bool stopped) {
        r.opened.emplace_back(name);
        for (const std::string& line : ModelLines(file)) {
            if (stopped || r.lines.size() == kCap) break;
            if (Holds(s.caseSensitive ? line : Fold(line), words)) r.lines.push_back(line);
        }
    };
    if (s.towns) scan("Linnad.dat", s.townsFile, false);
    if (s.rural && r.lines.size() < kCap) scan("Maa.dat", s.ruralFile, s.stopAtYield);
    r.status = r.lines.size() < kCap || s.stopAtYield ? done : tooMany;
    return r;
}

}  // namespace pindora::fuzz
