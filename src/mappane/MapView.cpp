// SPDX-License-Identifier: MIT
#include "mappane/MapView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>

#include "gui/Accessible.h"
#include "gui/Contrast.h"
#include "gui/WidgetText.h"
#include "mappane/LabelPlacer.h"
#include "mappane/MapProjection.h"
#include "mappane/ScaleBar.h"

namespace pindora {
namespace {

using MapProjection::Project;

constexpr double kMargin = 6;  // around the whole country, in pixels
constexpr double kMostZoom = 100;
constexpr double kWheelStep = 1.25;  // the zoom of one notch of the wheel
constexpr double kKeyZoom = 1.5;
constexpr int kKeyPanShare = 8;  // an arrow key moves the map by an eighth of the view
constexpr double kDotRadius = 3.5;
constexpr double kSelectedRadius = 6;
constexpr double kReach = 8;  // how near a dot the pointer counts as on it

// Fitting the view to the listed places: the pixels left free at each edge, how much land about
// a lone place shows (its area's reach from its point, times this), and the least span of land
// in view either way, in projected units (about 5.5 km), so that places close together keep
// their surroundings.
constexpr double kFitMargin = 24;
constexpr double kLoneGrowth = 2.5;
constexpr double kLeastSpan = 0.05;

// From how many pixels a kilometre the municipalities (about 20 km across) and the settlements
// (about 3 km) are large enough to read their borders.
constexpr double kMunicipalitiesFrom = 2.5;
constexpr double kSettlementsFrom = 12;

// A name's plate reaches this far beyond its text; a name keeps this far from its dot.
constexpr double kPlatePadding = 2;
constexpr double kLabelGap = 2;
constexpr double kScaleBarInset = 6;

QRectF ProjectedBounds(const map::Area& area) { return MapBorders({&area}).Bounds(); }

}  // namespace

MapView::Colours MapView::Colours::For(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Highlight);
    Colours c;
    // The water blue, as on any map, and told from the land by its lightness too: lighter than
    // the land on a light theme, darker on a dark one.
    const bool dark = Contrast::IsDark(palette);
    c.sea = dark ? Contrast::Mix(base, QColor(20, 45, 80), 0.3)
                 : Contrast::Mix(base, QColor(100, 160, 230), 0.22);
    c.land = Contrast::Mix(base, text, 0.2);
    c.border = Contrast::Readable(Contrast::Mix(base, text, 0.45), c.land, Contrast::Glyph);
    c.municipalityBorder = Contrast::Mix(c.land, c.border, 0.7);
    c.settlementBorder = Contrast::Mix(c.land, c.border, 0.4);
    c.dot = Contrast::Readable(palette.color(QPalette::Link), c.land, Contrast::Glyph);
    c.rim = base;
    // Told from the rest of the land by its lightness too, not by its hue alone.
    c.selectedArea = Contrast::Readable(Contrast::Mix(c.land, highlight, 0.5), c.land, 1.5);
    c.selectedBorder = Contrast::Readable(highlight, c.land, Contrast::Glyph);
    c.selectedDot = Contrast::Readable(highlight, c.selectedArea, Contrast::Glyph);
    c.home = Contrast::Mix(c.land, highlight, 0.14);
    c.plate = base;
    c.plate.setAlphaF(0.85);
    c.text = Contrast::Readable(text, base, Contrast::Text);
    c.chosenPlate = highlight;
    c.chosenText =
        Contrast::Readable(palette.color(QPalette::HighlightedText), highlight, Contrast::Text);
    c.quiet = Contrast::Readable(Contrast::Mix(c.land, text, 0.5), c.land, Contrast::Glyph);
    return c;
}

MapView::Layers MapView::LayersAt(double pixelsPerKm) {
    Layers layers;
    layers.municipalities = pixelsPerKm >= kMunicipalitiesFrom;
    layers.settlements = pixelsPerKm >= kSettlementsFrom;
    layers.countyNames = !layers.municipalities;
    return layers;
}

MapView::MapView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    Accessible::SetRole(*this, QAccessible::Graphic);
    colours_ = Colours::For(palette());

    auto* copy = new QAction(QStringLiteral("Kopeeri kaart pildina"), this);
    copy->setObjectName(QStringLiteral("aCopyMap"));
    copy->setShortcut(QKeySequence::Copy);
    copy->setShortcutContext(Qt::WidgetShortcut);
    connect(copy, &QAction::triggered, this, &MapView::CopyPicture);
    addAction(copy);
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

