// SPDX-License-Identifier: MIT
#pragma once

#include <string_view>

#include "Converts/Cp1257.h"

// What the search needs of the main window, so that it runs and is tested
// without a window toolkit. The desktop program adapts its widgets to these;
// the headless command and the tests bring their own.
namespace pindora {

// The search field and the option buttons, read when they are used.
class SearchOptions {
public:
    virtual ~SearchOptions() = default;
    virtual Cp1257::Encoded SearchText() const = 0;
    virtual bool CaseDown() const = 0;  // down: letter case counts
    virtual bool AllDown() const = 0;
    virtual bool LinnDown() const = 0;
    virtual bool MaaDown() const = 0;
};

// The read-only list of matching lines.
class ResultList {
public:
    virtual ~ResultList() = default;
    virtual void Clear() = 0;
    virtual int Count() const = 0;
    virtual void Append(std::string_view line) = 0;
};

// The one-line status text under the list.
class StatusLine {
public:
    virtual ~StatusLine() = default;
    virtual void SetStatus(std::string_view text) = 0;
};

// The mouse pointer over all of the program's windows.
class Cursor {
public:
    virtual ~Cursor() = default;
    virtual void SetBusy() = 0;
    virtual void SetDefault() = 0;
};

// Handles every event that is waiting, then returns at once; never waits.
class EventPump {
public:
    virtual ~EventPump() = default;
    virtual void ProcessEvents() = 0;
};

// A repeating timer: interval 0 means stopped, and a non-zero interval set on
// a stopped timer starts it. The tag is a general-purpose integer it carries.
class Timer {
public:
    virtual ~Timer() = default;
    virtual int Interval() const = 0;
    virtual void SetInterval(int ms) = 0;
    virtual int Tag() const = 0;
    virtual void SetTag(int tag) = 0;
};

}  // namespace pindora
