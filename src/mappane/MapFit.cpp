// SPDX-License-Identifier: MIT
#include "mappane/MapFit.h"

#include <algorithm>

namespace pindora::MapFit {
namespace {

QRectF AtLeast(const QRectF& rect, double span) {
    const QPointF middle = rect.center();
    const double wide = std::max(rect.width(), span);
    const double high = std::max(rect.height(), span);
    return {middle.x() - wide / 2, middle.y() - high / 2, wide, high};
}

}  // namespace

QRectF AroundAll(const std::vector<QPointF>& points, double leastSpan) {
    if (points.empty()) return {};
    double left = points.front().x(), right = left;
    double top = points.front().y(), bottom = top;
    for (const QPointF& point : points) {
        left = std::min(left, point.x());
        right = std::max(right, point.x());
        top = std::min(top, point.y());
        bottom = std::max(bottom, point.y());
    }
    return AtLeast(QRectF(QPointF(left, top), QPointF(right, bottom)), leastSpan);
}

QRectF AroundOne(QPointF point, const QRectF& area, double growth, double leastSpan) {
    // About the point, which need not be the area's middle: as far to each side as the area
    // reaches on its farther one.
    const QRectF reach = area.isValid() ? area : QRectF(point, QSizeF());
    const double halfWide = std::max(point.x() - reach.left(), reach.right() - point.x()) * growth;
    const double halfHigh = std::max(point.y() - reach.top(), reach.bottom() - point.y()) * growth;
    return AtLeast(QRectF(point.x() - halfWide, point.y() - halfHigh, 2 * halfWide, 2 * halfHigh),
                   leastSpan);
}

View Fit(const QRectF& wanted, QSizeF size, double margin, const QRectF& whole, double wholeScale,
         double mostZoom) {
    const View wholeView{whole.center(), 1};
    if (wanted.isNull() || wholeScale <= 0) return wholeView;
    const double wide = std::max(1.0, size.width() - 2 * margin);
    const double high = std::max(1.0, size.height() - 2 * margin);
    const double scale =
        std::min(wide / std::max(wanted.width(), 1e-9), high / std::max(wanted.height(), 1e-9));
    const double zoom = std::min(scale / wholeScale, mostZoom);
    if (zoom <= 1) return wholeView;
    return {wanted.center(), zoom};
}

}  // namespace pindora::MapFit
