// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace pindora {

// A label that works as a link: Arial 11 px, underlined, in the link colour. A click anywhere in
// its rectangle counts, not only on the text; the mouse pointer stays as it is. It is a tab stop
// that a click does not focus; with the focus it shows a dotted frame and Enter or Space open it.
//
// The link colour is pure blue on a light palette; on a dark one, where pure blue cannot be read,
// it is the palette's own link colour, made light enough to be read on the window. A link in the
// window-text colour keeps the palette's text colour.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    enum class Colour { Link, WindowText };

    TLinkLabel(const QString& text, const QString& hint, QWidget* parent,
               Colour colour = Colour::Link);

    // Opens the link, as a click does.
    void Activate() { emit clicked(); }

signals:
    void clicked();

protected:
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FollowPalette();

    Colour colour_;
    bool pressed_ = false;
    bool following_ = false;
};

}  // namespace pindora
