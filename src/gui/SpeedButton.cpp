// SPDX-License-Identifier: MIT
#include "gui/SpeedButton.h"

#include <qdrawutil.h>

#include <QFile>
#include <QKeyEvent>
#include <QPainter>
#include <QRgb>
#include <QStyleOptionFocusRect>
#include <algorithm>
#include <span>

#include "gui/Accessible.h"
#include "gui/Contrast.h"

namespace pindora {

TSpeedButton::TSpeedButton(const QString& caption, const QString& picture, int spacing,
                           QWidget* parent)
    : QToolButton(parent), spacing_(spacing) {
    pictures_.push_back(TransparentPicture(picture));
    for (const qreal ratio : FinerRatios()) {
        QPixmap finer(FinerResource(picture, ratio));
        if (finer.isNull()) finer = pictures_.front();  // drawn coarser rather than not at all
        finer.setDevicePixelRatio(ratio);
        pictures_.push_back(finer);
    }
    setText(caption);
    setFixedSize(Size);
    // A tab stop, but a click leaves the focus where it was.
    setFocusPolicy(Qt::TabFocus);
    setAutoRaise(true);
    Accessible::Install();
    FollowPalette();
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

const std::vector<qreal>& TSpeedButton::FinerRatios() {
    static const std::vector<qreal> ratios{1.25, 1.5, 2.0};
    return ratios;
}

QString TSpeedButton::FinerResource(const QString& resource, qreal ratio) {
    QString base = resource;
    base.truncate(base.lastIndexOf(QLatin1Char('.')));
    return QStringLiteral("%1@%2x.png").arg(base, QString::number(ratio));
}

QPixmap TSpeedButton::PictureFor(qreal ratio) const {
    // The ratios ascend; the finest picture serves every ratio beyond it.
    for (const QPixmap& picture : shown_)
        if (picture.devicePixelRatio() >= ratio - 0.01) return picture;
    return shown_.back();
}

void TSpeedButton::SetAccessKey(QKeySequence key) { setShortcut(key); }

void TSpeedButton::SetGlyph(bool glyph) {
    glyph_ = glyph;
    FollowPalette();
}

QImage TSpeedButton::ReadableGlyph(const QImage& picture, const QColor& face) {
    QImage image = picture.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        std::span line(reinterpret_cast<QRgb*>(image.scanLine(y)), image.width());
        for (QRgb& pixel : line) {
            if (qAlpha(pixel) == 0) continue;
            const QColor readable =
                Contrast::Readable(QColor::fromRgb(pixel), face, Contrast::Glyph);
            pixel = qRgba(readable.red(), readable.green(), readable.blue(), qAlpha(pixel));
        }
    }
    return image;
}

// The pictures and the down face as the palette has them drawn; on a light palette they are
// what they were designed as.
void TSpeedButton::FollowPalette() {
    const QPalette& colours = palette();
    const bool dark = Contrast::IsDark(colours);
    const QColor toolbar = colours.color(QPalette::Window);
    shown_.clear();
    for (const QPixmap& picture : pictures_) {
        if (!dark || !glyph_) {
            shown_.push_back(picture);
            continue;
        }
        QPixmap readable = QPixmap::fromImage(ReadableGlyph(picture.toImage(), toolbar));
        readable.setDevicePixelRatio(picture.devicePixelRatio());
        shown_.push_back(readable);
    }

    // A dark theme's highlight can be nearly white, and the caption with it: the checkerboard's
    // second colour is then taken towards the face until the caption reads on it.
    downFace_ = colours.color(QPalette::Light);
    if (dark) {
        const QColor face = colours.color(QPalette::Button);
        const QColor caption = colours.color(QPalette::ButtonText);
        for (int step = 10; step >= 0; --step) {
            const QColor mixed = Contrast::Mix(face, downFace_, step / 10.0);
            if (Contrast::Ratio(caption, mixed) >= Contrast::Text || step == 0) {
                downFace_ = mixed;
                break;
            }
        }
    }
    update();
}

// The access key clicks the button where the focus is, instead of moving the focus to it.
bool TSpeedButton::event(QEvent* event) {
    if (event->type() == QEvent::Shortcut && isEnabled()) {
        click();
        return true;
    }
    return QToolButton::event(event);
}

void TSpeedButton::changeEvent(QEvent* event) {
    QToolButton::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) FollowPalette();
}

// Space is the button's own key; Enter presses it as well.
void TSpeedButton::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        click();
        return;
    }
    QToolButton::keyPressEvent(event);
}

void TSpeedButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const bool hovered = underMouse();
    const bool sunken = isDown() || isChecked();
    PaintFace(painter, hovered);
    PaintFrame(painter, hovered);
    PaintContent(painter, sunken ? 1 : 0);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(3, 3, -3, -3);
        focus.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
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
    painter.fillRect(rect(), QBrush(downFace_, Qt::Dense4Pattern));
}

void TSpeedButton::PaintFrame(QPainter& painter, bool hovered) const {
    if (isDown() || isChecked()) {
        qDrawShadePanel(&painter, rect(), palette(), true, 1);
    } else if (hovered && isEnabled()) {
        qDrawShadePanel(&painter, rect(), palette(), false, 1);
    }
}

// Picture above caption, the pair centred in the button, moved by shift to the right and down.
// The picture takes the room of its design size, whichever screen it is drawn for.
void TSpeedButton::PaintContent(QPainter& painter, int shift) const {
    const QFontMetrics metrics = fontMetrics();
    const int captionHeight = text().isEmpty() ? 0 : metrics.height();
    const QSize design = Picture().size();
    const int top = (height() - design.height() - spacing_ - captionHeight) / 2 + shift;

    const QRect place(QPoint((width() - design.width()) / 2 + shift, top), design);
    const QPixmap picture = PictureFor(painter.device()->devicePixelRatioF());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawPixmap(place, picture);
    const QRect caption(shift, top + design.height() + spacing_, width(), captionHeight);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(caption, Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, text());
}

}  // namespace pindora
