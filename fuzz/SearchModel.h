// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "LineModel.h"

// The search written out the plain way, apart from the program: the fold
// table, the split rule, the line test, the cap of 40, the order of the files,
// and the second search with marks ignored when the first lists nothing.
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

// The letters of Windows-1257 with a mark or a stroke, capitals and small
// letters, each with its letter without the mark at the same place.
inline std::string WithoutMarks(std::string_view text) {
    // Ŗ Ø ŗ ø, then Ą Į Ā Ć Ä Å Ę Ē Č É Ź Ė Ģ Ķ Ī Ļ Š Ń Ņ Ó Ō Õ Ö Ų Ł Ś Ū Ü Ż Ž and
    // their small letters.
    static const std::string marked =
        "\xaa\xa8\xba\xb8"
        "\xc0\xc1\xc2\xc3\xc4\xc5\xc6\xc7\xc8\xc9\xca\xcb\xcc\xcd\xce\xcf"
        "\xd0\xd1\xd2\xd3\xd4\xd5\xd6\xd8\xd9\xda\xdb\xdc\xdd\xde"
        "\xe0\xe1\xe2\xe3\xe4\xe5\xe6\xe7\xe8\xe9\xea\xeb\xec\xed\xee\xef"
        "\xf0\xf1\xf2\xf3\xf4\xf5\xf6\xf8\xf9\xfa\xfb\xfc\xfd\xfe";
    static const std::string plain =
        "ROro"
        "AIACAAEECEZEGKIL"
        "SNNOOOOULSUUZZ"
        "aiacaaeecezegkil"
        "snnooooulsuuzz";
    std::string out;
    for (const char c : text) {
        const std::size_t at = marked.find(c);
        out += at == std::string::npos ? c : plain[at];
    }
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

// The status texts of a run.
struct ModelTexts {
    std::string_view done, tooMany, foundWithoutMarks, tooManyWithoutMarks;
};

inline ModelResult RunModel(const ModelSearch& s, const ModelTexts& texts) {
    ModelResult r;
    if (s.text.empty()) return r;
    // A line or the text as the search compares it: with case ignored, the
    // marks go first and then the case, so that Ø, whose case the table does
    // not fold, becomes o.
    const auto compared = [&](const std::string& text, bool marks) {
        const std::string plain = marks ? WithoutMarks(text) : text;
        return s.caseSensitive ? plain : Fold(plain);
    };
    const auto search = [&](bool marks) {
        std::vector<std::string> words = Split(compared(s.text, marks));
        if (s.lossy) words.emplace_back();
        const auto scan = [&](const char* name, const std::string& file, bool stopped) {
            r.opened.emplace_back(name);
            for (const std::string& line : ModelLines(file)) {
                if (stopped || r.lines.size() == kCap) break;
                if (Holds(compared(line, marks), words)) r.lines.push_back(line);
            }
        };
        if (s.towns) scan("Linnad.dat", s.townsFile, false);
        if (s.rural && r.lines.size() < kCap) scan("Maa.dat", s.ruralFile, s.stopAtYield);
    };
    search(false);
    if (s.stopAtYield) {
        r.status = texts.done;
        return r;
    }
    const bool again = r.lines.empty();
    if (again) search(true);
    if (r.lines.size() == kCap)
        r.status = again ? texts.tooManyWithoutMarks : texts.tooMany;
    else
        r.status = again && !r.lines.empty() ? texts.foundWithoutMarks : texts.done;
    return r;
}

}  // namespace pindora::fuzz