void MapView::SetMap(const map::PlaceMap* map) {
    layers_ = map ? MapLayers(*map) : MapLayers();
    dots_.clear();
    selected_ = -1;
    selection_ = MapBorders();
    home_ = MapBorders();
    ShowWhole();
}

void MapView::SetPlaces(const std::vector<const map::Place*>& places) {
    dots_.clear();
    const QStringList labels = PlaceDetails::Labels(places);
    for (std::size_t line = 0; line < places.size(); ++line)
        if (places[line])
            dots_.push_back(
                {Project(places[line]->point), int(line), places[line], labels[qsizetype(line)]});
    Select(selected_);
    FitToPlaces();
}

void MapView::SetSelected(int line) {
    if (line == selected_) return;
    Select(line);
    if (const Dot* dot = SelectedDot()) BringIntoView(*dot);
    Changed();
}

const MapView::Dot* MapView::SelectedDot() const {
    const auto dot = std::ranges::find(dots_, selected_, &Dot::line);
    return dot == dots_.end() ? nullptr : &*dot;
}

// The selected place's area, and its municipality's: the settlements that share its
// municipality.
void MapView::Select(int line) {
    selected_ = line;
    const Dot* dot = SelectedDot();
    selection_ = dot ? MapBorders({&dot->place->outline}) : MapBorders();
    home_ = dot ? layers_.HomeOf(*dot->place) : MapBorders();
    update();
}

// ---- The view ----

double MapView::WholeScale() const {
    if (layers_.Bounds().isEmpty()) return 1;
    const double fit = std::min((width() - 2 * kMargin) / layers_.Bounds().width(),
                                (height() - 2 * kMargin) / layers_.Bounds().height());
    return std::max(fit, 1e-3);
}

double MapView::Scale() const { return WholeScale() * zoom_; }

double MapView::MetresPerPixel() const { return MapProjection::kMetresPerUnit / Scale(); }

QPointF MapView::Middle() const { return {width() / 2.0, height() / 2.0}; }

QTransform MapView::ViewTransform() const {
    const double scale = Scale();
    const QPointF middle = Middle();
    QTransform transform;
    transform.translate(middle.x(), middle.y());
    transform.scale(scale, scale);
    transform.translate(-centre_.x(), -centre_.y());
    return transform;
}

QPointF MapView::ToWidget(QPointF projected) const {
    return (projected - centre_) * Scale() + Middle();
}

QPointF MapView::ToWidget(map::GeoPoint point) const { return ToWidget(Project(point)); }

QRectF MapView::Visible() const {
    const double scale = Scale();
    const QPointF half(width() / 2.0 / scale, height() / 2.0 / scale);
    return {centre_ - half, centre_ + half};
}

int MapView::LineAt(QPointF at) const {
    int found = -1;
    double nearest = kReach;
    for (const Dot& dot : dots_) {
        const QPointF off = ToWidget(dot.at) - at;
        const double distance = std::hypot(off.x(), off.y());
        if (distance < nearest || (distance <= nearest && dot.line == selected_)) {
            nearest = distance;
            found = dot.line;
        }
    }
    return found;
}

std::vector<int> MapView::DottedLines() const {
    std::vector<int> lines;
    for (const Dot& dot : dots_) lines.push_back(dot.line);
    return lines;
}

std::vector<int> MapView::LinesInView() const {
    const QRectF visible = Visible();
    std::vector<int> lines;
    for (const Dot& dot : dots_)
        if (visible.contains(dot.at)) lines.push_back(dot.line);
    return lines;
}

QString MapView::AreaInWords() const {
    if (zoom_ == 1) return PlaceDetails::ViewArea(true, {});
    return layers_.AreaInWords(Visible(), centre_);
}

// The point of the map under `at` stays there; zoomed all the way out the whole country shows.
void MapView::ZoomAt(QPointF at, double factor) {
    followsList_ = false;
    const double zoom = std::clamp(zoom_ * factor, 1.0, kMostZoom);
    if (zoom == zoom_) return;
    if (zoom == 1) {
        ShowWhole();
        return;
    }
    const QPointF fromMiddle = at - Middle();
    const QPointF under = centre_ + fromMiddle / Scale();
    zoom_ = zoom;
    centre_ = under - fromMiddle / Scale();
    KeepCentreOnMap();
    Changed();
}

