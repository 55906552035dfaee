// SPDX-License-Identifier: MIT
#include "gui/OuterFrame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "gui/ReentryGuard.h"
#include "gui/ScreenFit.h"

namespace pindora {

namespace {

QList<QRect> AvailableAreas() {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

}  // namespace

OuterFrame::OuterFrame(QWidget& window, QMargins assumed) : window_(window), margins_(assumed) {
    window_.installEventFilter(this);
}

bool OuterFrame::Exposed() const {
    const QWindow* handle = window_.windowHandle();
    return handle && handle->isExposed();
}

bool OuterFrame::Normal() const { return window_.windowState() == Qt::WindowNoState; }

QMargins OuterFrame::Margins() const {
    return Exposed() ? window_.windowHandle()->frameMargins() : margins_;
}

// Before the window is on screen Qt keeps the position asked for as that of
// the frame; afterwards it keeps the client area's.
QPoint OuterFrame::Position() const {
    if (!Exposed()) return window_.pos();
    const QMargins frame = Margins();
    return window_.geometry().topLeft() - QPoint(frame.left(), frame.top());
}

QSize OuterFrame::Size() const { return window_.size().grownBy(Margins()); }

void OuterFrame::KeepNormalPlacement() {
    if (!before_.isValid()) before_ = QRect(Position(), window_.size());
}

void OuterFrame::SetLeft(int left) {
    KeepNormalPlacement();
    wantedLeft_ = left;
    Place();
}

void OuterFrame::SetTop(int top) {
    KeepNormalPlacement();
    wantedTop_ = top;
    Place();
}

void OuterFrame::SetWidth(int width) {
    if (width == Size().width()) return;
    KeepNormalPlacement();
    wantedWidth_ = width;
    Place();
}

void OuterFrame::SetHeight(int height) {
    if (height == Size().height()) return;
    KeepNormalPlacement();
    wantedHeight_ = height;
    Place();
}

int OuterFrame::SetOwnWidth(int width) {
    if (Exposed() && Normal()) {
        KeepNormalPlacement();
        wantedLeft_ = Position().x();
        wantedTop_ = Position().y();
        wantedHeight_ = Size().height();
    }
    SetWidth(width);
    return Size().width();
}

void OuterFrame::SetMinimum(QSize outer) {
    minimum_ = outer;
    ApplyMinimum();
}

void OuterFrame::ApplyMinimum() {
    const QMargins frame = Margins();
    {
        const ReentryGuard adjusting(adjusting_);
        window_.setMinimumSize(std::max(0, minimum_.width() - frame.left() - frame.right()),
                               std::max(0, minimum_.height() - frame.top() - frame.bottom()));
    }
    requested_ = window_.size();
}

// The placement asked for, within the screens. On screen the window gets its
// position and size in one step, from the placement itself: around a change
// of state Qt may still hold the maximized geometry, and a resize alone would
// carry that position along.
void OuterFrame::Place() {
    if (!before_.isValid()) return;  // nothing asked for
    const bool exposed = Exposed();
    if (exposed && !Normal()) return;  // placed when restored
    const QMargins frame = Margins();
    const QSize frameSize = QSize(0, 0).grownBy(frame);
    const WantedRect wanted{
        wantedLeft_.value_or(before_.left()),
        wantedTop_.value_or(before_.top()),
        wantedWidth_.value_or(before_.width() + frameSize.width()),
        wantedHeight_.value_or(before_.height() + frameSize.height()),
    };
    const QRect outer = FitOnScreens(wanted, minimum_, AvailableAreas());
    const QSize client = outer.size().shrunkBy(frame);
    {
        const ReentryGuard adjusting(adjusting_);
        if (exposed) {
            window_.setGeometry(QRect(outer.topLeft() + QPoint(frame.left(), frame.top()), client));
            placed_ = true;
        } else {
            window_.move(outer.topLeft());
            window_.resize(client);
        }
    }
    requested_ = window_.size();  // as the minimum size allows
}

void OuterFrame::PlaceRestored() {
    if (Normal() && !placed_) Place();
}

void OuterFrame::FrameMayHaveChanged() {
    const QMargins now = Margins();
    if (now == margins_) return;
    margins_ = now;
    ApplyMinimum();
    if (following_ && Normal()) Place();
}

// A size not asked for here, once the window has been placed, is the user's
// choice, and from then on the window keeps its client area whatever the
// frame does.
void OuterFrame::Resized() {
    if (placed_ && !adjusting_ && Normal() && Margins() == margins_ && window_.size() != requested_)
        following_ = false;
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
            if (watched != &window_) break;
            if (!Normal()) {
                // Once placed, the window system keeps the normal placement.
                if (placed_) following_ = false;
            } else if (!placed_) {
                // A window that came up maximized gets its placement once it
                // is restored, now that the real frame is known.
                QMetaObject::invokeMethod(this, &OuterFrame::PlaceRestored, Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
    return false;
}

}  // namespace pindora
