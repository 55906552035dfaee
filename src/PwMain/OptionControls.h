// SPDX-License-Identifier: MIT
#pragma once

#include <QAbstractButton>
#include <QLineEdit>

#include "gui/WidgetText.h"
#include "search/Ports.h"

namespace pindora {

// The search field and the option buttons as the search reads them.
class OptionControls : public SearchOptions {
public:
    struct Controls {
        const QLineEdit& find;
        const QAbstractButton& caseButton;
        const QAbstractButton& all;
        const QAbstractButton& towns;
        const QAbstractButton& rural;
    };

    explicit OptionControls(Controls controls) : c_(controls) {}

    Cp1257::Encoded SearchText() const override { return WidgetText::ToBytes(c_.find.text()); }
    bool CaseDown() const override { return c_.caseButton.isChecked(); }
    bool AllDown() const override { return c_.all.isChecked(); }
    bool LinnDown() const override { return c_.towns.isChecked(); }
    bool MaaDown() const override { return c_.rural.isChecked(); }

private:
    Controls c_;
};

}  // namespace pindora
