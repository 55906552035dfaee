// SPDX-License-Identifier: MIT
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QTransform>
#include <QWidget>
#include <optional>
#include <vector>

#include "map/PlaceMap.h"
#include "mappane/MapBorders.h"
#include "mappane/MapFit.h"
#include "mappane/MapLayers.h"
#include "mappane/PlaceDetails.h"

class QPainter;
class QPalette;

namespace pindora {

// The drawing of the map pane: Estonia by its counties, a dot for each listed line whose place
// the map knows with the place's name beside it, and the selected line's place standing out (its
// area filled, its dot larger, its name always shown on a plate of the selection's colour, its
// municipality tinted).
//
// The map is drawn in the projection of MapProjection.h; the whole country fits the widget at
// zoom 1. After each list of places the view fits them (MapFit.h): a lone place with the land
// around it, several places all in sight, places spread over the country the whole country; the
// user's own zoom and pan hold until the next list. Choosing a place out of sight brings it into
// the middle. What shows depends on how far in the view is: the counties' names at the whole
// country, the municipalities' borders and names from where a municipality is large enough to
// read, the settlements' borders and names further in. The names never overlap one another or a dot
// (LabelPlacer.h); a scale bar stands in the lower left corner (ScaleBar.h). Everything is drawn
// as vectors at paint time, so it is sharp at any device pixel ratio; the outlines are kept
// scaled for the present zoom, for the land in and around the view (MapBorders).
//
// The mouse: a click on a dot chooses its line, hovering it names it, the wheel zooms at the
// pointer, dragging pans, a double click shows the whole country again. The keys: the arrows pan,
// + and - zoom about the selected place while it is in sight (else about the middle), Home and 0
// show the whole country, Ctrl+C (and the context menu) copies the view as a picture.
class MapView : public QWidget {
    Q_OBJECT

public:
    // The colours the map is drawn in, taken from a palette so that they follow a dark theme:
    // the dots and the county borders have the glyph contrast to the land they lie on, the names
    // the text contrast to their plates.
    struct Colours {
        QColor sea;
        QColor land;
        QColor border;  // of the counties, and the coast
        QColor municipalityBorder;
        QColor settlementBorder;
        QColor dot;
        QColor rim;  // around each dot, to part it from what lies under it
        QColor selectedArea;
        QColor selectedBorder;
        QColor selectedDot;
        QColor home;   // the selected place's municipality
        QColor plate;  // under a name and the scale bar
        QColor text;
        QColor chosenPlate;  // under the chosen place's name
        QColor chosenText;
        QColor quiet;  // the names of the counties and municipalities
        static Colours For(const QPalette& palette);
    };

    // What the view shows, from how far in it is (pixels a kilometre).
    struct Layers {
        bool countyNames = false;
        bool municipalities = false;  // their borders and names
        bool settlements = false;     // their borders
        friend bool operator==(const Layers&, const Layers&) = default;
    };
    static Layers LayersAt(double pixelsPerKm);

    // A name the last paint wrote, in the widget's pixels.
    struct Label {
        QString text;
        QRectF rect;
        int line = -1;  // of the listed place it names; -1 for an area's name
    };

    explicit MapView(QWidget* parent);

    // The map whose counties are drawn, the whole country in view; nullptr: none.
    void SetMap(const map::PlaceMap* map);
    // The places of the listed lines, one for each line in turn: nullptr where the map does not
    // know the line. They must last as long as the map. The view fits them.
    void SetPlaces(const std::vector<const map::Place*>& places);
    // The listed line whose place stands out; -1 for none. A place out of sight is brought into
    // the middle, the view zoomed out as far as its area needs to fit.
    void SetSelected(int line);
    int Selected() const { return selected_; }

    // What the view shows: the transform from the projected map to the widget's pixels, and
    // where a point of the map lies in the widget.
    QTransform ViewTransform() const;
    QPointF ToWidget(map::GeoPoint point) const;
    // The line of the dot at a point of the widget (the nearest within reach); -1 for none.
    int LineAt(QPointF at) const;
    // The listed lines that have a dot, in the list's order, and those whose dot is in sight.
    std::vector<int> DottedLines() const;
    std::vector<int> LinesInView() const;
    // The land in sight, in words (PlaceDetails::ViewArea).
    QString AreaInWords() const;
    // How many metres a pixel of the widget spans, and what shows at that.
    double MetresPerPixel() const;
    Layers Shown() const { return LayersAt(1000 / MetresPerPixel()); }
    // The names the last paint wrote, and the scale bar it drew.
    const std::vector<Label>& Labels() const { return labels_; }
    QString ScaleText() const { return scaleText_; }

    // The zoom against the whole country; the view changes that the mouse and the keys make.
    double Zoom() const { return zoom_; }
    void ZoomAt(QPointF at, double factor);
    void Pan(QPointF by);  // moves the map by so many pixels
    void ShowWhole();

    // The view as a picture at the screen's pixel ratio, without the focus frame.
    QImage Picture();
    void CopyPicture();

    const Colours& Drawn() const { return colours_; }

signals:
    // The user clicked the dot of a listed line.
    void lineClicked(int line);
    // What the view shows changed: another place, zoom or size.
    void viewChanged();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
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
        QString label;
    };
    double WholeScale() const;
    double Scale() const;
    QPointF Middle() const;
    QPointF ToWidget(QPointF projected) const;
    QRectF Visible() const;  // the projected rectangle in sight
    const Dot* SelectedDot() const;
    void KeepCentreOnMap();
    void Select(int line);
    void FitToPlaces();
    void BringIntoView(const Dot& dot);
    void Changed();
    void Paint(QPainter& painter, bool withFocus);
    void PaintLabels(QPainter& painter, const Layers& layers, const QRectF& scaleBar);
    QRectF PaintScaleBar(QPainter& painter);

    MapLayers layers_;

    std::vector<Dot> dots_;
    int selected_ = -1;
    MapBorders selection_;  // the selected place's area
    MapBorders home_;       // the selected place's municipality, by its settlements

    double zoom_ = 1;
    QPointF centre_;           // the projected point at the widget's middle
    bool followsList_ = true;  // the view is the fit of the places, fitted again on a resize

    Colours colours_;
    std::vector<Label> labels_;
    QString scaleText_;

    std::optional<QPointF> pressedAt_;  // where the left button went down
    QPointF lastAt_;
    bool dragging_ = false;
};

}  // namespace pindora
