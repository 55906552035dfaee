// SPDX-License-Identifier: MIT
#include "PwMain/PlaceDetails.h"

#include <QLocale>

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

}  // namespace pindora::PlaceDetails
