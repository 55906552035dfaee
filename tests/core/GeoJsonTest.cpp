// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "Converts/Cp1257.h"
#include "main/GeoJson.h"

namespace pindora::GeoJson {
namespace {

using nlohmann::json;

TEST(GeoJson, DegreesAsJsonNumbers) {
    const struct {
        std::int32_t millionths;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "0.000001"},
        {-1, "-0.000001"},
        {10, "0.00001"},
        {100, "0.0001"},
        {1'000'000, "1"},
        {26'500'000, "26.5"},
        {58'000'000, "58"},
        {-75'000'001, "-75.000001"},
        {123'456'789, "123.456789"},
        {180'000'000, "180"},
        {-180'000'000, "-180"},
        {INT32_MAX, "2147.483647"},
        {INT32_MIN, "-2147.483648"},
    };
    for (const auto& c : cases) {
        std::string out = "[";
        AppendDegrees(out, c.millionths);
        EXPECT_EQ(out, std::string("[") + c.text) << c.millionths;
    }
}

// Every byte, at every place of the eight that are looked at together, and
// texts across the pieces a long one is written in: a JSON parser reads back
// the characters the plain output gives them (Cp1257::Exported).
TEST(GeoJson, StringsReadBackAsTheirCharacters) {
    std::string every;
    for (int byte = 0; byte < 256; ++byte) every += static_cast<char>(byte);
    std::vector<std::pair<std::string, std::string>> texts = {{"nothing", ""}};
    for (int shift = 0; shift < 8; ++shift)
        texts.push_back({"every byte after " + std::to_string(shift),
                         std::string(static_cast<std::size_t>(shift), 'a') + every});
    for (const std::size_t size : {4095, 4096, 4097, 9000}) {
        std::string text;
        for (std::size_t i = 0; text.size() < size; ++i) text += i % 5 == 0 ? "\xf5\"" : "abc";
        texts.push_back({std::to_string(size) + " bytes", text.substr(0, size)});
    }
    for (const auto& [label, text] : texts) {
        SCOPED_TRACE(label);
        std::string out;
        AppendString(out, text);
        std::string expected;
        for (const char byte : text)
            Cp1257::AppendUtf8(expected, Cp1257::Exported(static_cast<unsigned char>(byte)));
        EXPECT_EQ(json::parse(out).get<std::string>(), expected);
    }
}

TEST(GeoJson, StringsEscapeQuotesBackslashesAndControlCharacters) {
    const struct {
        std::string bytes;
        std::string json;
    } cases[] = {
        {"abcdefgh\"", R"("abcdefgh\"")"},   {"abcdefg\\", R"("abcdefg\\")"},
        {"tab\there", R"("tab\u0009here")"}, {std::string("\x1f\x00", 2), R"("\u001f\u0000")"},
        {"P\xe4rnu", "\"P\xc3\xa4rnu\""},
    };
    for (const auto& c : cases) {
        std::string out;
        AppendString(out, c.bytes);
        EXPECT_EQ(out, c.json);
    }
}

// A line too long to be written at once with its point and code is written
// in pieces, into the same Feature.
TEST(GeoJson, AFeatureOfAShortAndOfALongLine) {
    map::MapFile::View place;
    place.unit = {"K\xfcla", "0123", 0};
    place.municipality = {"Vald", "0001", 1};
    place.county = {"Maakond", "0002", 2};
    place.point = {26'500'000, -1};
    FeatureWriter writer;
    for (const std::size_t size : {10, 5000}) {
        SCOPED_TRACE(size);
        const std::string line(size, 'x');
        std::string out;
        writer.Append(out, line, &place);
        const json feature = json::parse(out);
        EXPECT_EQ(feature.at("geometry").at("coordinates"), json::parse("[26.5, -0.000001]"));
        EXPECT_EQ(feature.at("properties").at("line"), line);
        EXPECT_EQ(feature.at("properties").at("ehak"), "0123");
        EXPECT_EQ(feature.at("properties").at("municipality"), "Vald");
    }
    place.unit.code = {};
    std::string out;
    writer.Append(out, "x", &place);
    EXPECT_EQ(json::parse(out).at("properties").at("ehak"), nullptr);
}

}  // namespace
}  // namespace pindora::GeoJson
