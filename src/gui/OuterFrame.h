#pragma once

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <optional>

class QWidget;

namespace pindora {

// Sizes a top-level window by its outer rectangle, frame included, as the
// settings store and the minimum size measure it. Qt sizes a window by its
// client area, and the window system tells the frame only once the window is
// on screen. Until then the frame is taken to be `assumed`; when the real one
// becomes known the minimum is worked out again, and an outer size asked for
// earlier is applied again (for a window that is maximized by then, when it is
// restored), until the user resizes the window.
class OuterFrame : public QObject {
public:
    OuterFrame(QWidget& window, QMargins assumed);

    // The outer rectangle's top-left corner and size.
    QPoint Position() const;
    QSize Size() const;
    // A width or height equal to the present one changes nothing, so that a
    // client area stays as designed when the frame turns out to differ.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetMinimum(QSize outer);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame as the window system reports it once the window is exposed,
    // before that the assumed one.
    QMargins Margins() const;
    void FrameMayHaveChanged();
    void ApplyMinimum();
    void ApplyWanted();
    void Resized();

    QWidget& window_;
    QMargins margins_;
    QSize minimum_;
    std::optional<int> wantedWidth_;
    std::optional<int> wantedHeight_;
    QSize requested_;  // the client size last asked for here
    bool adjusting_ = false;
    bool watchingWindow_ = false;
};

}  // namespace pindora
