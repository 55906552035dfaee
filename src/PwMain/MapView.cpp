// SPDX-License-Identifier: MIT
#include "PwMain/MapView.h"

#include <QApplication>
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
#include <numbers>

#include "gui/Accessible.h"
#include "gui/Contrast.h"
#include "gui/WidgetText.h"

namespace pindora {
namespace {

// The latitude of Estonia's middle, whose cosine scales the longitude.
constexpr double kMiddleLatitude = 58.6;
constexpr double kMargin = 6;  // around the whole country, in pixels
constexpr double kMostZoom = 100;
constexpr double kWheelStep = 1.25;  // the zoom of one notch of the wheel
constexpr double kKeyZoom = 1.5;
constexpr int kKeyPanShare = 8;  // an arrow key moves the map by an eighth of the view
constexpr double kDotRadius = 3.5;
constexpr double kSelectedRadius = 6;
constexpr double kReach = 8;  // how near a dot the pointer counts as on it

QPointF Project(map::GeoPoint point) {
    static const double lonScale = std::cos(kMiddleLatitude * std::numbers::pi / 180);
    return {point.lon * 1e-6 * lonScale, -point.lat * 1e-6};
}

void AddProjected(std::vector<QPolygonF>& rings, const map::Area& area) {
    for (const auto& ring : area.rings) {
        QPolygonF projected;
        projected.reserve(static_cast<qsizetype>(ring.size()));
        for (const map::GeoPoint point : ring) projected.append(Project(point));
        rings.push_back(std::move(projected));
    }
}

}  // namespace

TMapView::Colours TMapView::Colours::For(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Highlight);
    Colours c;
    c.sea = base;
    c.land = Contrast::Mix(base, text, 0.15);
    c.border = Contrast::Readable(Contrast::Mix(base, text, 0.4), c.land, Contrast::Glyph);
    c.dot = Contrast::Readable(palette.color(QPalette::Link), c.land, Contrast::Glyph);
    c.rim = base;
    // Told from the rest of the land by its lightness too, not by its hue alone.
    c.selectedArea = Contrast::Readable(Contrast::Mix(c.land, highlight, 0.5), c.land, 1.5);
    c.selectedBorder = Contrast::Readable(highlight, c.land, Contrast::Glyph);
    c.selectedDot = Contrast::Readable(highlight, c.selectedArea, Contrast::Glyph);
    return c;
}

TMapView::TMapView(QWidget* parent) : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setCursor(Qt::OpenHandCursor);
    Accessible::SetRole(*this, QAccessible::Graphic);
    colours_ = Colours::For(palette());
}

void TMapView::SetMap(const map::PlaceMap* map) {
    std::vector<QPolygonF> land;
    if (map)
        for (const map::County& county : map->Counties()) AddProjected(land, county.outline);
    land_ = MapOutline(std::move(land));
    bounds_ = land_.Bounds();
    dots_.clear();
    selected_ = -1;
    selection_ = MapOutline();
    ShowWhole();
}

void TMapView::SetPlaces(const std::vector<const map::Place*>& places) {
    dots_.clear();
    for (std::size_t line = 0; line < places.size(); ++line)
        if (places[line]) dots_.push_back({Project(places[line]->point), int(line), places[line]});
    Select(selected_);
}

void TMapView::SetSelected(int line) {
    if (line != selected_) Select(line);
}

void TMapView::Select(int line) {
    selected_ = line;
    std::vector<QPolygonF> area;
    const auto dot = std::ranges::find(dots_, line, &Dot::line);
    if (dot != dots_.end()) AddProjected(area, dot->place->outline);
    selection_ = MapOutline(std::move(area));
    update();
}

// ---- The view ----

double TMapView::Scale() const {
    if (bounds_.isEmpty()) return zoom_;
    const double fit = std::min((width() - 2 * kMargin) / bounds_.width(),
                                (height() - 2 * kMargin) / bounds_.height());
    return std::max(fit, 1e-3) * zoom_;
}

QPointF TMapView::Middle() const { return {width() / 2.0, height() / 2.0}; }

QTransform TMapView::ViewTransform() const {
    const double scale = Scale();
    const QPointF middle = Middle();
    QTransform transform;
    transform.translate(middle.x(), middle.y());
    transform.scale(scale, scale);
    transform.translate(-centre_.x(), -centre_.y());
    return transform;
}

QPointF TMapView::ToWidget(QPointF projected) const {
    return (projected - centre_) * Scale() + Middle();
}

QPointF TMapView::ToWidget(map::GeoPoint point) const { return ToWidget(Project(point)); }

int TMapView::LineAt(QPointF at) const {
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

std::vector<int> TMapView::DottedLines() const {
    std::vector<int> lines;
    for (const Dot& dot : dots_) lines.push_back(dot.line);
    return lines;
}

// The point of the map under `at` stays there; zoomed all the way out the whole country shows.
void TMapView::ZoomAt(QPointF at, double factor) {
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
    update();
}

void TMapView::Pan(QPointF by) {
    centre_ -= by / Scale();
    KeepCentreOnMap();
    update();
}

void TMapView::ShowWhole() {
    zoom_ = 1;
    centre_ = bounds_.center();
    update();
}

// Some of the country stays in sight however far the map is moved.
void TMapView::KeepCentreOnMap() {
    if (bounds_.isEmpty()) return;
    centre_.setX(std::clamp(centre_.x(), bounds_.left(), bounds_.right()));
    centre_.setY(std::clamp(centre_.y(), bounds_.top(), bounds_.bottom()));
}

// ---- Drawing ----

void TMapView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), colours_.sea);
    painter.setRenderHint(QPainter::Antialiasing);

    // The outlines are kept scaled; here they are only moved into place.
    const double scale = Scale();
    painter.save();
    painter.translate(Middle() - centre_ * scale);
    // The borders one device pixel wide: a cosmetic pen, drawn straight along the path, where a
    // wider one would first be turned into an outline of its own, at every screen pixel ratio.
    painter.setPen(QPen(colours_.border, 0));
    painter.setBrush(colours_.land);
    painter.drawPath(land_.Path(scale));
    painter.setPen(QPen(colours_.selectedBorder, 1.5));
    painter.setBrush(colours_.selectedArea);
    painter.drawPath(selection_.Path(scale));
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

    if (hasFocus()) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        focus.backgroundColor = colours_.sea;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

void TMapView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        colours_ = Colours::For(palette());
        update();
    }
}

// ---- The mouse and the keys ----

bool TMapView::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int line = LineAt(help->pos());
        const auto dot = std::ranges::find(dots_, line, &Dot::line);
        if (dot == dots_.end()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(help->globalPos(), WidgetText::ForDisplay(dot->place->line), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void TMapView::keyPressEvent(QKeyEvent* event) {
    const QPointF across(width() / double(kKeyPanShare), 0);
    const QPointF down(0, height() / double(kKeyPanShare));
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
            ZoomAt(Middle(), kKeyZoom);
            break;
        case Qt::Key_Minus:
            ZoomAt(Middle(), 1 / kKeyZoom);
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

void TMapView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    pressedAt_ = event->position();
    lastAt_ = event->position();
    dragging_ = false;
}

void TMapView::mouseMoveEvent(QMouseEvent* event) {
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
void TMapView::mouseReleaseEvent(QMouseEvent* event) {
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

void TMapView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        ShowWhole();
    else
        QWidget::mouseDoubleClickEvent(event);
}

void TMapView::wheelEvent(QWheelEvent* event) {
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) ZoomAt(event->position(), std::pow(kWheelStep, notches));
    event->accept();
}

}  // namespace pindora
