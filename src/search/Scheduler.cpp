// SPDX-License-Identifier: MIT
#include "search/Scheduler.h"

#include "base/Texts.h"

namespace pindora {

Scheduler::Scheduler(SearchRun& run, Timer& timer, StatusLine& status, EventPump& pump)
    : run_(run), timer_(timer), status_(status), pump_(pump) {}

void Scheduler::eFindChange() {
    timer_.SetTag(0);
    if (timer_.Interval() == 0) timer_.SetInterval(TickMs);
    run_.RequestStop();
}

void Scheduler::TimTimer() {
    if (timer_.Tag() < QuietTicks) {
        timer_.SetTag(timer_.Tag() + 1);
        status_.SetStatus(Texts::StatusWaiting);
        return;
    }
    if (run_.Busy()) {
        // The ticks ran out inside a run's yield: end that run; a later tick
        // starts the new one.
        run_.RequestStop();
        return;
    }
    timer_.SetInterval(0);
    status_.SetStatus(Texts::StatusSearching);
    struct Flag {
        bool& flag;
        bool was;
        explicit Flag(bool& f) : flag(f), was(f) { flag = true; }
        ~Flag() { flag = was; }
    } starting{starting_};
    pump_.ProcessEvents();
    run_.GetData();
}

}  // namespace pindora
