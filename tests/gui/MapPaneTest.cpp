// SPDX-License-Identifier: MIT
// The map pane beside the result list: Kaart (Alt+R) shows and hides it, the
// settings file remembers which, and the map file is read only when it first
// shows. The map has a dot for each listed line that it knows and says how
// many those are; the list's current line is the selected place, shown on the
// map and in words, marked in the list, and a click on its dot makes a line the
// current one. The view fits the listed places after each search and keeps the
// chosen one in sight; it zooms, pans and comes back to the whole country from
// the mouse and the keys; names stand beside the dots without overlapping; it
// copies itself as a picture; a screen reader hears what the view shows; the
// colours keep their contrast on a dark theme; a map that cannot be read leaves
// the list working.

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QClipboard>
#include <QTextBlock>
#include <QToolTip>
#include <cmath>
#include <filesystem>

#include "DarkTheme.h"
#include "MainWindowFixture.h"
#include "PwMain/ResultEdit.h"
#include "gui/WidgetText.h"
#include "mappane/MapView.h"

using namespace pindora;
using namespace pindora::test;

namespace {

const QString kDone = QStringLiteral("Valmis.");

// The catalogue, in Windows-1257: every line but the last is on the map.
const std::string kTartu = "Tartu linn, Tartu maakond";
const std::string kAabra = "Aabra k\xfcla, R\xf5uge vald, V\xf5ru maakond";
const std::string kKose = "M\xe4\x65k\xfcla k\xfcla, Kose vald, Harju maakond";
const std::string kKastre = "M\xe4\x65k\xfcla k\xfcla, Kastre vald, Tartu maakond";
const std::string kHaaslava =
    "Haaslava vald (kuni 2017), n\xfc\xfc"
    "d Kastre vald, Tartu maakond";
const std::string kOwn = "Oma k\xfcla, Minu vald";  // a user's own line

map::GeoPoint At(double lon, double lat) {
    return {std::int32_t(std::lround(lon * 1e6)), std::int32_t(std::lround(lat * 1e6))};
}

// A square of `half` degrees either way of the middle.
map::Area Square(map::GeoPoint middle, double half) {
    const auto d = std::int32_t(std::lround(half * 1e6));
    return {{{{middle.lon - d, middle.lat - d},
              {middle.lon + d, middle.lat - d},
              {middle.lon + d, middle.lat + d},
              {middle.lon - d, middle.lat + d}}}};
}

map::Area Box(double west, double south, double east, double north) {
    return {{{At(west, south), At(east, south), At(east, north), At(west, north)}}};
}

map::Place Place(const std::string& line, map::UnitName unit, map::UnitType type,
                 map::UnitName municipality, map::UnitName county, double km2,
                 map::GeoPoint point) {
    map::Place place;
    place.line = line;
    place.unit = std::move(unit);
    place.type = type;
    place.municipality = std::move(municipality);
    place.county = std::move(county);
    place.areaKm2 = km2;
    place.point = point;
    place.outline = Square(point, 0.02);
    return place;
}

// Three counties of rectangles, roughly where they lie, and five places in them.
map::PlaceMap SmallMap() {
    const map::UnitName harju{"Harju maakond", "0037"};
    const map::UnitName tartu{"Tartu maakond", "0079"};
    const map::UnitName voru{"V\xf5ru maakond", "0087"};
    std::vector<map::County> counties{{harju, Box(23.5, 58.9, 25.9, 59.6)},
                                      {tartu, Box(26.0, 58.1, 27.6, 58.9)},
                                      {voru, Box(26.4, 57.5, 27.6, 58.1)}};
    std::vector<map::Place> places;
    places.push_back(Place(kTartu, {"Tartu linn", "0795"}, map::UnitType::Linn, {}, tartu, 38.8,
                           At(26.72, 58.38)));
    places.push_back(Place(kAabra, {"Aabra k\xfcla", "1001"}, map::UnitType::Kula,
                           {"R\xf5uge vald", "0698"}, voru, 29.54, At(27.2, 57.7)));
    places.back().former = {{"Haanja vald", "0141"}};
    places.push_back(Place(kKose, {"M\xe4\x65k\xfcla k\xfcla", "4714"}, map::UnitType::Kula,
                           {"Kose vald", "0335"}, harju, 3.1, At(25.2, 59.2)));
    places.push_back(Place(kKastre, {"M\xe4\x65k\xfcla k\xfcla", "4715"}, map::UnitType::Kula,
                           {"Kastre vald", "0291"}, tartu, 1234.5, At(27.1, 58.3)));
    places.push_back(Place(kHaaslava, {"Haaslava vald", "0161"}, map::UnitType::Vald, {}, tartu,
                           224.2, At(26.9, 58.25)));
    places.back().ended = true;
    places.back().successors = {{"Kastre vald", "0291"}, {"Tartu vald", "0796"}};
    return {std::move(counties), std::move(places)};
}

QString Text(const std::string& windows1257) { return WidgetText::FromBytes(windows1257); }

}  // namespace

class MapPaneTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void toggles_data();
    void toggles();
    void remembered_data();
    void remembered();
    void windowWidensForThePane_data();
    void windowWidensForThePane();

    void dotsAndCount_data();
    void dotsAndCount();
    void selectionFollowsTheList();
    void clickOnDotChoosesItsLine();
    void hoveringNamesTheDot();
    void details_data();
    void details();

    void viewFollowsTheSearch_data();
    void viewFollowsTheSearch();
    void ownViewHoldsUntilTheNextSearch();
    void chosenPlaceComesIntoView();
    void namesBesideTheDots();
    void scaleAndBordersFollowTheZoom();
    void listMarksTheChosenLine();
    void copiesThePicture();
    void viewChanges_data();
    void viewChanges();
    void wholeCountryAgain_data();
    void wholeCountryAgain();
    void keyboard();
    void screenReader();
    void colours_data();
    void colours();

    void noMap_data();
    void noMap();

private:
    // A window on the fixture, whose map reads are counted; shown and active.
    void Open(std::function<map::PlaceMap(const std::string&)> read = {});
    void Search(const QString& text);
    void ToggleMap();
    MapView* View() const { return Control<MapView>(*window_, "vMap"); }
    QPointF WidgetPointOf(const std::string& line) const;
    bool InView(const std::string& line, double inset = 0) const {
        return QRectF(View()->rect())
            .adjusted(inset, inset, -inset, -inset)
            .contains(WidgetPointOf(line));
    }
    int CurrentLine() const {
        return Control<QPlainTextEdit>(*window_, "Mem")->textCursor().blockNumber();
    }

    std::unique_ptr<MainWindowFixture> fixture_;
    std::unique_ptr<TwMain> window_;
    map::PlaceMap map_;
    int reads_ = 0;
    std::string readPath_;
};

void MapPaneTest::init() {
    fixture_ = std::make_unique<MainWindowFixture>(
        std::vector<std::string>{kTartu},
        std::vector<std::string>{kAabra, kKose, kKastre, kHaaslava, kOwn});
    map_ = SmallMap();
    reads_ = 0;
}

void MapPaneTest::cleanup() {
    window_.reset();
    QVERIFY2(fixture_->boxes.Boxes().isEmpty(), qPrintable(fixture_->boxes.Texts().join(u'|')));
    fixture_.reset();
}

void MapPaneTest::Open(std::function<map::PlaceMap(const std::string&)> read) {
    TwMainSetup setup = fixture_->Setup();
    setup.readMap = [this, read](const std::string& path) {
        ++reads_;
        readPath_ = path;
        if (read) return read(path);
        return SmallMap();
    };
    window_ = std::make_unique<TwMain>(std::move(setup));
    QVERIFY(ShowActive(*window_));
}

void MapPaneTest::Search(const QString& text) {
    auto* find = Control<QLineEdit>(*window_, "eFind");
    find->selectAll();
    Type(find, text);
    QTRY_VERIFY(!Ticking(*window_));
    QTRY_COMPARE(Status(*window_), kDone);
}

void MapPaneTest::ToggleMap() { QTest::mouseClick(Control(*window_, "bMap"), Qt::LeftButton); }

QPointF MapPaneTest::WidgetPointOf(const std::string& line) const {
    const map::Place* place = map_.Find(line);
    if (!place) qFatal("no place for %s", line.c_str());
    return View()->ToWidget(place->point);
}

// ---- Showing and hiding ----

void MapPaneTest::toggles_data() {
    QTest::addColumn<bool>("byKey");
    QTest::newRow("Kaart clicked") << false;
    QTest::newRow("Alt+R") << true;
}

// Hidden at first, with no map read and the list working as ever; the command shows the pane
// with the button down, hides it again, and shows it once more without reading the map again.
// The focus stays where it was.
void MapPaneTest::toggles() {
    QFETCH(bool, byKey);
    Open();
    auto* button = Control<QAbstractButton>(*window_, "bMap");
    QWidget* pane = Control(*window_, "pMap");
    QCOMPARE(button->text(), QStringLiteral("Kaart"));
    QCOMPARE(button->toolTip(), QStringLiteral("Kaart (Alt+R)"));
    QVERIFY(pane->isHidden());
    QVERIFY(!button->isChecked());
    Search(QStringLiteral("tartu"));
    QCOMPARE(reads_, 0);

    const auto toggle = [&] {
        if (byKey)
            QTest::keyClick(window_.get(), Qt::Key_R, Qt::AltModifier);
        else
            ToggleMap();
    };
    auto* list = Control<TResultEdit>(*window_, "Mem");
    for (const bool shown : {true, false, true}) {
        toggle();
        QCOMPARE(pane->isVisible(), shown);
        QCOMPARE(button->isChecked(), shown);
        QCOMPARE(QApplication::focusWidget(), Control(*window_, "eFind"));
        // The list of the search made while the pane was hidden is on the map once it shows,
        // its current line marked while it shows.
        QCOMPARE(list->MarkedLine(), shown ? 0 : -1);
        if (shown) QCOMPARE(View()->DottedLines(), (std::vector<int>{0, 1, 2}));
    }
    QCOMPARE(reads_, 1);
    QCOMPARE(readPath_, fixture_->catalogue.Dir() + "Kaart.dat");
}

