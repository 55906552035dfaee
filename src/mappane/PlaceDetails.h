// SPDX-License-Identifier: MIT
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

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

// A municipality or county as the map's names shorten it: "Saue v", "Tartu l", "Tartu mk";
// another name ("Tallinn") as it is.
QString Short(const map::UnitName& unit);

// The names the map writes beside the dots of the listed places, one for each in turn (empty for
// nullptr): each place's own name, and where another listed place has the same name, its
// municipality too, shortened, or for a municipality's own line its county: "Vanamõisa küla
// (Saue v)".
QStringList Labels(const std::vector<const map::Place*>& places);

// How many of the municipality's settlements the view shows.
struct Share {
    QString municipality;
    QString county;
    int settlements = 0;
};

// The land the view shows, in words: "kogu Eesti" for the whole country; where the view holds
// settlements of at most three municipalities, those, the most seen first, with their county
// ("Kastre vald ja Tartu vald, Tartu maakond"; "Saue vald (Harju maakond) ja Kohila vald (Rapla
// maakond)"); otherwise the counties, at most three named ("Tartu maakond, Põlva maakond ja 2
// muud maakonda"), and from ten counties on "suurem osa Eestist".
QString ViewArea(bool whole, const std::vector<Share>& shares);

// How many of the places on the map the view shows: "3 kohta 12-st", "1 koht 1-st"; empty when
// none is on the map.
QString InView(int inView, int onMap);

}  // namespace pindora::PlaceDetails
