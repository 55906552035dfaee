// SPDX-License-Identifier: MIT
#pragma once

#include <QFrame>
#include <QString>

namespace pindora {

// The status panel: a sunken panel whose caption is the status line, drawn on one line from the
// left edge inside the bevel and centred vertically. The caption ends before the controls that
// lie at the panel's right end (the sponsor link): a text too long for the room left is cut
// short with an ellipsis rather than running under them.
//
// Assistive tools see it as the window's status bar. Its name is the last outcome it announced,
// so that a screen reader's "read the status bar" says it; announcing one changes the name, which
// the screen reader speaks.
class TStatusPanel : public QFrame {
    Q_OBJECT
    Q_PROPERTY(QString text READ Text)

public:
    explicit TStatusPanel(QWidget* parent);

    QString Text() const { return text_; }
    void SetStatus(const QString& text);
    // The caption as it is drawn, cut short where it has to be.
    QString ShownText() const;
    // Where the caption is drawn: inside the bevel, left of the controls at the right end.
    QRect CaptionRect() const;

    // Tells a screen reader the outcome of a search.
    void Announce(const QString& outcome);

signals:
    void announced(const QString& outcome);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
};

}  // namespace pindora