void MapPaneTest::remembered_data() {
    QTest::addColumn<bool>("shown");
    QTest::newRow("shown") << true;
    QTest::newRow("hidden again") << false;
}

// The close saves Kaart with the other keys, in one save, and leaves the rest of the file as it
// was; the next window shows the pane, reading the map as it opens, or leaves it hidden.
void MapPaneTest::remembered() {
    QFETCH(bool, shown);
    fixture_->settings.Write("[Other]\r\nKaart=7\r\n[Pindora]\r\nFindFor=2\r\n");
    Open();
    ToggleMap();
    if (!shown) ToggleMap();
    const QRect outer = window_->frameGeometry();
    QVERIFY(window_->close());
    QCOMPARE(
        fixture_->settings.Lines(),
        (QStringList{
            "[Other]", "Kaart=7", "[Pindora]", "FindFor=2", "Max=0",
            QStringLiteral("L=%1").arg(outer.left()), QStringLiteral("T=%1").arg(outer.top()),
            QStringLiteral("W=%1").arg(outer.width()), QStringLiteral("H=%1").arg(outer.height()),
            "Case=0", shown ? "Kaart=1" : "Kaart=0"}));

    reads_ = 0;
    Open();
    QCOMPARE(Control(*window_, "pMap")->isVisible(), shown);
    QCOMPARE(Control<QAbstractButton>(*window_, "bMap")->isChecked(), shown);
    QCOMPARE(reads_, shown ? 1 : 0);
}

void MapPaneTest::windowWidensForThePane_data() {
    QTest::addColumn<int>("width");  // of the client area before the pane shows
    QTest::addColumn<int>("widened");
    QTest::newRow("narrow") << 420 << 673;
    QTest::newRow("a little too narrow") << 600 << 673;
    QTest::newRow("wide enough") << 700 << 700;
}

// A window too narrow for the list and the pane side by side widens, where it is, while the pane
// shows, and narrows again when it is hidden; the list keeps the width it was designed with and
// the pane has the rest.
void MapPaneTest::windowWidensForThePane() {
    QFETCH(int, width);
    QFETCH(int, widened);
    Open();
    window_->resize(width, 436);
    QTRY_COMPARE(window_->width(), width);
    const QPoint place = window_->frameGeometry().topLeft();
    QWidget* list = Control(*window_, "Mem");
    QWidget* pane = Control(*window_, "pMap");

    ToggleMap();
    QTRY_COMPARE(window_->width(), widened);
    QCOMPARE(window_->frameGeometry().topLeft(), place);
    QCOMPARE(list->geometry(), QRect(0, list->y(), 353, list->height()));
    QCOMPARE(pane->geometry(), QRect(353, list->y(), widened - 353, list->height()));

    ToggleMap();
    QTRY_COMPARE(window_->width(), width);
    QCOMPARE(list->width(), width);
}

// ---- What the map shows ----

void MapPaneTest::dotsAndCount_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("dotted");  // the listed lines that have a dot
    QTest::addColumn<QString>("count");
    QTest::newRow("two of the same name")
        << QStringLiteral("mäeküla") << QList<int>{0, 1} << "2 kohta, neist 2 kaardil";
    QTest::newRow("one the map does not know among others")
        << QStringLiteral("küla") << QList<int>{0, 1, 2} << "4 kohta, neist 3 kaardil";
    QTest::newRow("only one the map does not know")
        << QStringLiteral("minu") << QList<int>{} << "1 koht, kaardil pole";
    QTest::newRow("one") << QStringLiteral("aabra") << QList<int>{0} << "1 koht, kaardil";
    QTest::newRow("none") << QStringLiteral("xyz") << QList<int>{} << "0 kohta";
}

