// SPDX-License-Identifier: MIT
#include "PwMain/StatusPanel.h"

#include <QAccessible>
#include <QPainter>
#include <algorithm>

#include "gui/Accessible.h"

namespace pindora {

TStatusPanel::TStatusPanel(QWidget* parent) : QFrame(parent) {
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    Accessible::SetRole(*this, QAccessible::StatusBar);
    setAccessibleName(QStringLiteral("Olek"));
}

void TStatusPanel::SetStatus(const QString& text) {
    if (text == text_) return;
    text_ = text;
    update();
}

QRect TStatusPanel::CaptionRect() const {
    QRect room = contentsRect();
    for (const QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(this)) room.setRight(std::min(room.right(), child->x() - 1));
    return room;
}

QString TStatusPanel::ShownText() const {
    return fontMetrics().elidedText(text_, Qt::ElideRight, std::max(0, CaptionRect().width()));
}

// The change of name is the event a screen reader hears; it is sent whether or not the toolkit
// sends one of its own for the new name.
void TStatusPanel::Announce(const QString& outcome) {
    setAccessibleName(outcome);
    QAccessibleEvent changed(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&changed);
    emit announced(outcome);
}

void TStatusPanel::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(CaptionRect(), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     ShownText());
}

}  // namespace pindora
