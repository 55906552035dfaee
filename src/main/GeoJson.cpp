// SPDX-License-Identifier: MIT
#include "main/GeoJson.h"

#include <array>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>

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

void AppendProperty(std::string& out, std::string_view key, std::string_view bytes) {
    out += ",\"";
    out += key;
    out += "\":";
    if (bytes.empty())
        out += "null";
    else
        AppendString(out, bytes);
}

}  // namespace

void AppendString(std::string& out, std::string_view bytes) {
    // What each byte becomes, worked out once: itself, or escaped, or its
    // character in UTF-8.
    struct Piece {
        char bytes[6] = {};
        std::uint8_t size = 0;
    };
    static const std::array<Piece, 256> kPieces = [] {
        constexpr char kHex[] = "0123456789abcdef";
        std::array<Piece, 256> pieces;
        for (int byte = 0; byte < 256; ++byte) {
            Piece& p = pieces[static_cast<std::size_t>(byte)];
            const char32_t cp = Cp1257::Decode(static_cast<unsigned char>(byte));  // below U+10000
            const auto put = [&p](unsigned value) { p.bytes[p.size++] = static_cast<char>(value); };
            if (cp == '"' || cp == '\\') {
                put('\\');
                put(cp);
            } else if (cp < 0x20) {
                for (const char c : {'\\', 'u', '0', '0', kHex[cp >> 4], kHex[cp & 15]}) put(c);
            } else if (cp < 0x80) {
                put(cp);
            } else if (cp < 0x800) {
                put(0xc0 | cp >> 6);
                put(0x80 | (cp & 0x3f));
            } else {
                put(0xe0 | cp >> 12);
                put(0x80 | (cp >> 6 & 0x3f));
                put(0x80 | (cp & 0x3f));
            }
        }
        return pieces;
    }();
    // A piece of the text at a time, through a buffer that holds it at its
    // longest, so that a line of any length goes.
    constexpr std::size_t kChunk = 256;
    char buffer[kChunk * sizeof(Piece::bytes)];
    out += '"';
    for (std::size_t from = 0; from < bytes.size(); from += kChunk) {
        char* at = buffer;
        const std::string_view chunk = bytes.substr(from, kChunk);
        for (std::size_t i = 0; i < chunk.size();) {
            // Eight bytes that all stand for themselves go over at once.
            if (std::uint64_t word;
                i + 8 <= chunk.size() && (std::memcpy(&word, chunk.data() + i, 8), Plain(word))) {
                std::memcpy(at, &word, 8);
                at += 8;
                i += 8;
                continue;
            }
            const Piece& piece = kPieces[static_cast<unsigned char>(chunk[i++])];
            std::memcpy(at, piece.bytes, sizeof piece.bytes);
            at += piece.size;
        }
        out.append(buffer, static_cast<std::size_t>(at - buffer));
    }
    out += '"';
}

void AppendDegrees(std::string& out, std::int32_t millionths) {
    const std::int64_t value = millionths;
    std::uint64_t magnitude = static_cast<std::uint64_t>(std::llabs(value));
    // The digits from the last: the millionths, the point, the whole degrees.
    char digits[24];
    char* at = std::end(digits);
    bool any = false;  // a fraction digit other than a trailing zero
    for (int i = 0; i < 6; ++i, magnitude /= 10) {
        const char digit = static_cast<char>('0' + magnitude % 10);
        if (any || digit != '0') {
            *--at = digit;
            any = true;
        }
    }
    if (any) *--at = '.';
    do {
        *--at = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) *--at = '-';
    out.append(at, static_cast<std::size_t>(std::end(digits) - at));
}

FeatureWriter::FeatureWriter() {
    for (std::size_t type = 0; type < types_.size(); ++type)
        AppendString(types_[type], map::TypeWord(static_cast<map::UnitType>(type)));
}

const std::string& FeatureWriter::Name(const map::MapFile::Unit& unit) {
    static const std::string kNull = "null";
    if (unit.name.empty()) return kNull;
    std::string& name = names_[unit.number];
    if (name.empty()) AppendString(name, unit.name);
    return name;
}

void FeatureWriter::Append(std::string& out, std::string_view line,
                           const map::MapFile::View* place) {
    out += "{\"type\":\"Feature\",\"geometry\":";
    if (place) {
        out += "{\"type\":\"Point\",\"coordinates\":[";
        AppendDegrees(out, place->point.lon);
        out += ',';
        AppendDegrees(out, place->point.lat);
        out += "]}";
    } else {
        out += "null";
    }
    out += ",\"properties\":{\"line\":";
    AppendString(out, line);
    if (place) {
        AppendProperty(out, "ehak", place->unit.code);
        out += ",\"type\":";
        out += types_[static_cast<std::size_t>(place->type)];
        out += ",\"municipality\":";
        out += Name(place->municipality);
        out += ",\"county\":";
        out += Name(place->county);
        if (!place->former.empty()) {
            std::string names;
            for (const map::MapFile::Unit& former : place->former) {
                if (!names.empty()) names += ", ";
                names += former.name;
            }
            AppendProperty(out, "former_municipality", names);
        }
        if (!place->asOf.empty()) {
            AppendProperty(out, "as_of", place->asOf);
            std::string names;
            for (const map::MapFile::Unit& successor : place->successors) {
                if (!names.empty()) names += "; ";
                names += successor.name;
            }
            AppendProperty(out, "now", names);
        }
        if (!place->earlier.empty()) {
            out += ",\"earlier\":[";
            for (std::size_t i = 0; i < place->earlier.size(); ++i) {
                const map::MapFile::View::Earlier& earlier = place->earlier[i];
                out += i == 0 ? "{\"date\":" : ",{\"date\":";
                AppendString(out, earlier.date);
                if (!earlier.name.name.empty()) {
                    out += ",\"name\":";
                    out += Name(earlier.name);
                }
                if (!earlier.municipality.name.empty()) {
                    out += ",\"municipality\":";
                    out += Name(earlier.municipality);
                }
                out += '}';
            }
            out += ']';
        }
    }
    out += "}}";
}

}  // namespace pindora::GeoJson
