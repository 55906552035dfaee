// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "search/Ports.h"
#include "search/SearchRun.h"

namespace pindora {

// Starts a search once the user has stopped changing the search text and the
// options: every change restarts a quiet period of QuietTicks timer ticks, and
// a change while a run is in progress asks that run to stop.
class Scheduler {
public:
    static constexpr int QuietTicks = 5;
    static constexpr int TickMs = 100;

    Scheduler(SearchRun& run, Timer& timer, StatusLine& status, EventPump& pump);

    // A change of the search text, or a click on the case or a scope button.
    void eFindChange();
    // One tick of the timer; the quiet-tick count is the timer's tag.
    void TimTimer();

    // True from the moment a tick starts a run (its yield included) until the
    // run has ended, however it ends.
    bool Starting() const { return starting_; }

private:
    SearchRun& run_;
    Timer& timer_;
    StatusLine& status_;
    EventPump& pump_;
    bool starting_ = false;
};

}  // namespace pindora