void MapView::Pan(QPointF by) {
    followsList_ = false;
    centre_ -= by / Scale();
    KeepCentreOnMap();
    Changed();
}

void MapView::ShowWhole() {
    followsList_ = false;
    zoom_ = 1;
    centre_ = layers_.Bounds().center();
    Changed();
}

// Some of the country stays in sight however far the map is moved.
void MapView::KeepCentreOnMap() {
    if (layers_.Bounds().isEmpty()) return;
    centre_.setX(std::clamp(centre_.x(), layers_.Bounds().left(), layers_.Bounds().right()));
    centre_.setY(std::clamp(centre_.y(), layers_.Bounds().top(), layers_.Bounds().bottom()));
}

void MapView::FitToPlaces() {
    QRectF wanted;
    if (dots_.size() == 1) {
        const Dot& dot = dots_.front();
        wanted =
            MapFit::AroundOne(dot.at, ProjectedBounds(dot.place->outline), kLoneGrowth, kLeastSpan);
    } else {
        std::vector<QPointF> points;
        for (const Dot& dot : dots_) points.push_back(dot.at);
        wanted = MapFit::AroundAll(points, kLeastSpan);
    }
    const MapFit::View view =
        MapFit::Fit(wanted, size(), kFitMargin, layers_.Bounds(), WholeScale(), kMostZoom);
    zoom_ = view.zoom;
    centre_ = view.centre;
    followsList_ = true;
    Changed();
}

// Into the middle, at the present zoom if its area fits in the view there, else as far out as
// it needs. A dot counts as in sight a little inside the edges, where it is not cut.
void MapView::BringIntoView(const Dot& dot) {
    constexpr double inset = kSelectedRadius + 2;
    const QRectF room = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    if (room.contains(ToWidget(dot.at)) || width() <= 0 || height() <= 0) return;
    const MapFit::View fits = MapFit::Fit(ProjectedBounds(dot.place->outline), size(), kFitMargin,
                                          layers_.Bounds(), WholeScale(), kMostZoom);
    zoom_ = std::min(zoom_, fits.zoom);
    centre_ = zoom_ == 1 ? layers_.Bounds().center() : dot.at;
    KeepCentreOnMap();
}

void MapView::Changed() {
    update();
    emit viewChanged();
}

void MapView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (followsList_)
        FitToPlaces();
    else
        Changed();
}

// ---- Drawing ----

void MapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    Paint(painter, hasFocus());
}