// A dot for every listed line the map knows, where its place is, and how many those are.
void MapPaneTest::dotsAndCount() {
    QFETCH(QString, query);
    QFETCH(QList<int>, dotted);
    QFETCH(QString, count);
    Open();
    ToggleMap();
    Search(query);

    const QStringList lines = ResultLines(*window_);
    QList<int> found;
    for (int line = 0; line < lines.size(); ++line) {
        const std::string bytes = WidgetText::ToBytes(lines[line]).bytes;
        if (!map_.Find(bytes)) continue;
        QCOMPARE(View()->LineAt(WidgetPointOf(bytes)), line);
        found.append(line);
    }
    QCOMPARE(found, dotted);
    const std::vector<int> dots = View()->DottedLines();
    QCOMPARE(QList<int>(dots.begin(), dots.end()), dotted);
    QCOMPARE(Control<QLabel>(*window_, "lMapCount")->text(), count);
}

// The selected place is that of the list's current line: the first after a search, then the one
// the arrows or a click in the list move to; a selection counts by its first line.
void MapPaneTest::selectionFollowsTheList() {
    Open();
    ToggleMap();
    Search(QStringLiteral("küla"));
    QCOMPARE(View()->Selected(), 0);
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(View()->Selected(), 1);
    QTest::keyClick(list, Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(View()->Selected(), 1);
    const QRect third = list->cursorRect(QTextCursor(list->document()->findBlockByNumber(2)));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QCOMPARE(View()->Selected(), 2);
    // The fourth line is not on the map: nothing stands out.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(View()->Selected(), -1);

    Search(QStringLiteral("mäeküla"));
    QCOMPARE(View()->Selected(), 0);
}

// A click on a dot makes its line the list's current one (and the selected place); a drag that
// starts on a dot only pans.
void MapPaneTest::clickOnDotChoosesItsLine() {
    Open();
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    QCOMPARE(CurrentLine(), 0);
    QTest::mouseClick(View(), Qt::LeftButton, {}, WidgetPointOf(kKastre).toPoint());
    QCOMPARE(CurrentLine(), 1);
    QCOMPARE(View()->Selected(), 1);
    QCOMPARE(Control<QPlainTextEdit>(*window_, "Mem")->textCursor().selectedText(), Text(kKastre));

    const QPoint from = WidgetPointOf(kKose).toPoint();
    QTest::mousePress(View(), Qt::LeftButton, {}, from);
    QTest::mouseMove(View(), from + QPoint(30, 0));
    QTest::mouseRelease(View(), Qt::LeftButton, {}, from + QPoint(30, 0));
    QCOMPARE(CurrentLine(), 1);
}

// The hint names the dot's line, and reads: on a theme whose hints were light grey on white
// (the desktop's hints against the program's own colours), its text is made dark enough.
void MapPaneTest::hoveringNamesTheDot() {
    Open();
    QPalette faint = window_->palette();
    faint.setColor(QPalette::ToolTipBase, Qt::white);
    faint.setColor(QPalette::ToolTipText, QColor(200, 200, 200));
    window_->setPalette(faint);
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    const QPoint at = WidgetPointOf(kKose).toPoint();
    QHelpEvent help(QEvent::ToolTip, at, View()->mapToGlobal(at));
    QApplication::sendEvent(View(), &help);
    QTRY_COMPARE(QToolTip::text(), Text(kKose));
    const QPalette hint = QToolTip::palette();
    QVERIFY(ContrastRatio(hint.color(QPalette::ToolTipText), hint.color(QPalette::ToolTipBase)) >=
            4.5);
}

void MapPaneTest::details_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("details");
    QTest::newRow("a village that belonged to another municipality")
        << "aabra"
        << "Aabra küla\nküla, EHAK 1001\nRõuge vald (0698)\nVõru maakond (0087)\n29,54 km²\n"
           "kuni 2017: Haanja vald (0141)";
    QTest::newRow("a town that is its own municipality")
        << "tartu linn"
        << "Tartu linn\nlinn, EHAK 0795\nTartu maakond (0079)\n38,80 km²";
    QTest::newRow("a municipality that ended in 2017")
        << "haaslava"
        << "Haaslava vald\nvald, EHAK 0161\nTartu maakond (0079)\n224,20 km²\nkuni 2017\n"
           "nüüd: Kastre vald (0291), Tartu vald (0796)";
    QTest::newRow("a line the map does not know") << "minu"
                                                  << "Valitud rida pole kaardil.";
}

// The selected place's details under the map, as text the user can select and copy.
void MapPaneTest::details() {
    QFETCH(QString, query);
    QFETCH(QString, details);
    Open();
    ToggleMap();
    Search(query);
    auto* text = Control<QLabel>(*window_, "lMapPlace");
    QCOMPARE(text->text(), details);
    QVERIFY(text->textInteractionFlags().testFlags(Qt::TextSelectableByMouse |
                                                   Qt::TextSelectableByKeyboard));

    text->setFocus();
    text->setSelection(0, 5);
    QTest::keyClick(window_.get(), Qt::Key_P, Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), details.left(5));
}

// ---- The view ----

