// SPDX-License-Identifier: MIT
#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

namespace pindora {

// Places a top-level window by its outer rectangle, frame included, as the
// settings store and the minimum size measure it. Qt sizes a window by its
// client area, and the window system tells the frame only once the window is
// on screen. Until then the frame is taken to be `assumed`; when the real one
// becomes known the minimum is worked out again and the placement asked for
// is applied again, until the user resizes the window or, once it has been
// placed, takes it out of the normal state.
//
// The placement asked for is kept as given; what is applied is that
// placement brought within the screens' available areas (FitOnScreens). A
// window that comes up maximized gets it when it is first restored, wherever
// the window system still reports the window at that moment.
class OuterFrame : public QObject {
public:
    OuterFrame(QWidget& window, QMargins assumed);

    // The outer rectangle's top-left corner and size.
    QPoint Position() const;
    QSize Size() const;

    // The normal placement asked for. A width or height equal to the present
    // one changes nothing, so that a client area stays as designed when the
    // frame turns out to differ.
    void SetLeft(int left);
    void SetTop(int top);
    void SetWidth(int width);
    void SetHeight(int height);
    void SetMinimum(QSize outer);
    // An outer width the window asks for itself while it is open (a pane shown or hidden):
    // unlike SetWidth, a window on screen keeps the place it has, moved only as far as the
    // screens need. The outer width it was given.
    int SetOwnWidth(int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame as the window system reports it once the window is exposed,
    // before that the assumed one.
    QMargins Margins() const;
    bool Exposed() const;
    bool Normal() const;
    void KeepNormalPlacement();
    void FrameMayHaveChanged();
    void ApplyMinimum();
    void Place();
    void PlaceRestored();
    void Resized();

    QWidget& window_;
    QMargins margins_;
    QSize minimum_;
    // The placement asked for; what is not asked for keeps the outer position
    // and the client size that the window had before.
    std::optional<int> wantedLeft_;
    std::optional<int> wantedTop_;
    std::optional<int> wantedWidth_;
    std::optional<int> wantedHeight_;
    QRect before_;            // position of the frame, size of the client area
    QSize requested_;         // the client size last asked for here
    bool following_ = true;   // a new frame brings the placement asked for again
    bool placed_ = false;     // placed in the normal state with the real frame
    bool adjusting_ = false;  // the window's size is being set here
    bool watchingWindow_ = false;
};

}  // namespace pindora
