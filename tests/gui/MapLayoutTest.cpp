// SPDX-License-Identifier: MIT
// The map pane's rules that need no window: fitting the view to places, placing names without
// overlaps, the scale bar's length, what shows at which zoom, and the map's words (the names
// beside the dots, the land in view).

#include <QTest>

#include "MainWindowFixture.h"
#include "mappane/LabelPlacer.h"
#include "mappane/MapFit.h"
#include "mappane/MapView.h"
#include "mappane/PlaceDetails.h"
#include "mappane/ScaleBar.h"

using namespace pindora;

namespace {

// A country of 2 by 1 units, which fits a view of 200 by 100 pixels at 100 pixels a unit.
const QRectF kWhole(0, 0, 2, 1);
constexpr double kWholeScale = 100;

map::Place Named(const std::string& name, const std::string& municipality,
                 const std::string& county) {
    map::Place place;
    place.unit = {name, "1"};
    place.municipality = {municipality, municipality.empty() ? "" : "2"};
    place.county = {county, "3"};
    return place;
}

}  // namespace

Q_DECLARE_METATYPE(pindora::PlaceDetails::Share)

class MapLayoutTest : public QObject {
    Q_OBJECT

private slots:
    void fit_data();
    void fit();
    void around();
    void labels_data();
    void labels();
    void labelsNeverOverlap();
    void scaleBar_data();
    void scaleBar();
    void layers_data();
    void layers();
    void names();
    void history();
    void viewArea_data();
    void viewArea();
};

void MapLayoutTest::fit_data() {
    QTest::addColumn<QRectF>("wanted");
    QTest::addColumn<QPointF>("centre");
    QTest::addColumn<double>("zoom");
    // The view is 200 by 100 with 10 pixels free at each edge: 180 by 80 pixels for `wanted`.
    QTest::newRow("a small area: as far in as it fits, the tighter side deciding")
        << QRectF(0.5, 0.5, 0.1, 0.1) << QPointF(0.55, 0.55) << 8.0;
    QTest::newRow("wide and low: its width decides")
        << QRectF(1, 0.2, 0.45, 0.1) << QPointF(1.225, 0.25) << 4.0;
    QTest::newRow("as large as the country: the whole country, centred on it")
        << QRectF(0.1, 0.1, 1.9, 0.9) << QPointF(1, 0.5) << 1.0;
    QTest::newRow("larger than the country: the whole country")
        << QRectF(-5, -5, 10, 10) << QPointF(1, 0.5) << 1.0;
    QTest::newRow("a point: no further in than the most zoom")
        << QRectF(0.3, 0.3, 0.0001, 0.0001) << QPointF(0.30005, 0.30005) << 50.0;
    QTest::newRow("nothing: the whole country") << QRectF() << QPointF(1, 0.5) << 1.0;
}

// The wanted land fills the view inside its margin, and the view stays between the whole
// country and the most zoom.
void MapLayoutTest::fit() {
    QFETCH(QRectF, wanted);
    QFETCH(QPointF, centre);
    QFETCH(double, zoom);
    const MapFit::View view = MapFit::Fit(wanted, QSizeF(200, 100), 10, kWhole, kWholeScale, 50);
    QCOMPARE(view.zoom, zoom);
    QCOMPARE(view.centre, centre);
}

// Several places: the rectangle around them, no smaller than the least span; a lone one: as much
// land again about it as its area reaches from its point, on the farther side too.
void MapLayoutTest::around() {
    QCOMPARE(MapFit::AroundAll({{1, 1}, {3, 2}, {2, 5}}, 0.5), QRectF(1, 1, 2, 4));
    QCOMPARE(MapFit::AroundAll({{1, 1}, {1.2, 1}}, 1), QRectF(0.6, 0.5, 1, 1));
    QCOMPARE(MapFit::AroundAll({}, 1), QRectF());
    // The point lies off the area's middle: its farther side counts either way.
    QCOMPARE(MapFit::AroundOne({1, 1}, QRectF(0.9, 0.8, 0.4, 0.3), 2, 0.1),
             QRectF(0.4, 0.6, 1.2, 0.8));
    QCOMPARE(MapFit::AroundOne({1, 1}, QRectF(0.99, 0.99, 0.02, 0.02), 2, 1),
             QRectF(0.5, 0.5, 1, 1));
}