void MapPaneTest::viewFollowsTheSearch_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<int>>("lines");  // of the listed places, on the map
    QTest::newRow("three places of a county") << "tartu" << QList<int>{0, 1, 2};
    QTest::newRow("two far apart") << "mäeküla" << QList<int>{0, 1};
    QTest::newRow("a lone place") << "aabra" << QList<int>{0};
}

// After a search the listed places fill the view: all of them in sight inside the margin, the
// view no larger than that needs (an outer place lies near an edge), and a lone place with its
// area and the land around it, as wide again either way.
void MapPaneTest::viewFollowsTheSearch() {
    QFETCH(QString, query);
    QFETCH(QList<int>, lines);
    Open();
    ToggleMap();
    Search(query);
    MapView* view = View();
    QCOMPARE(view->LinesInView(), std::vector<int>(lines.begin(), lines.end()));
    QVERIFY(view->Zoom() > 1);
    const QStringList listed = ResultLines(*window_);
    double nearestEdge = view->width();
    for (const int line : lines) {
        const std::string bytes = WidgetText::ToBytes(listed[line]).bytes;
        QVERIFY2(InView(bytes, 20), qPrintable(listed[line]));
        const QPointF at = WidgetPointOf(bytes);
        nearestEdge = std::min(
            {nearestEdge, at.x(), at.y(), view->width() - at.x(), view->height() - at.y()});
    }
    if (lines.size() > 1) {
        QVERIFY2(nearestEdge < 30, qPrintable(QString::number(nearestEdge)));
    } else {
        const map::Place* place = map_.Find(kAabra);
        QRectF area;
        for (const map::GeoPoint corner : place->outline.rings.front())
            area = area.united(QRectF(view->ToWidget(corner), QSizeF(1, 1)));
        QVERIFY(QRectF(view->rect()).contains(area));
        QVERIFY(area.width() * 2 < view->width() && area.height() * 2 < view->height());
        QVERIFY(area.width() * 8 > view->width() || area.height() * 8 > view->height());
    }
}

// The user's own zoom and pan hold while the list's current line moves, and the next search
// fits the view to its places again.
void MapPaneTest::ownViewHoldsUntilTheNextSearch() {
    Open();
    ToggleMap();
    Search(QStringLiteral("tartu"));
    MapView* view = View();
    const QTransform fitted = view->ViewTransform();
    view->ZoomAt(QPointF(10, 10), 0.8);
    view->Pan(QPointF(-5, 3));
    const QTransform own = view->ViewTransform();
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(view->Selected(), 1);
    QCOMPARE(view->ViewTransform(), own);
    Search(QStringLiteral("aabra"));
    QVERIFY(view->ViewTransform() != own);
    Search(QStringLiteral("tartu"));
    QCOMPARE(view->ViewTransform(), fitted);
}

// Zoomed in on the chosen place with the keys, it stays in sight (six presses of + once left
// nothing but empty land); choosing a line whose place is out of sight brings it in, at the same
// zoom where its area fits there.
void MapPaneTest::chosenPlaceComesIntoView() {
    Open();
    ToggleMap();
    Search(QStringLiteral("tartu"));
    MapView* view = View();
    view->setFocus();
    for (int i = 0; i < 6; ++i) QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY(InView(kTartu));
    for (int i = 0; i < 3; ++i) QTest::keyClick(view, Qt::Key_Minus);
    QVERIFY(InView(kTartu));
    QVERIFY(!InView(kKastre));
    const double zoom = view->Zoom();

    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(view->Selected(), 1);
    QVERIFY(InView(kKastre, 20));
    QCOMPARE(view->Zoom(), zoom);
}

// Each dot in sight has its place's name beside it where there is room, places of the same name
// with their municipalities; no name covers another or a dot, and the chosen place's name always
// shows. At the whole country the counties are named.
void MapPaneTest::namesBesideTheDots() {
    Open();
    ToggleMap();
    MapView* view = View();
    const auto names = [view] {
        view->grab();
        QStringList texts;
        for (const MapView::Label& label : view->Labels()) texts.append(label.text);
        return texts;
    };
    Search(QStringLiteral("aabra"));
    QVERIFY2(names().contains(QStringLiteral("Aabra küla")), qPrintable(names().join('|')));
    QTest::keyClick(view, Qt::Key_Home);
    QVERIFY2(names().contains(QStringLiteral("Harju maakond")), qPrintable(names().join('|')));

    Search(QStringLiteral("küla"));
    const QStringList shown = names();
    for (const char* name : {"Aabra küla", "Mäeküla küla (Kose v)", "Mäeküla küla (Kastre v)"})
        QVERIFY2(shown.contains(name), qPrintable(shown.join('|')));
    const std::vector<MapView::Label>& labels = view->Labels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            QVERIFY2(!labels[i].rect.intersects(labels[j].rect),
                     qPrintable(labels[i].text + " / " + labels[j].text));
        for (const std::string& line : {kAabra, kKose, kKastre}) {
            const QPointF at = WidgetPointOf(line);
            QVERIFY(!labels[i].rect.intersects(QRectF(at - QPointF(3, 3), QSizeF(6, 6))));
        }
    }

    // Zoomed out to the whole country in a small view, with the names crowding: the chosen
    // place's still shows.
    window_->resize(window_->width(), 300);
    QTest::keyClick(view, Qt::Key_Home);
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    const auto chosen = [view] {
        return std::ranges::count(view->Labels(), 1, &MapView::Label::line);
    };
    QVERIFY2(names().contains(QStringLiteral("Mäeküla küla (Kastre v)")),
             qPrintable(names().join('|')));
    QCOMPARE(chosen(), 1);
}

