// SPDX-License-Identifier: MIT
#pragma once

#include <QTimer>

#include "search/Ports.h"

namespace pindora {

// A QTimer seen as the search's timer: interval 0 stops it, a non-zero
// interval set on a stopped timer starts it, and it carries an integer tag.
class TickTimer : public Timer {
public:
    // The QTimer belongs to `owner` and is named `name`.
    TickTimer(QObject& owner, const char* name);

    QTimer& Clock() const { return clock_; }

    int Interval() const override { return interval_; }
    void SetInterval(int ms) override;
    int Tag() const override { return tag_; }
    void SetTag(int tag) override { tag_ = tag; }

private:
    QTimer& clock_;
    int interval_ = 0;
    int tag_ = 0;
};

}  // namespace pindora
