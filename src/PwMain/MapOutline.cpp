// SPDX-License-Identifier: MIT
#include "PwMain/MapOutline.h"

#include <utility>

namespace pindora {
namespace {

// Scaled points nearer than this to the one kept before them are left out.
constexpr double kDetail = 1.0;

}  // namespace

MapOutline::MapOutline(std::vector<QPolygonF> rings) : rings_(std::move(rings)) {}

QRectF MapOutline::Bounds() const {
    QRectF bounds;
    for (const QPolygonF& ring : rings_) bounds = bounds.united(ring.boundingRect());
    return bounds;
}

const QPainterPath& MapOutline::Path(double scale) const {
    if (scale == scale_) return path_;
    path_ = QPainterPath();
    path_.setFillRule(Qt::OddEvenFill);
    QPolygonF kept;
    for (const QPolygonF& ring : rings_) {
        kept.clear();
        for (const QPointF& point : ring) {
            const QPointF at = point * scale;
            if (kept.isEmpty() || (at - kept.back()).manhattanLength() >= kDetail) kept.append(at);
        }
        if (kept.size() < 3) continue;
        path_.addPolygon(kept);
        path_.closeSubpath();
    }
    scale_ = scale;
    return path_;
}

}  // namespace pindora
