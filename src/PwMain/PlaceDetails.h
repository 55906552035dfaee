// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>

#include "map/PlaceMap.h"

// What the map pane says in words: how many of the listed places the map shows, and the
// selected place's details. The place's own texts are decoded here, at the widgets' edge.
namespace pindora::PlaceDetails {

// "12 kohta, neist 9 kaardil", "1 koht, kaardil", "1 koht, kaardil pole", "0 kohta".
QString Count(int listed, int onMap);

// The place's details, one a line: its name; its type word and EHAK code; its municipality and
// county with their codes; its area; where its municipality was another until the 2017 reform,
// "kuni 2017: " and that one. A municipality that ended in the reform has "kuni 2017" and
// "nüüd: " with those that took it over.
QStringList Lines(const map::Place& place);

// An area in square kilometres, with two decimals after an Estonian decimal comma: "29,54 km²".
QString Area(double km2);

}  // namespace pindora::PlaceDetails
