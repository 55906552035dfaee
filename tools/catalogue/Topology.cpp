// SPDX-License-Identifier: MIT
#include "Topology.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace pindora::tools {
namespace {

using nlohmann::json;

// The rings of a Polygon's or a MultiPolygon's "arcs", one list.
void AddRings(const json& geometry, ArcRings& rings) {
    const std::string type = geometry.at("type").get<std::string>();
    if (type == "Polygon") {
        for (const json& ring : geometry.at("arcs")) rings.push_back(ring.get<std::vector<int>>());
    } else if (type == "MultiPolygon") {
        for (const json& polygon : geometry.at("arcs"))
            for (const json& ring : polygon) rings.push_back(ring.get<std::vector<int>>());
    } else {
        throw std::runtime_error("a geometry of the type " + type + ", not an area");
    }
}

int ArcNumber(int ref) { return ref < 0 ? ~ref : ref; }

}  // namespace

Topology Topology::Parse(std::string_view text, const std::string& key) {
    const json topology = json::parse(text);
    Topology result;
    const json& transform = topology.at("transform");
    for (int i = 0; i < 2; ++i) {
        result.scale_[i] = transform.at("scale").at(i).get<double>();
        result.translate_[i] = transform.at("translate").at(i).get<double>();
    }
    for (const json& arc : topology.at("arcs")) {
        std::vector<Position>& points = result.arcs_.emplace_back();
        Position at{0, 0};
        for (const json& step : arc) {
            at.first += step.at(0).get<std::int64_t>();
            at.second += step.at(1).get<std::int64_t>();
            points.push_back(at);
        }
        if (points.size() < 2) throw std::runtime_error("an arc of fewer than two points");
    }
    const json& objects = topology.at("objects");
    if (objects.size() != 1) throw std::runtime_error("not one object but " + objects.dump());
    for (const json& geometry : objects.begin()->at("geometries")) {
        const std::string code = geometry.at("properties").at(key).get<std::string>();
        ArcRings& rings = result.areas_[code];
        if (!rings.empty()) throw std::runtime_error("two areas of " + key + " " + code);
        AddRings(geometry, rings);
        for (const auto& ring : rings)
            for (const int ref : ring)
                if (ArcNumber(ref) >= static_cast<int>(result.arcs_.size()))
                    throw std::runtime_error("the area of " + code + " names a missing arc");
    }
    return result;
}

const ArcRings& Topology::Area(const std::string& code) const {
    const auto at = areas_.find(code);
    if (at == areas_.end()) throw std::runtime_error("no area of " + code);
    return at->second;
}

Topology::Position Topology::Start(int ref) const {
    const auto& arc = arcs_[ArcNumber(ref)];
    return ref < 0 ? arc.back() : arc.front();
}

Topology::Position Topology::End(int ref) const {
    const auto& arc = arcs_[ArcNumber(ref)];
    return ref < 0 ? arc.front() : arc.back();
}

// The ring's points, each arc's first point left out after the first arc
// (it is the last of the arc before), and the closing point too.
std::vector<Topology::Position> Topology::Walk(const std::vector<int>& ring) const {
    std::vector<Position> points;
    for (const int ref : ring) {
        const auto& arc = arcs_[ArcNumber(ref)];
        if (!points.empty()) points.pop_back();
        if (ref < 0)
            points.insert(points.end(), arc.rbegin(), arc.rend());
        else
            points.insert(points.end(), arc.begin(), arc.end());
    }
    if (!points.empty()) points.pop_back();
    return points;
}

ArcRings Topology::Merge(const std::vector<const ArcRings*>& parts) const {
    // An arc between two of the parts is named twice, once each way; an arc
    // of the outer border once.
    std::map<int, int> uses;
    for (const ArcRings* part : parts)
        for (const auto& ring : *part)
            for (const int ref : ring) ++uses[ArcNumber(ref)];
    std::vector<int> border;
    for (const ArcRings* part : parts)
        for (const auto& ring : *part)
            for (const int ref : ring)
                if (uses[ArcNumber(ref)] == 1) border.push_back(ref);

    std::map<Position, std::vector<std::size_t>> from;
    for (std::size_t i = 0; i < border.size(); ++i) from[Start(border[i])].push_back(i);
    std::vector<bool> taken(border.size(), false);
    ArcRings rings;
    for (std::size_t first = 0; first < border.size(); ++first) {
        if (taken[first]) continue;
        std::vector<int>& ring = rings.emplace_back();
        for (std::size_t at = first;;) {
            taken[at] = true;
            ring.push_back(border[at]);
            const Position end = End(border[at]);
            if (end == Start(border[first])) break;
            const auto& next = from[end];
            const auto open = std::find_if(next.begin(), next.end(),
                                           [&taken](std::size_t i) { return !taken[i]; });
            if (open == next.end()) throw std::runtime_error("the merged borders do not close");
            at = *open;
        }
    }
    return rings;
}

Rings Topology::Points(const ArcRings& area) const {
    Rings rings;
    for (const auto& ring : area) {
        auto& points = rings.emplace_back();
        for (const Position& p : Walk(ring))
            points.push_back({static_cast<double>(p.first) * scale_[0] + translate_[0],
                              static_cast<double>(p.second) * scale_[1] + translate_[1]});
    }
    return rings;
}

map::Area Topology::Gridded(const ArcRings& area) const {
    map::Area gridded;
    for (const auto& ring : Points(area)) {
        std::vector<map::GeoPoint> points;
        for (const LonLat& p : ring) {
            const map::GeoPoint g = OnGrid(p);
            if (points.empty() || !(points.back() == g)) points.push_back(g);
        }
        while (points.size() > 1 && points.back() == points.front()) points.pop_back();
        if (points.size() >= 3) gridded.rings.push_back(std::move(points));
    }
    return gridded;
}

map::GeoPoint OnGrid(LonLat p) {
    return {static_cast<std::int32_t>(std::llround(p.lon * 1e4) * 100),
            static_cast<std::int32_t>(std::llround(p.lat * 2e4) * 50)};
}

LonLat Degrees(map::GeoPoint p) { return {p.lon / 1e6, p.lat / 1e6}; }

}  // namespace pindora::tools