void MapLayoutTest::labels_data() {
    QTest::addColumn<QRectF>("room");
    QTest::addColumn<QList<QRectF>>("kept");  // what no name may cover
    QTest::addColumn<QPointF>("dot");
    QTest::addColumn<bool>("must");
    QTest::addColumn<QRectF>("placed");  // null: left out
    // A dot of radius 3 at `dot`, a name of 20 by 10, 2 pixels off the dot (5 from its middle;
    // 3.5 either way on a slant), mostly in a room of 100 by 100.
    const QRectF room(0, 0, 100, 100);
    QTest::newRow("free: to the right")
        << room << QList<QRectF>{} << QPointF(50, 50) << false << QRectF(55, 45, 20, 10);
    QTest::newRow("the right taken: above right")
        << room << QList<QRectF>{{60, 48, 2, 2}} << QPointF(50, 50) << false
        << QRectF(53.5, 36.5, 20, 10);
    QTest::newRow("at the room's right edge: to the left")
        << room << QList<QRectF>{} << QPointF(90, 50) << false << QRectF(65, 45, 20, 10);
    QTest::newRow("all around taken: left out")
        << room << QList<QRectF>{{20, 20, 60, 60}} << QPointF(50, 50) << false << QRectF();
    QTest::newRow("all around taken, but it must show: to the right, over what was there")
        << room << QList<QRectF>{{20, 20, 60, 60}} << QPointF(50, 50) << true
        << QRectF(55, 45, 20, 10);
    QTest::newRow("must show in a corner: the first place inside the room, below left")
        << room << QList<QRectF>{{0, 0, 100, 100}} << QPointF(98, 2) << true
        << QRectF(74.5, 5.5, 20, 10);
    QTest::newRow("must show, no place inside the room: the first moved into it")
        << QRectF(0, 0, 30, 12) << QList<QRectF>{} << QPointF(15, 6) << true
        << QRectF(10, 1, 20, 10);
}

// A name takes the first free place of its order, inside the room.
void MapLayoutTest::labels() {
    QFETCH(QRectF, room);
    QFETCH(QList<QRectF>, kept);
    QFETCH(QPointF, dot);
    QFETCH(bool, must);
    QFETCH(QRectF, placed);
    LabelPlacer placer(room);
    for (const QRectF& free : kept) placer.Keep(free);
    const auto place = placer.Beside(dot, 3, QSizeF(20, 10), 2, must);
    QCOMPARE(place.value_or(QRectF()), placed);
}

// Many names about dots close together: the placed ones overlap neither one another nor any dot,
// the first (which must show) always shows, and the same input gives the same places.
void MapLayoutTest::labelsNeverOverlap() {
    const auto place = [] {
        LabelPlacer placer(QRectF(0, 0, 300, 200));
        std::vector<QPointF> dots;
        for (int i = 0; i < 40; ++i) dots.emplace_back(100 + (i * 37) % 100, 60 + (i * 23) % 80);
        for (const QPointF& dot : dots) placer.KeepDot(dot, 3);
        std::vector<std::optional<QRectF>> placed;
        for (std::size_t i = 0; i < dots.size(); ++i)
            placed.push_back(placer.Beside(dots[i], 3, QSizeF(60, 12), 2, i == 0));
        return std::pair{dots, placed};
    };
    const auto [dots, placed] = place();
    QVERIFY(placed.front().has_value());
    int shown = 0;
    for (std::size_t i = 0; i < placed.size(); ++i) {
        if (!placed[i]) continue;
        ++shown;
        for (std::size_t j = i + 1; j < placed.size(); ++j)
            QVERIFY2(!placed[j] || !placed[i]->intersects(*placed[j]),
                     qPrintable(QStringLiteral("names %1 and %2").arg(i).arg(j)));
        for (const QPointF& dot : dots)
            QVERIFY(!placed[i]->intersects(QRectF(dot.x() - 3, dot.y() - 3, 6, 6)));
    }
    QVERIFY2(shown > 5 && shown < 40, qPrintable(QString::number(shown)));
    QCOMPARE(place().second, placed);
}