// The scale bar says a round length that takes a fair part of the view's width, and follows the
// zoom; the borders of the municipalities show from where they can be read, the settlements'
// further in.
void MapPaneTest::scaleAndBordersFollowTheZoom() {
    Open();
    ToggleMap();
    MapView* view = View();
    const auto barPixels = [view] {
        view->grab();
        const QString text = view->ScaleText();
        const bool km = text.endsWith(QStringLiteral(" km"));
        const double metres = text.chopped(km ? 3 : 2).toDouble() * (km ? 1000 : 1);
        const double pixels = metres / view->MetresPerPixel();
        return pixels > 15 && pixels < view->width() / 2.0;
    };
    QVERIFY2(barPixels(), qPrintable(view->ScaleText()));
    const QString whole = view->ScaleText();
    QCOMPARE(view->Shown(), (MapView::Layers{true, false, false}));
    view->ZoomAt(view->rect().center(), 100);
    QVERIFY2(barPixels(), qPrintable(view->ScaleText()));
    QVERIFY(view->ScaleText() != whole);
    QCOMPARE(view->Shown(), (MapView::Layers{false, true, true}));
}

// While the pane shows, the list marks the chosen line across its width, with or without the
// focus, also when the line was chosen by a click on its dot; hidden, it marks none.
void MapPaneTest::listMarksTheChosenLine() {
    Open();
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    auto* list = Control<TResultEdit>(*window_, "Mem");
    QTest::mouseClick(View(), Qt::LeftButton, {}, WidgetPointOf(kKastre).toPoint());
    QVERIFY(!list->hasFocus());
    const QList<QTextEdit::ExtraSelection> marks = list->extraSelections();
    QCOMPARE(marks.size(), 1);
    QCOMPARE(marks.front().cursor.blockNumber(), 1);
    QVERIFY(marks.front().format.boolProperty(QTextFormat::FullWidthSelection));
    QCOMPARE(marks.front().format.background().color(), TResultEdit::MarkColour(list->palette()));
    ToggleMap();
    QVERIFY(list->extraSelections().isEmpty());
}

// Ctrl+C on the map, and the command of its context menu, copy the view as a picture at the
// screen's pixel ratio, without the focus frame.
void MapPaneTest::copiesThePicture() {
    Open();
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    MapView* view = View();
    view->setFocus();
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QGuiApplication::clipboard()->image();
    QCOMPARE(copied.size(), view->size() * view->devicePixelRatio());
    QCOMPARE(copied.convertToFormat(QImage::Format_RGB32),
             view->Picture().convertToFormat(QImage::Format_RGB32));
    QCOMPARE(view->contextMenuPolicy(), Qt::ActionsContextMenu);
    QStringList commands;
    for (const QAction* action : view->actions()) commands.append(action->text());
    QCOMPARE(commands, QStringList{QStringLiteral("Kopeeri kaart pildina")});
}

void MapPaneTest::viewChanges_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("wheel, at the pointer") << "wheel";
    QTest::newRow("drag") << "drag";
}

// The wheel zooms with the point under the pointer held in place; a drag moves the map with the
// pointer.
void MapPaneTest::viewChanges() {
    QFETCH(QString, how);
    Open();
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    MapView* view = View();
    const QPointF kose = WidgetPointOf(kKose);
    const QPointF kastre = WidgetPointOf(kKastre);
    const auto near = [](QPointF a, QPointF b) { return (a - b).manhattanLength() < 0.01; };

    if (how == "wheel") {
        const double before = view->Zoom();
        QWheelEvent wheel(kose, view->mapToGlobal(kose), {}, {0, 240}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &wheel);
        QCOMPARE(view->Zoom(), before * 1.25 * 1.25);
        QVERIFY(near(WidgetPointOf(kKose), kose));
        const QPointF away = kastre - kose;
        QVERIFY(near(WidgetPointOf(kKastre) - kose, away * 1.5625));
    } else {
        const QPoint from = (kose + QPointF(10, 10)).toPoint();
        QTest::mousePress(view, Qt::LeftButton, {}, from);
        QTest::mouseMove(view, from + QPoint(20, -15));
        QTest::mouseMove(view, from + QPoint(40, -30));
        QTest::mouseRelease(view, Qt::LeftButton, {}, from + QPoint(40, -30));
        QVERIFY(near(WidgetPointOf(kKose), kose + QPointF(40, -30)));
        QVERIFY(near(WidgetPointOf(kKastre), kastre + QPointF(40, -30)));
    }
}

