// SPDX-License-Identifier: MIT
#include "History.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace pindora::tools {
namespace {

// Today's municipalities that hold what were a gone municipality's settlements.
std::vector<Unit> Successors(const Unit& gone, const std::vector<Unit>& thenSettlements,
                             const std::map<std::string, const Unit*>& settlements,
                             const std::map<std::string, const Unit*>& municipalities) {
    std::vector<Unit> now;
    std::set<std::string> seen;
    for (const Unit& was : thenSettlements) {
        if (was.municipalityCode != gone.code) continue;
        const auto at = settlements.find(was.code);
        if (at == settlements.end()) continue;
        const auto m = municipalities.find(at->second->municipalityCode);
        if (m != municipalities.end() && seen.insert(m->first).second) now.push_back(*m->second);
    }
    return now;
}

}  // namespace

History::History(const std::vector<Snapshot>& snapshots, const std::vector<Unit>& settlements,
                 const std::vector<Unit>& municipalities, const Locate& locate) {
    const auto today = ByCode(settlements);
    const auto todayMunicipalities = ByCode(municipalities);
    // A unit known the same way to several snapshots leaves one trace, of the
    // latest of them.
    std::set<std::tuple<bool, std::string, std::string, std::string>> traced;
    for (const Unit& unit : settlements)
        traced.insert({false, unit.name, unit.municipality, unit.county});
    for (auto snapshot = snapshots.rbegin(); snapshot != snapshots.rend(); ++snapshot) {
        for (const Unit& was : snapshot->settlements) {
            const auto at = today.find(was.code);
            Trace trace{snapshot->date, was, false, {}};
            if (at != today.end()) {
                const Unit& now = *at->second;
                const bool renamed = now.name != was.name;
                const bool moved = now.municipalityCode != was.municipalityCode ||
                                   now.municipality != was.municipality;
                if (renamed || moved) {
                    earlierSettlements_[now.code].push_back(
                        {snapshot->date, renamed ? was.name : "", moved ? was.municipality : "",
                         moved ? was.municipalityCode : ""});
                }
                if (now.name == was.name && now.municipality == was.municipality &&
                    now.county == was.county)
                    continue;  // its line of then is today's
                trace.now.push_back(now);
            } else if (const Unit* holder = locate(was)) {
                trace.now.push_back(*holder);
            }
            if (traced.insert({false, was.name, was.municipality, was.county}).second)
                traces_.push_back(std::move(trace));
        }
        for (const Unit& was : snapshot->municipalities) {
            const auto at = todayMunicipalities.find(was.code);
            Trace trace{snapshot->date, was, true, {}};
            if (at != todayMunicipalities.end()) {
                const Unit& now = *at->second;
                if (now.name != was.name)
                    earlierMunicipalities_[now.code].push_back({snapshot->date, was.name, "", ""});
                if (now.name == was.name && now.county == was.county) continue;
                trace.now.push_back(now);
            } else {
                trace.now = Successors(was, snapshot->settlements, today, todayMunicipalities);
            }
            // A municipality of today of the same name and county keeps its line.
            const bool lives = std::any_of(
                municipalities.begin(), municipalities.end(),
                [&](const Unit& m) { return m.name == was.name && m.county == was.county; });
            if (!lives && traced.insert({true, was.name, "", was.county}).second)
                traces_.push_back(std::move(trace));
        }
    }
    for (auto* earlier : {&earlierSettlements_, &earlierMunicipalities_})
        for (auto& [code, befores] : *earlier) std::reverse(befores.begin(), befores.end());
}

Changes History::Compare(const Snapshot& then, const std::vector<Unit>& settlements,
                         const std::vector<Unit>& municipalities) {
    Changes changes;
    const auto was = ByCode(then.settlements);
    const auto now = ByCode(settlements);
    for (const Unit& unit : settlements) {
        const auto at = was.find(unit.code);
        if (at == was.end()) {
            changes.added.push_back(unit);
            continue;
        }
        const Unit& old = *at->second;
        if (old.name != unit.name) changes.renamed.push_back({old, unit});
        if (old.municipalityCode != unit.municipalityCode) changes.moved.push_back({old, unit});
        if (old.type != unit.type) changes.retyped.push_back({old, unit});
    }
    for (const Unit& unit : then.settlements)
        if (!now.count(unit.code)) changes.gone.push_back(unit);
    const auto wasM = ByCode(then.municipalities);
    const auto nowM = ByCode(municipalities);
    for (const Unit& unit : municipalities) {
        const auto at = wasM.find(unit.code);
        if (at == wasM.end())
            changes.municipalitiesAdded.push_back(unit);
        else if (at->second->name != unit.name)
            changes.municipalitiesRenamed.push_back({*at->second, unit});
    }
    for (const Unit& unit : then.municipalities)
        if (!nowM.count(unit.code)) changes.municipalitiesGone.push_back(unit);
    return changes;
}

}  // namespace pindora::tools
