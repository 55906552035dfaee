// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "History.h"

namespace pindora::tools {
namespace {

Unit Settlement(std::string name, std::string code, std::string municipality,
                std::string municipalityCode) {
    Unit unit;
    unit.name = std::move(name);
    unit.code = std::move(code);
    unit.municipality = std::move(municipality);
    unit.municipalityCode = std::move(municipalityCode);
    unit.county = "Harju maakond";
    return unit;
}

Unit Municipality(std::string name, std::string code) {
    return Settlement(std::move(name), std::move(code), "", "");
}

// Earlier names and municipalities go to today's unit of the same code, each
// kind under its own list: a town that is its own municipality shares its code
// with the municipality, and a rename of one is not the other's.
TEST(History, EarlierNamesGoToTheirOwnKindOfUnit) {
    const Snapshot then{"2018-09-01",
                        {Settlement("Vana linn", "0001", "Vana vald", "0001"),
                         Settlement("Aa küla", "1001", "Vana vald", "0001"),
                         Settlement("Bee küla", "1002", "Vana vald", "0001")},
                        {Municipality("Vana vald", "0001")}};
    const std::vector<Unit> settlements = {Settlement("Vana linn", "0001", "Uus vald", "0001"),
                                           Settlement("Uus küla", "1001", "Uus vald", "0001"),
                                           Settlement("Bee küla", "1002", "Uus vald", "0001")};
    const std::vector<Unit> municipalities = {Municipality("Uus vald", "0001")};
    const History history({then}, settlements, municipalities, [](const Unit&) { return nullptr; });

    const auto& towns = history.EarlierSettlements();
    const auto& councils = history.EarlierMunicipalities();
    ASSERT_EQ(councils.count("0001"), 1u);
    ASSERT_EQ(councils.at("0001").size(), 1u);
    EXPECT_EQ(councils.at("0001")[0].date, "2018-09-01");
    EXPECT_EQ(councils.at("0001")[0].name, "Vana vald");
    // The town kept its name; only its municipality's name changed.
    ASSERT_EQ(towns.count("0001"), 1u);
    ASSERT_EQ(towns.at("0001").size(), 1u);
    EXPECT_EQ(towns.at("0001")[0].name, "");
    EXPECT_EQ(towns.at("0001")[0].municipality, "Vana vald");
    ASSERT_EQ(towns.count("1001"), 1u);
    EXPECT_EQ(towns.at("1001")[0].name, "Aa küla");
}

}  // namespace
}  // namespace pindora::tools