void MapPaneTest::wholeCountryAgain_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("double click") << "double click";
    QTest::newRow("Home") << "Home";
    QTest::newRow("0") << "0";
}

// After zooming and panning, a double click or a key shows the whole country again, as at first.
void MapPaneTest::wholeCountryAgain() {
    QFETCH(QString, how);
    Open();
    ToggleMap();
    MapView* view = View();
    const QTransform whole = view->ViewTransform();
    view->ZoomAt(QPointF(20, 30), 3);
    view->Pan(QPointF(17, -9));
    QVERIFY(view->ViewTransform() != whole);

    if (how == "double click") {
        QTest::mouseDClick(view, Qt::LeftButton, {}, QPoint(5, 5));
    } else {
        view->setFocus();
        QTest::keyClick(view, how == "Home" ? Qt::Key_Home : Qt::Key_0);
    }
    QCOMPARE(view->ViewTransform(), whole);
    QCOMPARE(view->Zoom(), 1.0);
}

// Tab goes from the list to the map and on to the details; the arrows pan the map by an eighth
// of the view, + and - zoom about the chosen place, which stays where it is, or about the middle
// while it is out of sight.
void MapPaneTest::keyboard() {
    Open();
    ToggleMap();
    Search(QStringLiteral("mäeküla"));
    Control(*window_, "Mem")->setFocus();
    const QStringList order{"vMap", "lMapPlace", "bCopy"};
    for (const QString& next : order) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), next);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    MapView* view = View();
    QCOMPARE(QApplication::focusWidget(), view);

    const double zoom = view->Zoom();
    const QPointF chosen = WidgetPointOf(kKose);
    QTest::keyClick(view, Qt::Key_Plus);
    QCOMPARE(view->Zoom(), zoom * 1.5);
    QVERIFY((WidgetPointOf(kKose) - chosen).manhattanLength() < 0.01);
    const QPointF before = WidgetPointOf(kKose);
    const struct {
        Qt::Key key;
        QPointF moved;
    } arrows[] = {{Qt::Key_Right, {-view->width() / 8.0, 0}},
                  {Qt::Key_Left, {0, 0}},
                  {Qt::Key_Down, {0, -view->height() / 8.0}},
                  {Qt::Key_Up, {0, 0}}};
    for (const auto& [key, moved] : arrows) {
        QTest::keyClick(view, key);
        QVERIFY2((WidgetPointOf(kKose) - before - moved).manhattanLength() < 0.01,
                 qPrintable(QKeySequence(key).toString()));
    }
    // With the chosen place out of sight, + zooms about the middle.
    view->Pan(QPointF(-view->width(), 0));
    QVERIFY(!InView(kKose));
    const QPointF middle(view->width() / 2.0, view->height() / 2.0);
    const QPointF atMiddle = view->ViewTransform().inverted().map(middle);
    QTest::keyClick(view, Qt::Key_Plus);
    QVERIFY((view->ViewTransform().map(atMiddle) - middle).manhattanLength() < 0.01);
    QTest::keyClick(view, Qt::Key_Minus);
    QTest::keyClick(view, Qt::Key_Minus);
    QCOMPARE(view->Zoom(), zoom);
}

// The map is a graphic named Kaart whose description says what the picture shows: how many of
// the listed places are on it, the land in view and how many of them it shows, and the selected
// one with its details, anew for each search, each selection and each change of the view.
void MapPaneTest::screenReader() {
    Open();
    ToggleMap();
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(View());
    QCOMPARE(face->role(), QAccessible::Graphic);
    QCOMPARE(face->text(QAccessible::Name), QStringLiteral("Kaart"));
    QCOMPARE(face->text(QAccessible::Description), QStringLiteral("0 kohta. Vaates: kogu Eesti."));

    Search(QStringLiteral("mäeküla"));
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("2 kohta, neist 2 kaardil. Vaates: Kastre vald (Tartu maakond) ja Kose "
                            "vald (Harju maakond); 2 kohta 2-st. Valitud: Mäeküla küla, küla, "
                            "EHAK 4714, Kose vald (0335), Harju maakond (0037), 3,10 km²."));
    auto* list = Control<QPlainTextEdit>(*window_, "Mem");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(face->text(QAccessible::Description),
             QStringLiteral("2 kohta, neist 2 kaardil. Vaates: Kastre vald (Tartu maakond) ja Kose "
                            "vald (Harju maakond); 2 kohta 2-st. Valitud: Mäeküla küla, küla, "
                            "EHAK 4715, Kastre vald (0291), Tartu maakond (0079), 1234,50 km²."));
    // Zoomed in on the selected place: the rest is out of sight.
    View()->ZoomAt(WidgetPointOf(kKastre), 20);
    QVERIFY2(face->text(QAccessible::Description)
                 .startsWith(QStringLiteral("2 kohta, neist 2 kaardil. Vaates: Kastre vald, Tartu "
                                            "maakond; 1 koht 2-st. Valitud: Mäeküla küla")),
             qPrintable(face->text(QAccessible::Description)));
    QTest::keyClick(View(), Qt::Key_Home);
    QVERIFY(face->text(QAccessible::Description)
                .contains(QStringLiteral("Vaates: kogu Eesti; 2 kohta 2-st.")));
    QCOMPARE(QAccessible::queryAccessibleInterface(Control(*window_, "bMap"))->role(),
             QAccessible::Button);
}

