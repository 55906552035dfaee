#include "PwMain/ResultMemo.h"

#include "gui/WidgetText.h"

namespace pindora {

void ResultMemo::Clear() {
    memo_.clear();
    count_ = 0;
}

void ResultMemo::Append(std::string_view line) {
    memo_.appendPlainText(WidgetText::ForDisplay(line));
    ++count_;
}

}  // namespace pindora
