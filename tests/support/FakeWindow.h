// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/Scope.h"
#include "search/Ports.h"
#include "search/SearchRun.h"

namespace pindora::test {

// A main window without a toolkit: it records every call the search makes as
// one line of a transcript, and runs scripted "user input" inside each yield.
class FakeWindow : public SearchOptions,
                   public ResultList,
                   public StatusLine,
                   public Cursor,
                   public EventPump,
                   public Timer {
public:
    // The search field and the buttons.
    std::string text;
    bool lossy = false;
    bool caseDown = false;
    Scope scope = Scope::All;

    std::vector<std::string> transcript;
    std::vector<std::string> lines;
    std::string status;
    int busyCursors = 0;
    int interval = 0;
    int tag = 0;

    // Runs at the next yields, one per yield; later yields do nothing.
    std::vector<std::function<void()>> atYield;

    Cp1257::Encoded SearchText() const override { return {text, lossy}; }
    bool CaseDown() const override { return caseDown; }
    bool AllDown() const override { return scope == Scope::All; }
    bool LinnDown() const override { return scope == Scope::Towns; }
    bool MaaDown() const override { return scope == Scope::Rural; }

    void Clear() override {
        lines.clear();
        transcript.push_back("clear");
    }
    int Count() const override { return static_cast<int>(lines.size()); }
    void Append(std::string_view line) override {
        lines.emplace_back(line);
        transcript.push_back("line " + std::string(line));
    }
    void SetStatus(std::string_view text) override {
        status = text;
        transcript.push_back("status " + std::string(text));
    }
    void SetBusy() override {
        ++busyCursors;
        transcript.push_back("cursor busy");
    }
    void SetDefault() override {
        --busyCursors;
        transcript.push_back("cursor default");
    }
    void ProcessEvents() override {
        transcript.push_back("yield");
        if (yields_ < atYield.size()) atYield[yields_++]();
    }
    int Interval() const override { return interval; }
    void SetInterval(int ms) override {
        interval = ms;
        transcript.push_back("interval " + std::to_string(ms));
    }
    int Tag() const override { return tag; }
    void SetTag(int value) override { tag = value; }

    SearchPorts Ports() { return {*this, *this, *this, *this, *this}; }

private:
    std::size_t yields_ = 0;
};

}  // namespace pindora::test
