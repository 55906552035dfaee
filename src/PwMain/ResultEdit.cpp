// SPDX-License-Identifier: MIT
#include "PwMain/ResultEdit.h"

#include <QEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <memory>

#include "gui/Contrast.h"
#include "gui/WidgetText.h"

namespace pindora {

QString TResultEdit::SelectedText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return WidgetText::FromDisplay(text);
}

QColor TResultEdit::MarkColour(const QPalette& palette) {
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const QColor highlight = palette.color(QPalette::Active, QPalette::Highlight);
    // As much of the highlight as leaves the text its contrast, at most a third.
    for (double share = 0.35; share > 0.05; share -= 0.05) {
        const QColor mark = Contrast::Mix(base, highlight, share);
        if (Contrast::Ratio(text, mark) >= Contrast::Text) return mark;
    }
    return Contrast::Mix(base, highlight, 0.05);
}

// Made anew every time: the list's lines may have changed under the same number.
void TResultEdit::MarkLine(int line) {
    marked_ = line;
    ShowMark();
}

void TResultEdit::ShowMark() {
    QList<QTextEdit::ExtraSelection> marks;
    const QTextBlock block = document()->findBlockByNumber(marked_);
    if (marked_ >= 0 && block.isValid()) {
        QTextEdit::ExtraSelection mark;
        mark.cursor = QTextCursor(block);
        mark.format.setBackground(MarkColour(palette()));
        mark.format.setProperty(QTextFormat::FullWidthSelection, true);
        marks.append(mark);
    }
    setExtraSelections(marks);
}

void TResultEdit::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) ShowMark();
}

// Plain text alone: the text as the list shows it must not come along in
// another format.
QMimeData* TResultEdit::createMimeDataFromSelection() const {
    auto data = std::make_unique<QMimeData>();
    data->setText(SelectedText());
    return data.release();
}

}  // namespace pindora
