// SPDX-License-Identifier: MIT
#include "SearchModel.h"

#include <array>

#include "LineReader.h"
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

class Recorded : public ResultList {
public:
    explicit Recorded(std::vector<std::string>& lines) : lines_(lines) {}
    void Clear() override { lines_.clear(); }
    int Count() const override { return static_cast<int>(lines_.size()); }
    void Append(std::string_view line) override { lines_.emplace_back(line); }

private:
    std::vector<std::string>& lines_;
};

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

void ScanLineByLine(CatalogueReader& reader, const WordList& words, bool caseSensitive,
                    ResultList& results, int cap) {
    LineReader lines(reader);
    std::string folded;
    // The cap is asked first: asking whether the data has ended may read, and
    // after the last line the list takes nothing is read.
    while (results.Count() < cap && !lines.Eof()) {
        const std::string_view line = lines.ReadLine();
        std::string_view tested = line;
        if (!caseSensitive) {
            ModelFold(line, folded);
            tested = folded;
        }
        if (ModelHolds(tested, words)) results.Append(line);
    }
}

ModelResult RunModel(const ModelSearch& search) {
    ModelResult result;
    if (search.text.empty()) return result;
    WordList words = ModelSplit(search.caseSensitive ? search.text : ModelFold(search.text));
    if (search.lossy) words.emplace_back();
    Recorded listed(result.lines);
    const auto scan = [&](const char* name, const std::string& file, bool stopped) {
        result.opened.emplace_back(name);
        if (stopped) return;
        CatalogueReader reader = ReaderOf(file, CatalogueReader::kBlockSize);
        ScanLineByLine(reader, words, search.caseSensitive, listed, kModelCap);
    };
    if (search.towns) scan("Linnad.dat", search.townsFile, false);
    if (search.rural && listed.Count() < kModelCap)
        scan("Maa.dat", search.ruralFile, search.stopAtYield);
    result.status = listed.Count() < kModelCap || search.stopAtYield
                        ? "Valmis."
                        : "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";
    return result;
}

}  // namespace pindora::test