void MapLayoutTest::scaleBar_data() {
    QTest::addColumn<double>("metresPerPixel");
    QTest::addColumn<double>("most");
    QTest::addColumn<double>("metres");
    QTest::addColumn<QString>("text");
    QTest::newRow("the whole country") << 600.0 << 150.0 << 50000.0 << "50 km";
    QTest::newRow("a county") << 100.0 << 150.0 << 10000.0 << "10 km";
    QTest::newRow("twice a power of ten") << 20.0 << 120.0 << 2000.0 << "2 km";
    QTest::newRow("exactly a round length") << 10.0 << 100.0 << 1000.0 << "1 km";
    QTest::newRow("below a kilometre, in metres") << 6.0 << 150.0 << 500.0 << "500 m";
    QTest::newRow("close in") << 0.5 << 150.0 << 50.0 << "50 m";
    QTest::newRow("not a metre") << 0.001 << 100.0 << 0.0 << "";
}

// The longest of 1, 2 and 5 times a power of ten metres that fits, in km from a kilometre.
void MapLayoutTest::scaleBar() {
    QFETCH(double, metresPerPixel);
    QFETCH(double, most);
    QFETCH(double, metres);
    QFETCH(QString, text);
    const ScaleBar::Bar bar = ScaleBar::Choose(metresPerPixel, most);
    QCOMPARE(bar.metres, metres);
    QCOMPARE(bar.text, text);
    if (metres > 0) {
        QCOMPARE(bar.pixels, metres / metresPerPixel);
        QVERIFY(bar.pixels <= most);
        QVERIFY(bar.pixels > most / 2.5);
    }
}

void MapLayoutTest::layers_data() {
    QTest::addColumn<double>("pixelsPerKm");
    QTest::addColumn<bool>("counties");
    QTest::addColumn<bool>("municipalities");
    QTest::addColumn<bool>("settlements");
    QTest::newRow("the whole country in a small pane") << 0.8 << true << false << false;
    QTest::newRow("a county") << 4.0 << false << true << false;
    QTest::newRow("a municipality's villages") << 15.0 << false << true << true;
}

// The county names at the whole country; the municipalities' borders and names further in, the
// settlements' borders further still.
void MapLayoutTest::layers() {
    QFETCH(double, pixelsPerKm);
    QFETCH(bool, counties);
    QFETCH(bool, municipalities);
    QFETCH(bool, settlements);
    const MapView::Layers layers = MapView::LayersAt(pixelsPerKm);
    QCOMPARE(layers.countyNames, counties);
    QCOMPARE(layers.municipalities, municipalities);
    QCOMPARE(layers.settlements, settlements);
}

// The names beside the dots: a place's own, with its municipality where another listed place
// has the same name, or for a municipality's own line its county.
void MapLayoutTest::names() {
    const map::Place saue = Named("Vanam\xf5isa k\xfcla", "Saue vald", "Harju maakond");
    const map::Place kose = Named("Vanam\xf5isa k\xfcla", "Kose vald", "Harju maakond");
    const map::Place alone = Named("Aabra k\xfcla", "R\xf5uge vald", "V\xf5ru maakond");
    const map::Place town = Named("Kallaste linn", "Peipsi\xe4\xe4re vald", "Tartu maakond");
    const map::Place ended = Named("Kallaste linn", "", "Tartu maakond");
    const map::Place capital = Named("Tallinn", "", "Harju maakond");
    QCOMPARE(PlaceDetails::Labels({&saue, nullptr, &alone, &kose, &town, &ended, &capital}),
             (QStringList{"Vanamõisa küla (Saue v)", "", "Aabra küla", "Vanamõisa küla (Kose v)",
                          "Kallaste linn (Peipsiääre v)", "Kallaste linn (Tartu mk)", "Tallinn"}));
    QCOMPARE(PlaceDetails::Short({"Tartu linn", "0793"}), QStringLiteral("Tartu l"));
    QCOMPARE(PlaceDetails::Short({"Tallinn", "0784"}), QStringLiteral("Tallinn"));
    QCOMPARE(PlaceDetails::InView(3, 12), QStringLiteral("3 kohta 12-st"));
    QCOMPARE(PlaceDetails::InView(1, 1), QStringLiteral("1 koht 1-st"));
    QCOMPARE(PlaceDetails::InView(0, 0), QString());
}

