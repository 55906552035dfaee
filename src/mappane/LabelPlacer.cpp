// SPDX-License-Identifier: MIT
#include "mappane/LabelPlacer.h"

#include <algorithm>
#include <array>

namespace pindora {

void LabelPlacer::KeepDot(QPointF at, double radius) {
    Keep(QRectF(at.x() - radius, at.y() - radius, 2 * radius, 2 * radius));
}

bool LabelPlacer::Free(const QRectF& rect) const {
    if (!room_.contains(rect)) return false;
    return std::ranges::none_of(taken_, [&rect](const QRectF& t) { return t.intersects(rect); });
}

// Moved the least way to lie inside the room, as far as it fits.
QRectF LabelPlacer::IntoRoom(QRectF rect) const {
    rect.moveLeft(std::max(room_.left(), std::min(rect.left(), room_.right() - rect.width())));
    rect.moveTop(std::max(room_.top(), std::min(rect.top(), room_.bottom() - rect.height())));
    return rect;
}

std::optional<QRectF> LabelPlacer::Beside(QPointF at, double radius, QSizeF size, double gap,
                                          bool must) {
    const double w = size.width();
    const double h = size.height();
    const double off = radius + gap;
    // The diagonal places stand off the dot by less than its radius either way, as far as a
    // circle reaches there.
    const double slant = off * 0.7;
    const double x = at.x();
    const double y = at.y();
    const std::array<QRectF, 8> places{{
        {x + off, y - h / 2, w, h},            // right
        {x + slant, y - slant - h, w, h},      // above right
        {x + slant, y + slant, w, h},          // below right
        {x - off - w, y - h / 2, w, h},        // left
        {x - slant - w, y - slant - h, w, h},  // above left
        {x - slant - w, y + slant, w, h},      // below left
        {x - w / 2, y - off - h, w, h},        // above
        {x - w / 2, y + off, w, h},            // below
    }};
    for (const QRectF& place : places) {
        if (!Free(place)) continue;
        taken_.push_back(place);
        return place;
    }
    if (!must) return std::nullopt;
    // The first place that lies inside the room as it is, else the first moved into it.
    const auto inside =
        std::ranges::find_if(places, [this](const QRectF& place) { return room_.contains(place); });
    const QRectF place = inside != places.end() ? *inside : IntoRoom(places.front());
    taken_.push_back(place);
    return place;
}

std::optional<QRectF> LabelPlacer::Centred(QPointF at, QSizeF size) {
    const QRectF place(at.x() - size.width() / 2, at.y() - size.height() / 2, size.width(),
                       size.height());
    if (!Free(place)) return std::nullopt;
    taken_.push_back(place);
    return place;
}

}  // namespace pindora
