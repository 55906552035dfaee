#include "PwMain/ResultMemo.h"

#include "gui/WidgetText.h"

namespace pindora {

void ResultMemo::Clear() {
    memo_.clear();
    count_ = 0;
}

void ResultMemo::Append(std::string_view line) {
    memo_.appendPlainText(Shown(line));
    ++count_;
}

QString ResultMemo::Shown(std::string_view line) {
    if (line.size() <= ShownBytes) return WidgetText::ForDisplay(line);
    return WidgetText::ForDisplay(line.substr(0, ShownBytes)) + CutMark();
}

}  // namespace pindora
