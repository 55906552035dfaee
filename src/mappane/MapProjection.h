// SPDX-License-Identifier: MIT
#pragma once

#include <QPointF>
#include <cmath>
#include <numbers>

#include "map/PlaceMap.h"

// The map's projection: a plain equirectangular one, the longitude scaled by the cosine of the
// latitude of Estonia's middle so that the country keeps its shape. A projected unit is a degree
// of latitude, north up (y grows southwards, as on the screen).
namespace pindora::MapProjection {

// The latitude of Estonia's middle, whose cosine scales the longitude.
inline constexpr double kMiddleLatitude = 58.6;
// The length of a projected unit, a degree of latitude, on the earth's mean sphere.
inline constexpr double kMetresPerUnit = 6371008.8 * std::numbers::pi / 180;

inline QPointF Project(map::GeoPoint point) {
    static const double lonScale = std::cos(kMiddleLatitude * std::numbers::pi / 180);
    return {point.lon * 1e-6 * lonScale, -point.lat * 1e-6};
}

}  // namespace pindora::MapProjection
