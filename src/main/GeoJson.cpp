// SPDX-License-Identifier: MIT
#include "main/GeoJson.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "Converts/Cp1257.h"

namespace pindora::GeoJson {
namespace {

constexpr std::uint64_t Each(unsigned char byte) { return 0x0101010101010101u * byte; }

// True when a byte of the word is 0 (the classic test: only a zero byte
// borrows into its own high bit without having had it).
constexpr bool AnyZero(std::uint64_t word) { return ((word - Each(1)) & ~word & Each(0x80)) != 0; }

// Whether every byte of a word is printable ASCII other than the quote and
// the backslash: a JSON string holds such bytes as they are.
constexpr bool Plain(std::uint64_t word) {
    const bool high = (word & Each(0x80)) != 0;
    const bool control = ((word - Each(0x20)) & ~word & Each(0x80)) != 0;
    return !high && !control && !AnyZero(word ^ Each('"')) && !AnyZero(word ^ Each('\\'));
}
static_assert(Plain(0x6162636465666768u));   // "abcdefgh"
static_assert(!Plain(0x6162636465666722u));  // a quote
static_assert(!Plain(0x616263646566675cu));  // a backslash
static_assert(!Plain(0x616263646566671fu));  // a control character
static_assert(!Plain(0xf562636465666768u));  // a letter beyond ASCII
static_assert(Plain(0x2020202020202020u));   // blanks
static_assert(!Plain(0x2121212121212100u));  // byte 0

// What each byte becomes in a JSON string, worked out once: itself, or
// escaped, or its character in UTF-8 as the plain output writes it. A piece is copied whole, eight
// bytes, and the text goes on after its size.
struct Piece {
    char bytes[7] = {};
    std::uint8_t size = 0;
};
static_assert(sizeof(Piece) == 8);
constexpr std::size_t kMostPerByte = 6;  // \u00XX

const std::array<Piece, 256> kPieces = [] {
    constexpr char kHex[] = "0123456789abcdef";
    std::array<Piece, 256> pieces;
    for (int byte = 0; byte < 256; ++byte) {
        Piece& p = pieces[static_cast<std::size_t>(byte)];
        // The character the plain output writes for the byte (Cp1257::Exported).
        const char32_t cp = Cp1257::Exported(static_cast<unsigned char>(byte));
        std::string text;
        if (cp == '"' || cp == '\\') {
            text = {'\\', static_cast<char>(cp)};
        } else if (cp < 0x20) {
            text = {'\\', 'u', '0', '0', kHex[cp >> 4], kHex[cp & 15]};
        } else {
            Cp1257::AppendUtf8(text, cp);
        }
        text.copy(p.bytes, sizeof p.bytes);
        p.size = static_cast<std::uint8_t>(text.size());
    }
    return pieces;
}();

// Room for `size` more bytes at the end of `out`, written through the pointer
// it returns; Written cuts `out` to the bytes written up to `end`.
char* Room(std::string& out, std::size_t size) {
    const std::size_t had = out.size();
    out.resize(had + size);
    return out.data() + had;
}
void Written(std::string& out, const char* end) {
    out.resize(static_cast<std::size_t>(end - out.data()));
}

char* Put(char* at, std::string_view bytes) {
    std::memcpy(at, bytes.data(), bytes.size());
    return at + bytes.size();
}

// Puts the text's bytes as they stand in a JSON string, into room for
// kMostPerByte of each and two more (a piece is copied whole).
char* PutEscaped(char* at, std::string_view bytes) {
    const auto put = [&at](unsigned char byte) {
        const Piece& piece = kPieces[byte];
        std::memcpy(at, piece.bytes, sizeof piece);
        at += piece.size;
    };
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        // Eight bytes that all stand for themselves go over at once.
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (Plain(word)) {
            std::memcpy(at, &word, 8);
            at += 8;
        } else {
            for (int b = 0; b < 8; ++b) put(static_cast<unsigned char>(bytes[i + b]));
        }
    }
    for (; i < bytes.size(); ++i) put(static_cast<unsigned char>(bytes[i]));
    return at;
}

// Texts of at most this many bytes are put at once, into room made for
// kMostPerByte of each; longer ones a piece at a time (AppendString).
constexpr std::size_t kShortText = 4096;

// Puts the text as a JSON string, quotes and all, into room for kMostPerByte
// of each byte and four more.
char* PutString(char* at, std::string_view bytes) {
    *at++ = '"';
    at = PutEscaped(at, bytes);
    *at++ = '"';
    return at;
}

// Puts millionths of a degree in degrees, into room for 12 bytes
// ("-2147.483648").
char* PutDegrees(char* at, std::int32_t millionths) {
    if (millionths < 0) *at++ = '-';
    const std::uint32_t magnitude =
        millionths < 0 ? 0u - static_cast<std::uint32_t>(millionths) : millionths;
    std::uint32_t whole = magnitude / 1'000'000, fraction = magnitude % 1'000'000;
    // The whole degrees, at most four digits.
    char digits[4];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + whole % 10);
        whole /= 10;
    } while (whole > 0);
    while (count > 0) *at++ = digits[--count];
    if (fraction == 0) return at;
    // Six fraction digits, two at a time, then back over the trailing zeros.
    static constexpr auto kPairs = [] {
        std::array<char, 200> pairs{};
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
        }
        return pairs;
    }();
    *at++ = '.';
    for (const std::uint32_t pair : {fraction / 10'000, fraction / 100 % 100, fraction % 100}) {
        std::memcpy(at, &kPairs[2 * pair], 2);
        at += 2;
    }
    while (at[-1] == '0') --at;
    return at;
}
constexpr std::size_t kMostDegrees = 12;

