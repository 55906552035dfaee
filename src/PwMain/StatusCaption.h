// SPDX-License-Identifier: MIT
#pragma once

#include "PwMain/StatusPanel.h"
#include "base/Texts.h"
#include "gui/WidgetText.h"
#include "search/Ports.h"

namespace pindora {

// The status line: the caption of the status panel. When a search has ended, its outcome, the
// number of lines listed and the status text ("12 kohta. Valmis."), is announced to a screen
// reader. The waiting and searching texts that every key brings are not, nor the end of a run
// that new input cut short: the timer is already counting again for the next one.
class StatusCaption : public StatusLine {
public:
    StatusCaption(TStatusPanel& panel, const ResultList& results, const Timer& timer)
        : panel_(panel), results_(results), timer_(timer) {}

    void SetStatus(std::string_view text) override {
        const QString status = WidgetText::FromBytes(text);
        panel_.SetStatus(status);
        if (text.empty() || text == Texts::StatusWaiting || text == Texts::StatusSearching ||
            timer_.Interval() != 0)
            return;
        panel_.Announce(Outcome(results_.Count(), status));
    }

    // "1 koht. Valmis.", "12 kohta. Valmis."
    static QString Outcome(int lines, const QString& status) {
        return QStringLiteral("%1 %2. %3")
            .arg(lines)
            .arg(lines == 1 ? QStringLiteral("koht") : QStringLiteral("kohta"), status);
    }

private:
    TStatusPanel& panel_;
    const ResultList& results_;
    const Timer& timer_;
};

}  // namespace pindora
