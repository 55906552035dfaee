// SPDX-License-Identifier: MIT
#include "gui/LinkLabel.h"

#include <QMouseEvent>

#include "gui/Look.h"

namespace pindora {

TLinkLabel::TLinkLabel(const QString& text, const QString& hint, QWidget* parent)
    : QLabel(text, parent) {
    SetLinkLook();
    setToolTip(hint);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TLinkLabel::SetLinkLook() {
    setFont(Look::LinkFont());

    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    setPalette(blue);
}

void TLinkLabel::mousePressEvent(QMouseEvent* event) {
    pressed_ = event->button() == Qt::LeftButton;
    event->accept();
}

// A click is a left press and release with the pointer still inside the label.
void TLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool click = pressed_ && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    pressed_ = false;
    event->accept();
    if (click) {
        emit clicked();
    }
}

}  // namespace pindora
