// SPDX-License-Identifier: MIT
#include "mappane/MapBorders.h"

#include <QPolygonF>
#include <algorithm>

#include "mappane/MapProjection.h"

namespace pindora {
namespace {

// Scaled points nearer than this to the one kept before them are left out.
constexpr double kDetail = 1.0;

QRectF BoundsOf(const map::Area& area) {
    QRectF bounds;
    for (const auto& ring : area.rings) {
        if (ring.empty()) continue;
        QPointF low = MapProjection::Project(ring.front());
        QPointF high = low;
        for (const map::GeoPoint point : ring) {
            const QPointF at = MapProjection::Project(point);
            low = {std::min(low.x(), at.x()), std::min(low.y(), at.y())};
            high = {std::max(high.x(), at.x()), std::max(high.y(), at.y())};
        }
        bounds = bounds.united(QRectF(low, high));
    }
    return bounds;
}

}  // namespace

MapBorders::MapBorders(std::vector<const map::Area*> areas) {
    areas_.reserve(areas.size());
    for (const map::Area* area : areas) areas_.push_back({area, BoundsOf(*area)});
}

QRectF MapBorders::Bounds() const {
    QRectF bounds;
    for (const Outline& outline : areas_) bounds = bounds.united(outline.bounds);
    return bounds;
}

const QPainterPath& MapBorders::Path(double scale, const QRectF& visible) const {
    if (scale == scale_ && covered_.contains(visible)) return path_;
    covered_ =
        visible.adjusted(-visible.width(), -visible.height(), visible.width(), visible.height());
    scale_ = scale;
    path_ = QPainterPath();
    QPolygonF kept;
    for (const Outline& outline : areas_) {
        if (!outline.bounds.intersects(covered_)) continue;
        for (const auto& ring : outline.area->rings) {
            kept.clear();
            for (const map::GeoPoint point : ring) {
                const QPointF at = MapProjection::Project(point) * scale;
                if (kept.isEmpty() || (at - kept.back()).manhattanLength() >= kDetail)
                    kept.append(at);
            }
            if (kept.size() < 3) continue;
            kept.append(kept.front());
            path_.addPolygon(kept);
        }
    }
    return path_;
}

void MapBorders::Forget() const {
    if (scale_ == 0) return;
    path_ = QPainterPath();
    scale_ = 0;
    covered_ = QRectF();
}

}  // namespace pindora
