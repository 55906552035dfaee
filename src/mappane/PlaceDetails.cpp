// SPDX-License-Identifier: MIT
#include "mappane/PlaceDetails.h"

#include <QLocale>
#include <algorithm>
#include <map>

#include "gui/WidgetText.h"

namespace pindora::PlaceDetails {
namespace {

// "Rõuge vald (0698)"; a unit without a code by its name alone.
QString Unit(const map::UnitName& unit) {
    const QString name = WidgetText::FromBytes(unit.name);
    if (unit.code.empty()) return name;
    return QStringLiteral("%1 (%2)").arg(name, WidgetText::FromBytes(unit.code));
}

QString Units(const std::vector<map::UnitName>& units) {
    QStringList names;
    for (const map::UnitName& unit : units) names.append(Unit(unit));
    return names.join(QStringLiteral(", "));
}

// "01.09.2018 seisuga" of the date "2018-09-01".
QString AsOf(const std::string& date) {
    const QString text = WidgetText::FromBytes(date);
    const QStringList parts = text.split(QLatin1Char('-'));
    const QString day = parts.size() == 3
                            ? parts[2] + QLatin1Char('.') + parts[1] + QLatin1Char('.') + parts[0]
                            : text;
    return day + QStringLiteral(" seisuga");
}

}  // namespace

QString Count(int listed, int onMap) {
    if (listed == 0) return QStringLiteral("0 kohta");
    if (listed == 1)
        return onMap == 1 ? QStringLiteral("1 koht, kaardil")
                          : QStringLiteral("1 koht, kaardil pole");
    return QStringLiteral("%1 kohta, neist %2 kaardil").arg(listed).arg(onMap);
}

QStringList Lines(const map::Place& place) {
    QStringList lines{WidgetText::FromBytes(place.unit.name)};
    QString kind = WidgetText::FromBytes(map::TypeWord(place.type));
    if (!place.unit.code.empty())
        kind += QStringLiteral(", EHAK ") + WidgetText::FromBytes(place.unit.code);
    lines.append(kind);
    if (!place.municipality.name.empty()) lines.append(Unit(place.municipality));
    if (!place.county.name.empty()) lines.append(Unit(place.county));
    lines.append(Area(place.areaKm2));
    if (place.ended) {
        lines.append(place.asOf.empty() ? QStringLiteral("kuni 2017") : AsOf(place.asOf));
        if (!place.successors.empty())
            lines.append(QStringLiteral("nüüd: ") + Units(place.successors));
    } else if (!place.former.empty()) {
        lines.append(QStringLiteral("kuni 2017: ") + Units(place.former));
    }
    for (const map::Earlier& earlier : place.earlier) {
        QStringList was;
        if (!earlier.name.name.empty()) was.append(WidgetText::FromBytes(earlier.name.name));
        if (!earlier.municipality.name.empty()) was.append(Unit(earlier.municipality));
        lines.append(AsOf(earlier.date) + QStringLiteral(": ") + was.join(QStringLiteral(", ")));
    }
    return lines;
}

// No municipality reaches 10,000 km², and Estonian writes four digits without a group
// separator.
QString Area(double km2) {
    QLocale estonian(QLocale::Estonian, QLocale::Estonia);
    estonian.setNumberOptions(QLocale::OmitGroupSeparator);
    return estonian.toString(km2, 'f', 2) + QStringLiteral(" km²");
}

QString Short(const map::UnitName& unit) {
    const QString name = WidgetText::FromBytes(unit.name);
    for (const auto& [word, shortened] :
         {std::pair{" vald", " v"}, {" linn", " l"}, {" maakond", " mk"}}) {
        const QString ending = QString::fromUtf8(word);
        if (name.endsWith(ending))
            return name.chopped(ending.size()) + QString::fromUtf8(shortened);
    }
    return name;
}

QStringList Labels(const std::vector<const map::Place*>& places) {
    std::map<std::string, int> named;
    for (const map::Place* place : places)
        if (place) ++named[place->unit.name];
    QStringList labels;
    for (const map::Place* place : places) {
        if (!place) {
            labels.append(QString());
            continue;
        }
        QString label = WidgetText::FromBytes(place->unit.name);
        if (named[place->unit.name] > 1) {
            const map::UnitName& where =
                place->municipality.name.empty() || place->municipality.name == place->unit.name
                    ? place->county
                    : place->municipality;
            if (!where.name.empty()) label += QStringLiteral(" (%1)").arg(Short(where));
        }
        labels.append(label);
    }
    return labels;
}

namespace {

// "A", "A ja B", "A, B ja C".
QString Listed(const QStringList& names) {
    if (names.size() < 2) return names.join(QString());
    return names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" ja ") +
           names.back();
}

}  // namespace

QString ViewArea(bool whole, const std::vector<Share>& shares) {
    // Two thirds of the 15 counties.
    constexpr std::size_t kMostCounties = 10;
    if (whole) return QStringLiteral("kogu Eesti");
    std::vector<Share> seen;
    for (const Share& share : shares)
        if (share.settlements > 0) seen.push_back(share);
    const auto mostFirst = [](const Share& a, const Share& b) {
        return a.settlements != b.settlements ? a.settlements > b.settlements
                                              : a.municipality < b.municipality;
    };
    std::ranges::sort(seen, mostFirst);
    if (seen.empty()) return QStringLiteral("asulateta ala");
    if (seen.size() <= 3) {
        const bool oneCounty = std::ranges::all_of(
            seen, [&seen](const Share& share) { return share.county == seen.front().county; });
        QStringList names;
        for (const Share& share : seen)
            names.append(oneCounty || share.county.isEmpty()
                             ? share.municipality
                             : QStringLiteral("%1 (%2)").arg(share.municipality, share.county));
        QString text = Listed(names);
        if (oneCounty && !seen.front().county.isEmpty())
            text += QStringLiteral(", ") + seen.front().county;
        return text;
    }
    std::map<QString, int> byCounty;
    for (const Share& share : seen) byCounty[share.county] += share.settlements;
    std::vector<Share> counties;
    for (const auto& [county, settlements] : byCounty)
        counties.push_back({county, {}, settlements});
    if (counties.size() >= kMostCounties) return QStringLiteral("suurem osa Eestist");
    std::ranges::sort(counties, mostFirst);
    QStringList names;
    for (std::size_t i = 0; i < counties.size() && i < 3; ++i)
        names.append(counties[i].municipality);
    if (counties.size() > 3) {
        const auto more = counties.size() - 3;
        names.append(QStringLiteral("%1 %2").arg(more).arg(
            more == 1 ? QStringLiteral("muu maakond") : QStringLiteral("muud maakonda")));
    }
    return Listed(names);
}

QString InView(int inView, int onMap) {
    if (onMap == 0) return QString();
    return QStringLiteral("%1 %2 %3-st")
        .arg(inView)
        .arg(inView == 1 ? QStringLiteral("koht") : QStringLiteral("kohta"))
        .arg(onMap);
}

}  // namespace pindora::PlaceDetails
