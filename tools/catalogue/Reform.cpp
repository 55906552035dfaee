// SPDX-License-Identifier: MIT
#include "Reform.h"

#include <algorithm>
#include <iterator>
#include <set>
#include <stdexcept>
#include <utility>

namespace pindora::tools {

Reform TieReform(const std::vector<Unit>& settlements, const std::vector<Unit>& municipalities,
                 const std::vector<Unit>& settlements2017,
                 const std::vector<Unit>& municipalities2017) {
    const std::map<std::string, const Unit*> today = ByCode(settlements);
    std::set<std::string> codes2017;
    for (const Unit& unit : settlements2017) codes2017.insert(unit.code);
    // The units of today whose code is new, by name and county.
    std::map<std::pair<std::string, std::string>, std::vector<const Unit*>> fresh;
    for (const Unit& unit : settlements)
        if (!codes2017.count(unit.code)) fresh[{unit.name, unit.county}].push_back(&unit);
    // The units of 2017 whose code is gone, by name and county.
    std::map<std::pair<std::string, std::string>, int> lost;
    for (const Unit& unit : settlements2017)
        if (!today.count(unit.code)) ++lost[{unit.name, unit.county}];

    Reform reform;
    std::map<std::string, std::vector<const Unit*>>
        tied;  // 2017 municipality name -> today's units
    for (const Unit& old : settlements2017) {
        const Unit* now = nullptr;
        if (const auto at = today.find(old.code); at != today.end()) {
            now = at->second;
        } else if (const auto at = fresh.find({old.name, old.county});
                   at != fresh.end() && at->second.size() == 1 &&
                   lost[{old.name, old.county}] == 1) {
            now = at->second.front();
        }
        if (!now) continue;
        if (!reform.before.emplace(now->code, old).second)
            throw std::runtime_error("two units of 2017 are today's " + now->name);
        tied[old.municipality].push_back(now);
    }

    std::map<std::string, const Unit*> municipalityByName;
    for (const Unit& m : municipalities) municipalityByName.emplace(m.name, &m);

    for (const Unit& old : municipalities2017) {
        const bool lives = municipalityByName.count(old.name) != 0;
        std::vector<std::string> successorNames;
        for (const Unit* now : tied[old.name]) {
            if (std::find(successorNames.begin(), successorNames.end(), now->municipality) ==
                successorNames.end())
                successorNames.push_back(now->municipality);
        }
        for (const std::string& name : successorNames) {
            const auto at = municipalityByName.find(name);
            if (at == municipalityByName.end())
                throw std::runtime_error("the municipality " + name + " is not in the list");
            auto& predecessors = reform.predecessors[at->second->code];
            if (name != old.name) predecessors.push_back(old);
        }
        if (lives) continue;
        Reform::Ended& ended = reform.ended.emplace_back();
        ended.municipality = old;
        for (const std::string& name : successorNames)
            ended.successors.push_back(*municipalityByName.at(name));
        for (const Unit* now : tied[old.name]) ended.settlements.push_back(now->code);
        if (ended.successors.empty())
            throw std::runtime_error("no settlement of " + old.name + " is found today");
    }
    return reform;
}

void FollowToToday(Reform& reform, const std::vector<Unit>& settlements,
                   const std::vector<Unit>& municipalities) {
    const auto settlementByCode = ByCode(settlements), municipalityByCode = ByCode(municipalities);
    for (auto at = reform.before.begin(); at != reform.before.end();)
        at = settlementByCode.count(at->first) ? std::next(at) : reform.before.erase(at);
    for (auto at = reform.predecessors.begin(); at != reform.predecessors.end();)
        at = municipalityByCode.count(at->first) ? std::next(at) : reform.predecessors.erase(at);
    for (Reform::Ended& ended : reform.ended) {
        for (Unit& successor : ended.successors)
            if (const auto now = municipalityByCode.find(successor.code);
                now != municipalityByCode.end())
                successor = *now->second;
        std::erase_if(ended.settlements,
                      [&](const std::string& code) { return !settlementByCode.count(code); });
    }
}

}  // namespace pindora::tools
