// SPDX-License-Identifier: MIT
#include "Paths/IniText.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <system_error>

namespace pindora {

namespace {

constexpr std::size_t kNumberLength = 2047;  // the longest value text read as a number

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, {}, AsciiLower, AsciiLower);
}

// One line of the text: [begin, end) is its content without the line end;
// next is where the following line begins.
struct Line {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t next = 0;
};

// A line ends at LF, at CR LF or at a CR alone, so that a CR never becomes
// part of a name or a value.
Line LineAt(std::string_view text, std::size_t pos) {
    const std::size_t stop = text.find_first_of("\r\n", pos);
    if (stop == std::string_view::npos) return {pos, text.size(), text.size()};
    const bool crlf = text.substr(stop, 2) == "\r\n";
    return {pos, stop, stop + (crlf ? 2 : 1)};
}

enum class LineKind { Blank, Comment, Header, Entry, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    std::string_view name;   // of a header or an entry
    std::string_view value;  // of an entry
};

ParsedLine Parse(std::string_view content) {
    const std::string_view s = Trim(content);
    if (s.empty()) return {LineKind::Blank, {}, {}};
    if (s.front() == ';') return {LineKind::Comment, {}, {}};
    if (s.front() == '[') {
        const std::size_t close = s.rfind(']');
        if (close != std::string_view::npos) {
            return {LineKind::Header, Trim(s.substr(1, close - 1)), {}};
        }
    }
    const std::size_t eq = s.find('=');
    if (eq == std::string_view::npos) return {LineKind::Other, {}, {}};
    return {LineKind::Entry, Trim(s.substr(0, eq)), Trim(s.substr(eq + 1))};
}

// Where a key lies in the text.
struct Lookup {
    bool sectionFound = false;
    std::optional<std::string_view> value;  // when the key is found
    Line line;  // the key's, or else the section's last that is neither blank nor a comment
};

Lookup Find(std::string_view text, std::string_view section, std::string_view key) {
    Lookup found;
    for (std::size_t pos = 0; pos < text.size();) {
        const Line line = LineAt(text, pos);
        pos = line.next;
        const ParsedLine parsed = Parse(text.substr(line.begin, line.end - line.begin));
        if (parsed.kind == LineKind::Header) {
            if (found.sectionFound) break;  // the first section of the name has ended
            if (SameName(parsed.name, section)) {
                found.sectionFound = true;
                found.line = line;
            }
            continue;
        }
        if (!found.sectionFound) continue;
        if (parsed.kind == LineKind::Blank || parsed.kind == LineKind::Comment) continue;
        found.line = line;
        if (parsed.kind == LineKind::Entry && SameName(parsed.name, key)) {
            found.value = parsed.value;
            break;
        }
    }
    return found;
}

// What must follow text so that the next byte starts a new line; a CR alone
// already ends its line.
std::string_view MissingLineEnd(std::string_view text) {
    if (text.empty() || text.back() == '\n' || text.back() == '\r') return "";
    return "\r\n";
}

// All of s as a number in the given base, or nothing when not all of it
// counts or the number does not fit in T. from_chars takes no '+', and a '-'
// only for a signed T.
template <typename T>
std::optional<T> Whole(std::string_view s, int base) {
    T n = 0;
    const char* end = s.data() + s.size();
    const auto [stop, error] = std::from_chars(s.data(), end, n, base);
    if (error != std::errc() || stop != end) return std::nullopt;
    return n;
}

}  // namespace

std::optional<std::string> FindIniValue(std::string_view text, std::string_view section,
                                        std::string_view key) {
    const std::optional<std::string_view> found = Find(text, section, key).value;
    if (!found) return std::nullopt;
    std::string_view value = *found;
    // One pair of matching quotes around a value is not part of it.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return std::string(value);
}

std::string SetIniValue(std::string_view text, std::string_view section, std::string_view key,
                        std::string_view value) {
    std::string entry;
    entry.append(key).append("=").append(value);
    const Lookup found = Find(text, section, key);
    std::string out;
    if (found.value) {
        out.append(text.substr(0, found.line.begin));
        out.append(entry);
        out.append(text.substr(found.line.end));
        return out;
    }
    const std::size_t at = found.sectionFound ? found.line.next : text.size();
    const std::string_view before = text.substr(0, at);
    out.append(before).append(MissingLineEnd(before));
    if (!found.sectionFound) out.append("[").append(section).append("]\r\n");
    out.append(entry).append("\r\n");
    out.append(text.substr(at));
    return out;
}

std::optional<int> IniInteger(std::string_view value) {
    std::string_view s = value.substr(0, kNumberLength);
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    for (const std::string_view prefix : {"0x", "0X", "$", "x", "X"}) {
        if (!s.starts_with(prefix)) continue;
        const auto bits = Whole<std::uint32_t>(s.substr(prefix.size()), 16);
        if (!bits) return std::nullopt;
        return static_cast<std::int32_t>(*bits);  // taken as signed
    }
    // from_chars reads a '-' but no '+': the '+' goes, unless a '-' follows it.
    if (s.starts_with('+') && !s.starts_with("+-")) s.remove_prefix(1);
    return Whole<int>(s, 10);
}

}  // namespace pindora
