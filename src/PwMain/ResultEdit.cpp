// SPDX-License-Identifier: MIT
#include "PwMain/ResultEdit.h"

#include <QMimeData>
#include <QTextCursor>
#include <memory>

#include "gui/WidgetText.h"

namespace pindora {

QString TResultEdit::SelectedText() const {
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QStringLiteral("\r\n"));
    return WidgetText::FromDisplay(text);
}

// Plain text alone: the text as the list shows it must not come along in
// another format.
QMimeData* TResultEdit::createMimeDataFromSelection() const {
    auto data = std::make_unique<QMimeData>();
    data->setText(SelectedText());
    return data.release();
}

}  // namespace pindora
