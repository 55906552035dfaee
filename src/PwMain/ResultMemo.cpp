// SPDX-License-Identifier: MIT
#include "PwMain/ResultMemo.h"

#include <QTextCursor>

#include "gui/WidgetText.h"

namespace pindora {

void ResultMemo::Clear() {
    memo_.clear();
    count_ = 0;
}

void ResultMemo::Append(std::string_view line) {
    memo_.appendPlainText(Shown(line));
    // Appending carries the caret, and the view with it, to the end; the user
    // reads the results from the top.
    memo_.moveCursor(QTextCursor::Start);
    ++count_;
}

QString ResultMemo::Shown(std::string_view line) {
    if (line.size() <= ShownBytes) return WidgetText::ForDisplay(line);
    return WidgetText::ForDisplay(line.substr(0, ShownBytes)) + CutMark();
}

}  // namespace pindora
