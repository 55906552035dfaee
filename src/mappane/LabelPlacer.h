// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <optional>
#include <vector>

namespace pindora {

// Where the map's names go, in the widget's pixels, so that no two overlap and none covers a dot.
//
// The dots and anything else a name must leave free are added first; then the names, most
// important first, each take the first of their places that is free and inside the room:
// beside a dot to the right, above right, below right, to the left, above left, below left,
// straight above and straight below it (the order cartographers prefer), or centred on an area's
// point. A name for which no place is free is left out, except one that must show, which takes
// its first place inside the room. The same input gives the same places.
class LabelPlacer {
public:
    explicit LabelPlacer(const QRectF& room) : room_(room) {}

    // Something no name may cover: a dot, the scale bar.
    void Keep(const QRectF& free) { taken_.push_back(free); }
    void KeepDot(QPointF at, double radius);

    // A name of `size` beside a dot of `radius` at `at`, `gap` pixels off it; where it goes.
    std::optional<QRectF> Beside(QPointF at, double radius, QSizeF size, double gap, bool must);
    // A name centred on `at`.
    std::optional<QRectF> Centred(QPointF at, QSizeF size);

private:
    bool Free(const QRectF& rect) const;
    QRectF IntoRoom(QRectF rect) const;

    QRectF room_;
    std::vector<QRectF> taken_;
};

}  // namespace pindora
