// SPDX-License-Identifier: MIT
#include "gui/SpeedButton.h"

#include <qdrawutil.h>

#include <QPainter>
#include <QRgb>
#include <algorithm>
#include <span>

namespace pindora {

TSpeedButton::TSpeedButton(const QString& caption, const QString& picture, int spacing,
                           QWidget* parent)
    : QToolButton(parent), picture_(TransparentPicture(picture)), spacing_(spacing) {
    setText(caption);
    setFixedSize(Size);
    setFocusPolicy(Qt::NoFocus);
    setAutoRaise(true);
}

QPixmap TSpeedButton::TransparentPicture(const QString& resource) {
    QImage image = QImage(resource).convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) {
        return {};
    }
    const QRgb seeThrough = image.pixel(0, image.height() - 1);
    for (int y = 0; y < image.height(); ++y) {
        std::span line(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
        std::ranges::replace(line, seeThrough, qRgba(0, 0, 0, 0));
    }
    return QPixmap::fromImage(image);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hovered = underMouse();
    const bool sunken = isDown() || isChecked();
    PaintFace(painter, hovered);
    PaintFrame(painter, hovered);
    PaintContent(painter, sunken ? 1 : 0);
}

void TSpeedButton::enterEvent(QEnterEvent* event) {
    QToolButton::enterEvent(event);
    update();
}

void TSpeedButton::leaveEvent(QEvent* event) {
    QToolButton::leaveEvent(event);
    update();
}

// Only a down button the pointer is not over has a face of its own: a fine checkerboard of the
// face colour and the highlight colour. Otherwise the toolbar shows through.
void TSpeedButton::PaintFace(QPainter& painter, bool hovered) const {
    if (!isChecked() || hovered) {
        return;
    }
    painter.fillRect(rect(), palette().color(QPalette::Button));
    painter.fillRect(rect(), QBrush(palette().color(QPalette::Light), Qt::Dense4Pattern));
}

void TSpeedButton::PaintFrame(QPainter& painter, bool hovered) const {
    if (isDown() || isChecked()) {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    } else if (hovered && isEnabled()) {
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    }
}

// Picture above caption, the pair centred in the button, moved by shift to the right and down.
void TSpeedButton::PaintContent(QPainter& painter, int shift) const {
    const QFontMetrics metrics = fontMetrics();
    const int captionHeight = text().isEmpty() ? 0 : metrics.height();
    const int pictureHeight = picture_.height();
    const int top = (height() - pictureHeight - spacing_ - captionHeight) / 2 + shift;

    painter.drawPixmap((width() - picture_.width()) / 2 + shift, top, picture_);
    const QRect caption(shift, top + pictureHeight + spacing_, width(), captionHeight);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}

}  // namespace pindora
