#include "gui/OuterFrame.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pindora {

OuterFrame::OuterFrame(QWidget& window, QMargins assumed) : window_(window), margins_(assumed) {
    window_.installEventFilter(this);
}

QMargins OuterFrame::Margins() const {
    const QWindow* handle = window_.windowHandle();
    if (!handle || !handle->isExposed()) return margins_;
    return handle->frameMargins();
}

// Before the window is on screen Qt keeps the position asked for as that of
// the frame; afterwards it keeps the client area's.
QPoint OuterFrame::Position() const {
    const QWindow* handle = window_.windowHandle();
    if (!handle || !handle->isExposed()) return window_.pos();
    const QMargins frame = handle->frameMargins();
    return window_.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QSize OuterFrame::Size() const { return window_.size().grownBy(Margins()); }

void OuterFrame::SetWidth(int width) {
    if (width == Size().width()) return;
    wantedWidth_ = width;
    ApplyWanted();
}

void OuterFrame::SetHeight(int height) {
    if (height == Size().height()) return;
    wantedHeight_ = height;
    ApplyWanted();
}

void OuterFrame::SetMinimum(QSize outer) {
    minimum_ = outer;
    ApplyMinimum();
}

void OuterFrame::ApplyMinimum() {
    const QMargins frame = Margins();
    adjusting_ = true;
    window_.setMinimumSize(std::max(0, minimum_.width() - frame.left() - frame.right()),
                           std::max(0, minimum_.height() - frame.top() - frame.bottom()));
    adjusting_ = false;
    if (wantedWidth_ || wantedHeight_) requested_ = window_.size();
}

void OuterFrame::ApplyWanted() {
    if (!wantedWidth_ && !wantedHeight_) return;
    const QMargins frame = Margins();
    const QSize client = window_.size();
    adjusting_ = true;
    window_.resize(wantedWidth_ ? *wantedWidth_ - frame.left() - frame.right() : client.width(),
                   wantedHeight_ ? *wantedHeight_ - frame.top() - frame.bottom() : client.height());
    adjusting_ = false;
    requested_ = window_.size();  // as the minimum size allows
}

void OuterFrame::FrameMayHaveChanged() {
    const QMargins now = Margins();
    if (now == margins_) return;
    margins_ = now;
    ApplyMinimum();
    if (window_.windowState() == Qt::WindowNoState) ApplyWanted();
}

// A size not asked for here is the user's (or the window system's) choice, and
// from then on the window keeps its client area whatever the frame does.
void OuterFrame::Resized() {
    if (!adjusting_ && window_.windowState() == Qt::WindowNoState && Margins() == margins_ &&
        window_.size() != requested_) {
        wantedWidth_.reset();
        wantedHeight_.reset();
    }
}

bool OuterFrame::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::Show:
            // The window system tells the frame of a window it has exposed.
            if (!watchingWindow_ && watched == &window_ && window_.windowHandle()) {
                window_.windowHandle()->installEventFilter(this);
                watchingWindow_ = true;
            }
            FrameMayHaveChanged();
            break;
        case QEvent::Expose:
        case QEvent::Move:
            FrameMayHaveChanged();
            break;
        case QEvent::Resize:
            if (watched == &window_) {
                FrameMayHaveChanged();
                Resized();
            }
            break;
        case QEvent::WindowStateChange:
            // A window that came up maximized gets its outer size once it is
            // restored, now that the real frame is known.
            if (watched == &window_ && window_.windowState() == Qt::WindowNoState)
                QMetaObject::invokeMethod(this, &OuterFrame::ApplyWanted, Qt::QueuedConnection);
            break;
        default:
            break;
    }
    return false;
}

}  // namespace pindora
