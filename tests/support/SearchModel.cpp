// SPDX-License-Identifier: MIT
#include "SearchModel.h"

#include <array>
#include <utility>

#include "LineReader.h"
#include "RecordedLines.h"
#include "Sources.h"

namespace pindora::test {
namespace {

const std::array<unsigned char, 256>& FoldTable() {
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

}  // namespace

std::vector<std::string> ModelLines(std::string_view bytes) {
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

void ModelFold(std::string_view text, std::string& out) {
    out.clear();
    for (const char c : text) out += static_cast<char>(FoldTable()[static_cast<unsigned char>(c)]);
}

std::string ModelFold(std::string_view text) {
    std::string out;
    ModelFold(text, out);
    return out;
}

std::string ModelWithoutMarks(std::string_view text) {
    // Ŗ Ø ŗ ø, then Ą Į Ā Ć Ä Å Ę Ē Č É Ź Ė Ģ Ķ Ī Ļ Š Ń Ņ Ó Ō Õ Ö Ų Ł Ś Ū Ü Ż Ž and
    // their small letters, each above its letter without the mark.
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

std::string ModelCompared(std::string_view text, const Folding& folding) {
    const std::string plain = folding.marksIgnored ? ModelWithoutMarks(text) : std::string(text);
    return folding.caseSensitive ? plain : ModelFold(plain);
}

WordList ModelSplit(std::string_view text) {
    WordList words;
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

bool ModelHolds(std::string_view line, const WordList& words) {
    if (line.empty() || words.empty()) return false;
    for (const std::string& word : words) {
        if (word.empty() || line.find(word) == std::string_view::npos) return false;
    }
    return true;
}

void ScanLineByLine(CatalogueReader& reader, const WordList& words, const Folding& folding,
                    ResultList& results, int cap) {
    LineReader lines(reader);
    // The cap is asked first: asking whether the data has ended may read, and
    // after the last line the list takes nothing is read.
    while (results.Count() < cap && !lines.Eof()) {
        const std::string_view line = lines.ReadLine();
        if (ModelHolds(ModelCompared(line, folding), words)) results.Append(line);
    }
}

ModelResult RunModel(const ModelSearch& search) {
    ModelResult result;
    if (search.text.empty()) return result;
    RecordedLines listed;
    const auto searchFiles = [&](const Folding& folding) {
        WordList words = ModelSplit(ModelCompared(search.text, folding));
        if (search.lossy) words.emplace_back();
        const auto scan = [&](const char* name, const std::string& file, bool stopped) {
            result.opened.emplace_back(name);
            if (stopped) return;
            CatalogueReader reader = ReaderOf(file, CatalogueReader::kBlockSize);
            ScanLineByLine(reader, words, folding, listed, kModelCap);
        };
        if (search.towns) scan("Linnad.dat", search.townsFile, false);
        if (search.rural && listed.Count() < kModelCap)
            scan("Maa.dat", search.ruralFile, search.stopAtYield);
    };
    searchFiles({search.caseSensitive, false});
    const bool again = listed.Count() == 0 && !search.stopAtYield;
    if (again) searchFiles({search.caseSensitive, true});
    if (search.stopAtYield || listed.Count() == 0)
        result.status = "Valmis.";
    else if (listed.Count() == kModelCap)
        result.status = again ? "Kirjuta t\xe4psem s\xf5na (t\xe4pit\xe4hti arvestamata \xfcle 40)."
                              : "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";
    else
        result.status =
            again ? "T\xe4pset vastet ei olnud; leitud t\xe4pit\xe4hti arvestamata." : "Valmis.";
    result.lines = std::move(listed.lines);
    return result;
}

}  // namespace pindora::test
