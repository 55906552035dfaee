// SPDX-License-Identifier: MIT
// Setting a value in any INI text: the value reads back, setting it again
// changes nothing, and every other line stays byte for byte as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Paths/IniText.h"

namespace {

// The lines of a text, each with its line end (LF, CR LF or a CR alone; the
// last one may lack it).
std::vector<std::string> LinesOf(std::string_view text) {
    std::vector<std::string> lines;
    while (!text.empty()) {
        const std::size_t stop = text.find_first_of("\r\n");
        std::size_t n = text.size();
        if (stop != std::string_view::npos)
            n = text.substr(stop, 2) == "\r\n" ? stop + 2 : stop + 1;
        lines.emplace_back(text.substr(0, n));
        text.remove_prefix(n);
    }
    return lines;
}

// The line end of a line: LF, CR LF, or a CR alone.
std::string EndOf(const std::string& line) {
    std::string_view rest = line;
    const bool lf = rest.ends_with('\n');
    if (lf) rest.remove_suffix(1);
    const bool cr = rest.ends_with('\r');
    return std::string(cr ? "\r" : "") + (lf ? "\n" : "");
}

// What a last line without a line end gets so that a new line can follow it.
std::string Completed(const std::string& line) {
    if (line.back() == '\n' || line.back() == '\r') return line;
    return line + "\r\n";
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// A name or value the format can carry: one line, no blanks around it.
std::string OneLine(std::string text, std::string_view alsoDrop) {
    std::string out;
    for (const char c : text) {
        if (c != '\r' && c != '\n' && alsoDrop.find(c) == std::string_view::npos) out += c;
    }
    while (!out.empty() && IsBlank(out.front())) out.erase(0, 1);
    while (!out.empty() && IsBlank(out.back())) out.pop_back();
    return out;
}

// Whether `after` is `before` with the one entry line set: the old entry line
// rewritten in its place, a new entry line inserted at a line boundary, or a
// new section with it added at the end.
bool OnlyTheEntryChanged(const std::vector<std::string>& before,
                         const std::vector<std::string>& after, const std::string& header,
                         const std::string& entry) {
    if (after.size() == before.size()) {
        int changed = 0;
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i]) continue;
            if (after[i] != entry + EndOf(before[i])) return false;
            ++changed;
        }
        return changed <= 1;  // none when the entry held the value already
    }
    if (after.size() != before.size() + 1 && after.size() != before.size() + 2) return false;
    // The new lines go in at `at`; a last line without a line end before them
    // gets one.
    const auto insertedAt = [&](std::size_t at) {
        std::vector<std::string> expected = before;
        if (at == before.size() && at > 0) expected.back() = Completed(before.back());
        std::vector<std::string> added;
        if (after.size() == before.size() + 2) {
            if (at != before.size()) return false;  // a new section goes at the end
            added.push_back(header + "\r\n");
        }
        added.push_back(entry + "\r\n");
        expected.insert(expected.begin() + static_cast<std::ptrdiff_t>(at), added.begin(),
                        added.end());
        return after == expected;
    };
    // The first line that differs is where they went, or the last line got
    // its line end and they went after it.
    std::size_t at = 0;
    while (at < before.size() && after[at] == before[at]) ++at;
    return insertedAt(at) || (at + 1 == before.size() && insertedAt(at + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = OneLine(input.ConsumeRandomLengthString(20), "");
    const std::string key = OneLine(input.ConsumeRandomLengthString(20), "=");
    std::string value = OneLine(input.ConsumeRandomLengthString(40), "");
    const std::string text = input.ConsumeRemainingBytesAsString();
    // A key that starts a comment or a section header is no key.
    if (!key.empty() && (key.front() == ';' || key.front() == '[')) return 0;
    // One pair of quotes around a value is not part of it when read.
    while (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
           value.back() == value.front())
        value = OneLine(value.substr(0, value.size() - 1), "");

    const std::string after = pindora::SetIniValue(text, section, key, value);
    const bool existed = pindora::FindIniValue(text, section, key).has_value();
    if (pindora::FindIniValue(after, section, key) != value) std::abort();
    if (pindora::SetIniValue(after, section, key, value) != after) std::abort();
    const std::vector<std::string> before = LinesOf(text);
    const std::vector<std::string> lines = LinesOf(after);
    // An entry that was there is rewritten, not added again.
    if (existed && lines.size() != before.size()) std::abort();
    if (!OnlyTheEntryChanged(before, lines, "[" + section + "]", key + "=" + value)) std::abort();
    return 0;
}
