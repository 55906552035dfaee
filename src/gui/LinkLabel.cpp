// SPDX-License-Identifier: MIT
#include "gui/LinkLabel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include "gui/Accessible.h"
#include "gui/Contrast.h"
#include "gui/Look.h"
#include "gui/ReentryGuard.h"

namespace pindora {

TLinkLabel::TLinkLabel(const QString& text, const QString& hint, QWidget* parent, Colour colour)
    : QLabel(text, parent), colour_(colour) {
    setFont(Look::LinkFont());
    setToolTip(hint);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    setFocusPolicy(Qt::TabFocus);
    Accessible::Install();
    // Later palette changes arrive through changeEvent; this first call gives the link its colour
    // before any has come.
    FollowPalette();
}

// The colour comes from the palette the label would have of its own, that of its parent.
void TLinkLabel::FollowPalette() {
    if (colour_ != Colour::Link) return;
    // setPalette below sends a PaletteChange that comes back here through changeEvent; the nested
    // call returns at once, and following_ stays set until the outer call ends.
    const ReentryGuard guard(following_);
    if (guard.Reentered()) return;
    const QPalette around = parentWidget() ? parentWidget()->palette() : QApplication::palette();
    const QColor window = around.color(QPalette::Window);
    // Starts from the label's own palette so that only the text role changes.
    QPalette own = palette();
    own.setColor(QPalette::WindowText,
                 Contrast::IsDark(around)
                     ? Contrast::Readable(around.color(QPalette::Link), window, Contrast::Text)
                     : QColor(0, 0, 255));
    setPalette(own);
}

void TLinkLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ParentChange)
        FollowPalette();
}

void TLinkLabel::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Enter on the number pad carries KeypadModifier, so that one is masked out; with Ctrl, Alt or
    // Shift held the key goes on to QLabel.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        Activate();
        return;
    }
    QLabel::keyPressEvent(event);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    // Pressing another button while the left one is held clears the flag, so the left release that
    // follows is no click.
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a left press and release with the pointer still inside the label.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // The position is rounded first: in a label 80 pixels wide, x = 79.4 becomes 79 and counts,
    // 79.6 becomes 80 and does not.
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    // Cleared before Activate, because a slot on clicked() may run its own event loop and bring
    // further mouse events here.
    pressed_ = false;
    event->accept();
    if (click) {
        Activate();
    }
}

void TLinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    if (!hasFocus()) return;
    QPainter painter(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    // initFrom leaves this colour unset; a style can use it to choose dots that show against the
    // window.
    focus.backgroundColor = palette().color(QPalette::Window);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
}

}  // namespace pindora
