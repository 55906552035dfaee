// SPDX-License-Identifier: MIT
#include "search/BlockScan.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

#include "search/WordFinder.h"

namespace pindora {
namespace {

// Whether a word can stand in a line at all: not when it is empty, holds a
// line end or the end of the data, or a byte that folding changes (a capital
// where case does not count, a letter with a mark where marks do not), since
// the line it is compared with is folded.
bool CanStandInALine(const std::string& word, const FoldTable& table) {
    if (word.empty()) return false;
    return std::none_of(word.begin(), word.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return c == kCR || c == kEndOfData || table[byte] != byte;
    });
}

// The words, the least common first.
class Query {
public:
    Query(const WordList& words, const Folding& folding) {
        possible_ = !words.empty();
        for (const std::string& word : words) {
            if (!CanStandInALine(word, folding.Table())) {
                possible_ = false;
                return;
            }
            finders_.emplace_back(word, folding);
        }
        const auto rarest = std::min_element(
            finders_.begin(), finders_.end(),
            [](const auto& a, const auto& b) { return a.Commonness() < b.Commonness(); });
        if (rarest != finders_.end()) std::iter_swap(finders_.begin(), rarest);
    }

    // False when no line can match.
    bool Possible() const { return possible_; }

    const WordFinder& First() const { return finders_.front(); }

    bool OthersIn(const char* begin, const char* end) const {
        return std::all_of(finders_.begin() + 1, finders_.end(),
                           [&](const WordFinder& finder) { return finder.Find(begin, end); });
    }

private:
    bool possible_ = false;
    std::vector<WordFinder> finders_;
};

// Past the line end at `at` (a carriage return, maybe with its line feed).
const char* PastLineEnd(const char* at, const char* end) {
    ++at;
    if (at < end && *at == kLF) ++at;
    return at;
}

// Appends the matching lines among whole `lines`; true once the list is full.
bool ScanLines(std::string_view lines, const Query& query, ResultList& results, int cap) {
    const char* from = lines.data();  // always the start of a line
    const char* const end = from + lines.size();
    while (from < end) {
        const char* hit = query.First().Find(from, end);
        if (!hit) return false;
        const char* begin = from;
        // (rfind, not memrchr, which not every C library has: the search
        // back stops at the nearest line end.)
        if (const std::size_t cr = std::string_view(from, hit - from).rfind(kCR);
            cr != std::string_view::npos) {
            begin = PastLineEnd(from + cr, end);
            // A word that starts with a line feed stood on the line feed of a
            // line end: look again from the line's start.
            if (hit < begin) {
                from = begin;
                continue;
            }
        }
        const auto* cr = static_cast<const char*>(std::memchr(hit, kCR, end - hit));
        const char* stop = cr ? cr : end;
        if (query.OthersIn(begin, stop)) {
            results.Append(std::string_view(begin, stop - begin));
            if (results.Count() >= cap) return true;
        }
        from = cr ? PastLineEnd(cr, end) : end;
    }
    return false;
}

}  // namespace

void ScanBlocks(CatalogueReader& reader, const WordList& words, const Folding& folding,
                ResultList& results, int cap) {
    if (results.Count() >= cap) return;
    const Query query(words, folding);
    std::string_view lines;
    if (!query.Possible()) {
        // Still read to the end, so that a file that fails to be read fails
        // here as it would line by line.
        while (reader.ReadLines(lines)) {
        }
        return;
    }
    while (reader.ReadLines(lines))
        if (ScanLines(lines, query, results, cap)) return;
}

}  // namespace pindora
