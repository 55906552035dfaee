// SPDX-License-Identifier: MIT
#pragma once

#include <QPixmap>
#include <QToolButton>

namespace pindora {

// A flat toolbar button, 50 x 48, with a picture above its caption. Up and not hovered it has no
// frame and lets the toolbar show through; hovered it gets a thin raised frame; pressed or down
// a thin sunken frame with picture and caption one pixel to the right and down; down and not
// hovered its face is checkered in the face and highlight colours. It never takes the focus.
class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr QSize Size{50, 48};

    // picture: a bitmap resource whose bottom-left colour is see-through; spacing: the gap in
    // pixels between picture and caption.
    TSpeedButton(const QString& caption, const QString& picture, int spacing, QWidget* parent);

    int Spacing() const { return spacing_; }
    const QPixmap& Picture() const { return picture_; }

    // The bitmap with every pixel of its bottom-left pixel's colour made fully transparent.
    static QPixmap TransparentPicture(const QString& resource);

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void PaintFace(QPainter& painter, bool hovered) const;
    void PaintFrame(QPainter& painter, bool hovered) const;
    void PaintContent(QPainter& painter, int shift) const;

    QPixmap picture_;
    int spacing_;
};

}  // namespace pindora
