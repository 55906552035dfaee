// SPDX-License-Identifier: MIT
#include "PwMain/ResultMemo.h"

#include <QTextCursor>

#include "gui/WidgetText.h"

namespace pindora {

void ResultMemo::Clear() {
    lines_.clear();
    memo_.clear();
    count_ = 0;
}

void ResultMemo::Append(std::string_view line) {
    lines_.emplace_back(line.size() <= ShownBytes ? line : std::string_view());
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