// The details of a unit that an earlier snapshot knew otherwise, and of its line of then: each
// earlier name or municipality with its snapshot's date, and where the line of then leads.
void MapLayoutTest::history() {
    map::Place now = Named("Uus k\xfcla", "R\xf5uge vald", "V\xf5ru maakond");
    now.unit.code = "1005";
    now.earlier = {{"2018-09-01", {"Aabra k\xfcla", "1005"}, {}},
                   {"2026-12-01", {}, {"Haanja vald", "0141"}}};
    const QStringList lines = PlaceDetails::Lines(now);
    QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"01.09.2018 seisuga: Aabra küla",
                                                       "01.12.2026 seisuga: Haanja vald (0141)"}));
    map::Place then = Named("Aabra k\xfcla", "R\xf5uge vald", "V\xf5ru maakond");
    then.ended = true;
    then.asOf = "2018-09-01";
    then.successors = {now.unit};
    const QStringList thenLines = PlaceDetails::Lines(then);
    QCOMPARE(thenLines.mid(thenLines.size() - 2),
             (QStringList{"01.09.2018 seisuga", "nüüd: Uus küla (1005)"}));
}

void MapLayoutTest::viewArea_data() {
    QTest::addColumn<bool>("whole");
    QTest::addColumn<QList<PlaceDetails::Share>>("shares");
    QTest::addColumn<QString>("words");
    using Shares = QList<PlaceDetails::Share>;
    QTest::newRow("the whole country")
        << true << Shares{{"Kastre vald", "Tartu maakond", 3}} << "kogu Eesti";
    QTest::newRow("one municipality")
        << false << Shares{{"Kastre vald", "Tartu maakond", 3}, {"Saue vald", "Harju maakond", 0}}
        << "Kastre vald, Tartu maakond";
    QTest::newRow("two of a county, the most seen first")
        << false << Shares{{"Kastre vald", "Tartu maakond", 3}, {"Tartu vald", "Tartu maakond", 9}}
        << "Tartu vald ja Kastre vald, Tartu maakond";
    QTest::newRow("of two counties")
        << false << Shares{{"Saue vald", "Harju maakond", 5}, {"Kohila vald", "Rapla maakond", 2}}
        << "Saue vald (Harju maakond) ja Kohila vald (Rapla maakond)";
    QTest::newRow("more municipalities: their counties")
        << false
        << Shares{{"A vald", "Tartu maakond", 5},
                  {"B vald", "Tartu maakond", 5},
                  {"C vald", "P\u00f5lva maakond", 2},
                  {"D vald", "Valga maakond", 1}}
        << "Tartu maakond, Põlva maakond ja Valga maakond";
    QTest::newRow("more than three counties")
        << false
        << Shares{{"A vald", "Tartu maakond", 5},
                  {"B vald", "J\u00f5geva maakond", 4},
                  {"C vald", "P\u00f5lva maakond", 3},
                  {"D vald", "Valga maakond", 2},
                  {"E vald", "V\u00f5ru maakond", 1}}
        << "Tartu maakond, Jõgeva maakond, Põlva maakond ja 2 muud maakonda";
    Shares ten;
    for (int county = 0; county < 10; ++county)
        ten.append(
            {QStringLiteral("vald %1").arg(county), QStringLiteral("maakond %1").arg(county), 1});
    QTest::newRow("ten counties") << false << ten << "suurem osa Eestist";
}

void MapLayoutTest::viewArea() {
    QFETCH(bool, whole);
    QFETCH(QList<PlaceDetails::Share>, shares);
    QFETCH(QString, words);
    QCOMPARE(PlaceDetails::ViewArea(whole, {shares.begin(), shares.end()}), words);
}

PINDORA_GUI_TEST_MAIN(MapLayoutTest)
#include "MapLayoutTest.moc"
