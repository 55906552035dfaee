#include "PwAbout/LinkLabel.h"

#include <QMouseEvent>

namespace pindora {

TLinkLabel::TLinkLabel(const QString& text, const QString& hint, QWidget* parent)
    : QLabel(text, parent) {
    SetLinkLook();
    setToolTip(hint);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
}

void TLinkLabel::SetLinkLook() {
    QFont linkFont(QStringLiteral("Arial"));
    linkFont.setPixelSize(11);
    linkFont.setUnderline(true);
    setFont(linkFont);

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