QImage MapView::Picture() {
    const qreal ratio = devicePixelRatioF();
    QImage picture((QSizeF(size()) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(colours_.sea);
    QPainter painter(&picture);
    painter.setFont(font());
    Paint(painter, false);
    return picture;
}

void MapView::CopyPicture() { QGuiApplication::clipboard()->setImage(Picture()); }

void MapView::Paint(QPainter& painter, bool withFocus) {
    painter.fillRect(rect(), colours_.sea);
    painter.setRenderHint(QPainter::Antialiasing);
    const Layers layers = Shown();

    // The outlines are kept scaled; here they are only moved into place. The borders one device
    // pixel wide: a cosmetic pen, drawn straight along the path, where a wider one would first be
    // turned into an outline of its own, at every screen pixel ratio.
    const double scale = Scale();
    const QRectF visible = Visible();
    const QPainterPath& land = layers_.Land().Path(scale, visible);
    painter.save();
    painter.translate(Middle() - centre_ * scale);
    // The land and the selected municipality filled without antialiasing, which takes most of
    // a repaint's time for the thousands of edges of the coast: the coast and the borders are
    // drawn over their edges, smoothly.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.land);
    painter.drawPath(land);
    painter.setBrush(colours_.home);
    painter.drawPath(home_.Path(scale, visible));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    for (const auto& [shown, borders, colour] :
         {std::tuple{layers.settlements, &layers_.SettlementBorders(), colours_.settlementBorder},
          std::tuple{layers.municipalities, &layers_.MunicipalityBorders(),
                     colours_.municipalityBorder}}) {
        if (!shown) {
            borders->Forget();
            continue;
        }
        painter.setPen(QPen(colour, 0));
        painter.drawPath(borders->Path(scale, visible));
    }
    painter.setPen(QPen(colours_.border, 0));
    painter.drawPath(land);
    painter.setPen(QPen(colours_.selectedBorder, 1.5));
    painter.setBrush(colours_.selectedArea);
    painter.drawPath(selection_.Path(scale, visible));
    painter.restore();

    painter.setPen(QPen(colours_.rim, 1));
    painter.setBrush(colours_.dot);
    const Dot* selected = nullptr;
    for (const Dot& dot : dots_) {
        if (dot.line == selected_) {
            selected = &dot;
            continue;
        }
        painter.drawEllipse(ToWidget(dot.at), kDotRadius, kDotRadius);
    }
    if (selected) {
        painter.setPen(QPen(colours_.rim, 1.5));
        painter.setBrush(colours_.selectedDot);
        painter.drawEllipse(ToWidget(selected->at), kSelectedRadius, kSelectedRadius);
    }

    const QRectF scaleBar = PaintScaleBar(painter);
    PaintLabels(painter, layers, scaleBar);

    if (withFocus) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = colours_.sea;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

// In the lower left corner, on a plate: the length above the bar.
QRectF MapView::PaintScaleBar(QPainter& painter) {
    const QFontMetricsF metrics(font());
    const double most = std::clamp(width() * 0.3, 40.0, 160.0);
    const ScaleBar::Bar bar = ScaleBar::Choose(MetresPerPixel(), most);
    scaleText_ = bar.text;
    if (bar.metres == 0) return {};
    const double tick = std::max(4.0, metrics.height() / 3);
    const double wide = std::max(bar.pixels, metrics.horizontalAdvance(bar.text));
    const QRectF plate(kScaleBarInset, height() - kScaleBarInset - metrics.height() - tick - 4,
                       wide + 8, metrics.height() + tick + 4);
    painter.setPen(Qt::NoPen);
    painter.setBrush(colours_.plate);
    painter.drawRoundedRect(plate, 2, 2);
    painter.setPen(colours_.text);
    painter.drawText(QRectF(plate.left() + 4, plate.top() + 1, wide, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, bar.text);
    const double y = plate.bottom() - 3;
    const double left = plate.left() + 4;
    painter.setPen(QPen(colours_.text, 1.5, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(left, y), QPointF(left + bar.pixels, y));
    painter.drawLine(QPointF(left, y), QPointF(left, y - tick));
    painter.drawLine(QPointF(left + bar.pixels, y), QPointF(left + bar.pixels, y - tick));
    return plate;
}

// The selected place's name first, then the others in the list's order, then the names of the
// areas in sight where room is left: the counties', or the municipalities' and, further in, the
// settlements'.
void MapView::PaintLabels(QPainter& painter, const Layers& layers, const QRectF& scaleBar) {
    labels_.clear();
    const QRectF room = QRectF(rect()).adjusted(2, 2, -2, -2);
    LabelPlacer placer(room);
    if (!scaleBar.isNull()) placer.Keep(scaleBar);
    std::vector<const Dot*> inView;
    const Dot* selected = nullptr;
    // A dot cut by the edge keeps its part free too, but has no name.
    const QRectF reach = QRectF(rect()).adjusted(-kSelectedRadius, -kSelectedRadius,
                                                 kSelectedRadius, kSelectedRadius);
    for (const Dot& dot : dots_) {
        const QPointF at = ToWidget(dot.at);
        if (!reach.contains(at)) continue;
        const bool chosen = dot.line == selected_;
        placer.KeepDot(at, (chosen ? kSelectedRadius : kDotRadius) + 1);
        if (!room.contains(at)) continue;
        if (chosen)
            selected = &dot;
        else
            inView.push_back(&dot);
    }
    if (selected) inView.insert(inView.begin(), selected);

    // One face and size for every name, the window's own, whose glyphs the list has drawn
    // already: another (bold, italic, smaller) would take its own glyphs' memory. The chosen
    // place's name stands on a plate of the selection's colour instead, the areas' names in their
    // quiet colour.
    const QFontMetricsF metrics(font());
    const QSizeF padding(2 * kPlatePadding, 0);
    for (const Dot* dot : inView) {
        const bool chosen = dot == selected;
        const QSizeF size(metrics.horizontalAdvance(dot->label), metrics.height());
        const auto place = placer.Beside(ToWidget(dot->at), chosen ? kSelectedRadius : kDotRadius,
                                         size + padding, kLabelGap, chosen);
        if (!place) continue;
        painter.setPen(Qt::NoPen);
        painter.setBrush(chosen ? colours_.chosenPlate : colours_.plate);
        painter.drawRoundedRect(*place, 2, 2);
        painter.setPen(chosen ? colours_.chosenText : colours_.text);
        painter.drawText(*place, Qt::AlignCenter, dot->label);
        labels_.push_back({dot->label, *place, dot->line});
    }

    painter.setPen(colours_.quiet);
    const auto write = [&](QPointF projected, const auto& name) {
        const QPointF at = ToWidget(projected);
        if (!room.contains(at)) return;
        const QString text = name();
        const QSizeF size(metrics.horizontalAdvance(text), metrics.height());
        const auto place = placer.Centred(at, size);
        if (!place) return;
        painter.drawText(*place, Qt::AlignCenter, text);
        labels_.push_back({text, *place, -1});
    };
    const auto writeAll = [&](const std::vector<MapLayers::AreaName>& areas) {
        for (const MapLayers::AreaName& area : areas) write(area.at, [&area] { return area.name; });
    };
    if (layers.countyNames) writeAll(layers_.CountyNames());
    if (layers.municipalities) writeAll(layers_.MunicipalityNames());
    if (layers.settlements)
        for (const MapLayers::Settlement& settlement : layers_.SettlementPoints())
            write(settlement.at,
                  [&settlement] { return WidgetText::FromBytes(settlement.place->unit.name); });
}

void MapView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        colours_ = Colours::For(palette());
        update();
    }
}

// ---- The mouse and the keys ----

bool MapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int line = LineAt(help->pos());
        const auto dot = std::ranges::find(dots_, line, &Dot::line);
        if (dot == dots_.end()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            // The hint in the map's own colours, which follow the theme, whatever the hints of
            // the desktop are.
            QPalette hint = QToolTip::palette();
            const QColor base = palette().color(QPalette::ToolTipBase);
            hint.setColor(QPalette::ToolTipBase, base);
            hint.setColor(
                QPalette::ToolTipText,
                Contrast::Readable(palette().color(QPalette::ToolTipText), base, Contrast::Text));
            QToolTip::setPalette(hint);
            QToolTip::showText(help->globalPos(), WidgetText::ForDisplay(dot->place->line), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void MapView::keyPressEvent(QKeyEvent* event) {
    const QPointF across(width() / double(kKeyPanShare), 0);
    const QPointF down(0, height() / double(kKeyPanShare));
    // The keys zoom about the selected place while it is in sight.
    const Dot* selected = SelectedDot();
    const QPointF zoomAt = selected && rect().contains(ToWidget(selected->at).toPoint())
                               ? ToWidget(selected->at)
                               : Middle();
    switch (event->key()) {
        // An arrow looks further that way: the map moves the other way.
        case Qt::Key_Left:
            Pan(across);
            break;
        case Qt::Key_Right:
            Pan(-across);
            break;
        case Qt::Key_Up:
            Pan(down);
            break;
        case Qt::Key_Down:
            Pan(-down);
            break;
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            ZoomAt(zoomAt, kKeyZoom);
            break;
        case Qt::Key_Minus:
            ZoomAt(zoomAt, 1 / kKeyZoom);
            break;
        case Qt::Key_Home:
        case Qt::Key_0:
            ShowWhole();
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    event->accept();
}

void MapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = event->position();
    lastAt_ = event->position();
    dragging_ = false;
}

void MapView::mouseMoveEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    if (!pressedAt_ || !(event->buttons() & Qt::LeftButton)) {
        setCursor(LineAt(at) >= 0 ? Qt::PointingHandCursor : Qt::OpenHandCursor);
        return;
    }
    if (!dragging_ && (at - *pressedAt_).manhattanLength() >= QApplication::startDragDistance()) {
        dragging_ = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (dragging_) {
        Pan(at - lastAt_);
        lastAt_ = at;
    }
}

// A press and release on the same dot, without a drag between, is a click on it.
void MapView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !pressedAt_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const QPointF pressed = *pressedAt_;
    const bool dragged = dragging_;
    pressedAt_.reset();
    dragging_ = false;
    setCursor(Qt::OpenHandCursor);
    if (dragged) return;
    const int line = LineAt(event->position());
    if (line >= 0 && line == LineAt(pressed)) emit lineClicked(line);
}

void MapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ShowWhole();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void MapView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) ZoomAt(event->position(), std::pow(kWheelStep, notches));
    event->accept();
}

}  // namespace pindora
