// SPDX-License-Identifier: MIT
#include "InsidePoint.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <stdexcept>
#include <vector>

namespace pindora::tools {
namespace {

// Metres a degree of latitude and of longitude, near 58.6 degrees north: the
// middle of Estonia, where the plane stays within a few per cent of the
// ground across the country.
constexpr double kMetresPerLat = 111'330;
const double kMetresPerLon = 111'320 * std::cos(58.6 * 3.14159265358979323846 / 180);

struct Xy {
    double x = 0;
    double y = 0;
};

using Plane = std::vector<std::vector<Xy>>;

Plane ToPlane(const Rings& rings) {
    Plane plane;
    for (const auto& ring : rings) {
        auto& points = plane.emplace_back();
        for (const LonLat& p : ring)
            points.push_back({p.lon * kMetresPerLon, p.lat * kMetresPerLat});
    }
    return plane;
}

// Even-odd: a ray to the east crosses the border an odd number of times.
template <typename Ring, typename Point, typename X, typename Y>
bool Holds(const std::vector<Ring>& rings, Point p, X x, Y y) {
    bool inside = false;
    for (const auto& ring : rings) {
        const std::size_t n = ring.size();
        for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
            const auto& a = ring[i];
            const auto& b = ring[j];
            if ((y(a) > y(p)) != (y(b) > y(p)) &&
                x(p) < (x(b) - x(a)) * (y(p) - y(a)) / (y(b) - y(a)) + x(a))
                inside = !inside;
        }
    }
    return inside;
}

double SegmentDistance(Xy p, Xy a, Xy b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double x = a.x, y = a.y;
    if (dx != 0 || dy != 0) {
        const double t =
            std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        x += dx * t;
        y += dy * t;
    }
    return std::hypot(p.x - x, p.y - y);
}

// Distance to the border, negative outside.
double SignedDistance(const Plane& plane, Xy p) {
    double least = std::numeric_limits<double>::infinity();
    for (const auto& ring : plane)
        for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
            least = std::min(least, SegmentDistance(p, ring[i], ring[j]));
    const bool inside = Holds(
        plane, p, [](Xy q) { return q.x; }, [](Xy q) { return q.y; });
    return inside ? least : -least;
}

struct Cell {
    Xy centre;
    double half = 0;      // half the side
    double distance = 0;  // of the centre to the border, negative outside
    double Best() const { return distance + half * std::sqrt(2.0); }  // within the cell at most
    bool operator<(const Cell& other) const { return Best() < other.Best(); }
};

}  // namespace

bool Inside(const Rings& rings, LonLat p) {
    return Holds(
        rings, p, [](LonLat q) { return q.lon; }, [](LonLat q) { return q.lat; });
}

bool Inside(const map::Area& area, map::GeoPoint p) {
    return Holds(
        area.rings, p, [](map::GeoPoint q) { return static_cast<double>(q.lon); },
        [](map::GeoPoint q) { return static_cast<double>(q.lat); });
}

LonLat InsidePoint(const Rings& rings) {
    const Plane plane = ToPlane(rings);
    Xy low{std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
    Xy high{-low.x, -low.y};
    for (const auto& ring : plane)
        for (const Xy p : ring) {
            low = {std::min(low.x, p.x), std::min(low.y, p.y)};
            high = {std::max(high.x, p.x), std::max(high.y, p.y)};
        }
    if (!(low.x < high.x && low.y < high.y)) throw std::runtime_error("an area without extent");

    constexpr double kPrecision = 1;  // metres
    const double side = std::min(high.x - low.x, high.y - low.y);
    std::priority_queue<Cell> cells;
    const auto cell = [&plane](Xy centre, double half) {
        return Cell{centre, half, SignedDistance(plane, centre)};
    };
    for (double x = low.x; x < high.x; x += side)
        for (double y = low.y; y < high.y; y += side)
            cells.push(cell({x + side / 2, y + side / 2}, side / 2));
    // The first best guess: the middle of the bounds, unless some cell's
    // centre does better.
    Cell best = cell({(low.x + high.x) / 2, (low.y + high.y) / 2}, 0);
    while (!cells.empty()) {
        const Cell c = cells.top();
        cells.pop();
        if (c.distance > best.distance) best = c;
        if (c.Best() - best.distance <= kPrecision) continue;
        const double h = c.half / 2;
        for (const double dx : {-h, h})
            for (const double dy : {-h, h}) cells.push(cell({c.centre.x + dx, c.centre.y + dy}, h));
    }
    if (best.distance <= 0) throw std::runtime_error("no point inside the area");
    return {best.centre.x / kMetresPerLon, best.centre.y / kMetresPerLat};
}

}  // namespace pindora::tools
