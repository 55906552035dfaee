// SPDX-License-Identifier: MIT
#pragma once

#include <QLabel>

#include "gui/WidgetText.h"
#include "search/Ports.h"

namespace pindora {

// The status line: the caption of the status panel.
class StatusCaption : public StatusLine {
public:
    explicit StatusCaption(QLabel& panel) : panel_(panel) {}

    void SetStatus(std::string_view text) override { panel_.setText(WidgetText::FromBytes(text)); }

private:
    QLabel& panel_;
};

}  // namespace pindora
