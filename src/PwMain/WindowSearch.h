// SPDX-License-Identifier: MIT
#pragma once

#include <QPlainTextEdit>
#include <string>

#include "PwMain/BusyPointer.h"
#include "PwMain/OptionControls.h"
#include "PwMain/ResultMemo.h"
#include "PwMain/StatusCaption.h"
#include "PwMain/WaitingEvents.h"
#include "search/Scheduler.h"
#include "search/SearchRun.h"

namespace pindora {

// The search run and its scheduling over the main window's controls.
class WindowSearch {
public:
    struct Controls {
        OptionControls::Controls options;
        QPlainTextEdit& results;
        TStatusPanel& status;
        Timer& timer;
    };

    // `progDir`: the folder of the catalogue files, ending in '/'.
    WindowSearch(const Controls& controls, std::string progDir, SearchRun::Opener opener);
    WindowSearch(const WindowSearch&) = delete;
    WindowSearch& operator=(const WindowSearch&) = delete;

    SearchRun& Run() { return run_; }
    Scheduler& Schedule() { return scheduler_; }
    const ResultMemo& Results() const { return results_; }
    // A run is under way, or about to begin in the scheduler's yield.
    bool Searching() const { return run_.Busy() || scheduler_.Starting(); }

private:
    OptionControls options_;
    ResultMemo results_;
    StatusCaption status_;
    BusyPointer cursor_;
    WaitingEvents pump_;
    SearchRun run_;
    Scheduler scheduler_;
};

}  // namespace pindora