void MapPaneTest::colours_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << QApplication::palette();
    QPalette dark = DarkPalette();
    QTest::newRow("dark") << dark;
    // A highlight close to white, as some dark themes have it.
    dark.setColor(QPalette::Highlight, QColor(230, 230, 250));
    QTest::newRow("dark, light highlight") << dark;
}

// What the map draws stands out from what lies under it by the glyph contrast of 3 to 1: the
// borders and dots from the land and the sea, the selected place's border from the land and its
// dot from its own area, the counties' names from the land; the names beside the dots and the
// list's text on the chosen line's mark have the text contrast of 4.5; and the selected area is
// told from the rest of the land, the land from the sea, by their lightness. (The plates under
// the names are drawn a little see-through; their colour is what the names are read on.)
void MapPaneTest::colours() {
    QFETCH(QPalette, palette);
    const MapView::Colours c = MapView::Colours::For(palette);
    const struct {
        const char* what;
        QColor colour;
        QColor under;
        double least;
    } pairs[] = {
        {"border on land", c.border, c.land, 3},
        {"dot on land", c.dot, c.land, 3},
        {"dot on sea", c.dot, c.sea, 3},
        {"selected border on land", c.selectedBorder, c.land, 3},
        {"selected dot on its area", c.selectedDot, c.selectedArea, 3},
        {"selected area from land", c.selectedArea, c.land, 1.5},
        {"land from sea", c.land, c.sea, 1.3},
        {"county name on land", c.quiet, c.land, 3},
        {"place name on its plate", c.text, c.plate, 4.5},
        {"chosen place's name on its plate", c.chosenText, c.chosenPlate, 4.5},
        {"list text on the chosen line's mark", palette.color(QPalette::Text),
         TResultEdit::MarkColour(palette), 4.5},
    };
    for (const auto& [what, colour, under, least] : pairs) {
        const double ratio = ContrastRatio(colour, under);
        QVERIFY2(ratio >= least, qPrintable(QStringLiteral("%1: %2 on %3 is %4")
                                                .arg(what, colour.name(), under.name())
                                                .arg(ratio)));
    }
}

void MapPaneTest::noMap_data() {
    QTest::addColumn<QString>("file");  // what lies where the map file should
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "nothing"
                             << "Kaardifaili ei ole.";
    QTest::newRow("a folder") << "folder"
                              << "Kaardifaili ei saa lugeda.";
    QTest::newRow("damaged") << "damaged"
                             << "Kaardifail on vigane.";
    QTest::newRow("not a map at all") << "text"
                                      << "Kaardifail on vigane.";
}

// A map file that cannot be read: the pane says why in the map's place, and the list goes on
// working; the file is not tried again.
void MapPaneTest::noMap() {
    QFETCH(QString, file);
    QFETCH(QString, reason);
    if (file == "folder")
        QVERIFY(std::filesystem::create_directory(FsPath(fixture_->catalogue.Path("Kaart.dat"))));
    if (file == "damaged") fixture_->catalogue.Write("Kaart.dat", "PINDORA-KAART\x1a\x01\x7f");
    if (file == "text") fixture_->catalogue.Write("Kaart.dat", CatalogueText({kTartu}));
    Open(&TwMainSetup::ReadMap);
    ToggleMap();
    QCOMPARE(Control<QLabel>(*window_, "lMapNote")->text(), reason);
    QVERIFY(Control<QLabel>(*window_, "lMapNote")->isVisible());
    QVERIFY(!View()->isVisible());
    Search(QStringLiteral("mäeküla"));
    QCOMPARE(ResultLines(*window_), (QStringList{Text(kKose), Text(kKastre)}));
    ToggleMap();
    ToggleMap();
    QCOMPARE(reads_, 1);
}

PINDORA_GUI_TEST_MAIN(MapPaneTest)
#include "MapPaneTest.moc"
