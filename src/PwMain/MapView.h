// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "PwMain/MapOutline.h"
#include "map/PlaceMap.h"

class QPalette;

namespace pindora {

// The drawing of the map pane: Estonia by its counties, a dot for each listed line whose place
// the map knows, and the selected line's place standing out (its area filled, its dot larger).
//
// The map is drawn in a plain equirectangular projection, the longitude scaled by the cosine of
// the latitude of Estonia's middle so that the country keeps its shape; the whole country fits
// the widget at zoom 1. Everything is drawn as vectors at paint time, so it is sharp at any
// device pixel ratio; the outlines are kept scaled for the present zoom and size (MapOutline).
//
// The mouse: a click on a dot chooses its line, hovering it names it, the wheel zooms at the
// pointer, dragging pans, a double click shows the whole country again. The keys: the arrows pan,
// + and - zoom at the middle, Home and 0 show the whole country.
class TMapView : public QWidget {
    Q_OBJECT

public:
    // The colours the map is drawn in, taken from a palette so that they follow a dark theme:
    // the dots and the borders have the glyph contrast to the land they lie on.
    struct Colours {
        QColor sea;
        QColor land;
        QColor border;
        QColor dot;
        QColor rim;  // around each dot, to part it from what lies under it
        QColor selectedArea;
        QColor selectedBorder;
        QColor selectedDot;
        static Colours For(const QPalette& palette);
    };

    explicit TMapView(QWidget* parent);

    // The map whose counties are drawn, the whole country in view; nullptr: none.
    void SetMap(const map::PlaceMap* map);
    // The places of the listed lines, one for each line in turn: nullptr where the map does not
    // know the line. They must last as long as the map.
    void SetPlaces(const std::vector<const map::Place*>& places);
    // The listed line whose place stands out; -1 for none.
    void SetSelected(int line);
    int Selected() const { return selected_; }

    // What the view shows: the transform from the projected map to the widget's pixels, and
    // where a point of the map lies in the widget.
    QTransform ViewTransform() const;
    QPointF ToWidget(map::GeoPoint point) const;
    // The line of the dot at a point of the widget (the nearest within reach); -1 for none.
    int LineAt(QPointF at) const;
    // The listed lines that have a dot, in the list's order.
    std::vector<int> DottedLines() const;

    // The zoom against the whole country; the view changes that the mouse and the keys make.
    double Zoom() const { return zoom_; }
    void ZoomAt(QPointF at, double factor);
    void Pan(QPointF by);  // moves the map by so many pixels
    void ShowWhole();

    const Colours& Drawn() const { return colours_; }

signals:
    // The user clicked the dot of a listed line.
    void lineClicked(int line);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    struct Dot {
        QPointF at;  // projected
        int line;
        const map::Place* place;
    };

    double Scale() const;
    QPointF Middle() const;
    QPointF ToWidget(QPointF projected) const;
    void KeepCentreOnMap();
    void Select(int line);

    MapOutline land_;  // the counties
    QRectF bounds_;    // of the land, projected
    std::vector<Dot> dots_;
    int selected_ = -1;
    MapOutline selection_;  // the selected place's area

    double zoom_ = 1;
    QPointF centre_;  // the projected point at the widget's middle

    Colours colours_;

    std::optional<QPointF> pressedAt_;  // where the left button went down
    QPointF lastAt_;
    bool dragging_ = false;
};

}  // namespace pindora
