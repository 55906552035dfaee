// SPDX-License-Identifier: MIT
#pragma once

#include <QKeySequence>
#include <QPixmap>
#include <QToolButton>
#include <vector>

namespace pindora {

// A flat toolbar button, 50 x 48, with a picture above its caption. Up and not hovered it has no
// frame and lets the toolbar show through; hovered it gets a thin raised frame; pressed or down
// a thin sunken frame with picture and caption one pixel to the right and down; down and not
// hovered its face is checkered in the face and highlight colours.
//
// It is a tab stop that a click does not focus; with the focus it shows a dotted frame, and
// Space or Enter press it. Its access key (Alt and a letter of its caption) presses it without
// moving the focus, so that Copy still finds the control the user was working in. Every way of
// pressing it, the screen reader's press included, is a click.
//
// On a dark palette a glyph picture (a letter or sign on a see-through ground) is lightened
// where it would not stand out from the toolbar, and a down button's face keeps its caption
// readable; on a light palette both are drawn as they are.
class TSpeedButton : public QToolButton {
    Q_OBJECT

public:
    static constexpr QSize Size{50, 48};

    // picture: a bitmap resource whose bottom-left colour is see-through, with the same picture
    // drawn for finer screens beside it (see Pictures); spacing: the gap in pixels between
    // picture and caption.
    TSpeedButton(const QString& caption, const QString& picture, int spacing, QWidget* parent);

    int Spacing() const { return spacing_; }
    // The picture for screens of one pixel per unit.
    const QPixmap& Picture() const { return pictures_.front(); }
    // The picture drawn for a device pixel ratio: the finest one not coarser than the ratio
    // asks for, with its own ratio set.
    QPixmap PictureFor(qreal ratio) const;

    // The access key, Alt and a letter; it is also named in the hint.
    void SetAccessKey(QKeySequence key);
    // Marks the picture as a glyph that a dark palette lightens.
    void SetGlyph(bool glyph);

    // The bitmap with every pixel of its bottom-left pixel's colour made fully transparent.
    static QPixmap TransparentPicture(const QString& resource);
    // The device pixel ratios the pictures are drawn for besides 1, and the resource of the
    // picture for one of them: "all.bmp" at 1.5 is "all@1.5x.png".
    static const std::vector<qreal>& FinerRatios();
    static QString FinerResource(const QString& resource, qreal ratio);
    // In a dark palette, the picture as drawn on `face`: each pixel with less than the glyph
    // contrast to the face is lightened until it has it.
    static QImage ReadableGlyph(const QImage& picture, const QColor& face);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void FollowPalette();
    void PaintFace(QPainter& painter, bool hovered) const;
    void PaintFrame(QPainter& painter, bool hovered) const;
    void PaintContent(QPainter& painter, int shift) const;

    std::vector<QPixmap> pictures_;  // at 1, then at FinerRatios()
    std::vector<QPixmap> shown_;     // the same, as the palette has them drawn
    int spacing_;
    bool glyph_ = false;
    QColor downFace_;  // the second colour of a down button's checkerboard
};

}  // namespace pindora