// A Feature with a point, up to its line's value.
constexpr std::string_view kPoint =
    R"({"type":"Feature","geometry":{"type":"Point","coordinates":[)";
constexpr std::string_view kLine = R"(]},"properties":{"line":)";
constexpr std::size_t kMostPointHead = kPoint.size() + 2 * kMostDegrees + 1 + kLine.size();

// Puts the head of a Feature at `point`, into room for kMostPointHead bytes.
char* PutPointHead(char* at, map::GeoPoint point) {
    at = PutDegrees(Put(at, kPoint), point.lon);
    *at++ = ',';
    return Put(PutDegrees(at, point.lat), kLine);
}

void AppendProperty(std::string& out, std::string_view key, std::string_view bytes) {
    out += ",\"";
    out += key;
    out += "\":";
    if (bytes.empty())
        out += "null";
    else
        AppendString(out, bytes);
}

// The units' names, parted by `separator`.
std::string Names(const std::vector<map::MapFile::Unit>& units, std::string_view separator) {
    std::string names;
    for (const map::MapFile::Unit& unit : units) {
        if (!names.empty()) names += separator;
        names += unit.name;
    }
    return names;
}

}  // namespace

void AppendString(std::string& out, std::string_view bytes) {
    if (bytes.size() <= kShortText) {
        Written(out, PutString(Room(out, kMostPerByte * bytes.size() + 4), bytes));
        return;
    }
    // A piece of the text at a time, so that a line of any length goes
    // without room for six times its size.
    out += '"';
    for (std::size_t from = 0; from < bytes.size(); from += kShortText) {
        const std::string_view chunk = bytes.substr(from, kShortText);
        Written(out, PutEscaped(Room(out, kMostPerByte * chunk.size() + 2), chunk));
    }
    out += '"';
}

void AppendDegrees(std::string& out, std::int32_t millionths) {
    Written(out, PutDegrees(Room(out, kMostDegrees), millionths));
}

FeatureWriter::FeatureWriter() {
    for (std::size_t type = 0; type < types_.size(); ++type) {
        types_[type] = ",\"type\":";
        AppendString(types_[type], map::TypeWord(static_cast<map::UnitType>(type)));
        types_[type] += ",\"municipality\":";
    }
}

const std::string& FeatureWriter::Name(const map::MapFile::Unit& unit) {
    static const std::string kNull = "null";
    if (unit.name.empty()) return kNull;
    constexpr std::size_t kNames = 256;
    if (names_.empty()) names_.resize(kNames);
    Named& name = names_[unit.number % kNames];
    if (name.number != unit.number + 1) {
        name.number = unit.number + 1;
        name.json.clear();
        AppendString(name.json, unit.name);
    }
    return name.json;
}

void FeatureWriter::Append(std::string& out, std::string_view line,
                           const map::MapFile::View* place) {
    using namespace std::string_view_literals;
    constexpr std::string_view kCode = R"(,"ehak":)";
    const std::string_view code = place ? place->unit.code : std::string_view();
    if (place && line.size() <= kShortText && !code.empty() && code.size() <= kShortText) {
        // The point, the line and the code at once.
        char* at = Room(
            out, kMostPointHead + kMostPerByte * (line.size() + code.size()) + kCode.size() + 6);
        at = PutString(PutPointHead(at, place->point), line);
        Written(out, PutString(Put(at, kCode), code));
    } else if (place) {
        Written(out, PutPointHead(Room(out, kMostPointHead), place->point));
        AppendString(out, line);
        AppendProperty(out, "ehak", code);
    } else {
        out += R"({"type":"Feature","geometry":null,"properties":{"line":)"sv;
        AppendString(out, line);
    }
    if (place) {
        out += types_[static_cast<std::size_t>(place->type)];
        out += Name(place->municipality);
        out += R"(,"county":)"sv;
        out += Name(place->county);
        if (place->former.size() == 1) {
            out += R"(,"former_municipality":)"sv;
            out += Name(place->former[0]);
        } else if (!place->former.empty()) {
            AppendProperty(out, "former_municipality", Names(place->former, ", "));
        }
        if (!place->asOf.empty()) {
            AppendProperty(out, "as_of", place->asOf);
            AppendProperty(out, "now", Names(place->successors, "; "));
        }
        if (!place->earlier.empty()) {
            out += R"(,"earlier":[)"sv;
            for (std::size_t i = 0; i < place->earlier.size(); ++i) {
                const map::MapFile::View::Earlier& earlier = place->earlier[i];
                out += i == 0 ? R"({"date":)"sv : R"(,{"date":)"sv;
                AppendString(out, earlier.date);
                if (!earlier.name.name.empty()) {
                    out += R"(,"name":)"sv;
                    out += Name(earlier.name);
                }
                if (!earlier.municipality.name.empty()) {
                    out += R"(,"municipality":)"sv;
                    out += Name(earlier.municipality);
                }
                out += '}';
            }
            out += ']';
        }
    }
    out += "}}"sv;
}

}  // namespace pindora::GeoJson
