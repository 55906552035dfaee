// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

namespace pindora {

// A label that works as a link: Arial 11 px, underlined, pure blue. A click anywhere in its
// rectangle counts, not only on the text; the mouse pointer stays as it is.
class TLinkLabel : public QLabel {
    Q_OBJECT

public:
    TLinkLabel(const QString& text, const QString& hint, QWidget* parent);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void SetLinkLook();

    bool pressed_ = false;
};

}  // namespace pindora
