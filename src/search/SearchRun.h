// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "search/CatalogueReader.h"
#include "search/Ports.h"
#include "search/WordList.h"

namespace pindora {

struct SearchPorts {
    SearchOptions& options;
    ResultList& results;
    StatusLine& status;
    Cursor& cursor;
    EventPump& pump;
};

// One complete search: empties the result list, turns the search text into
// query words, scans the towns file and then the rural file as the scope says,
// and appends matching lines until the list holds `cap` of them (the window's
// ResultCap unless told otherwise).
class SearchRun {
public:
    static constexpr int ResultCap = 40;
    // A cap no list reaches: every matching line is listed.
    static constexpr int NoCap = std::numeric_limits<int>::max();

    // Opens the catalogue file at a path; a test may put a failing reader here.
    using Opener = std::function<CatalogueReader(const std::string& path)>;

    // `progDir` is the folder of the catalogue files, ending in '/'.
    SearchRun(SearchPorts ports, std::string progDir, Opener opener = DefaultOpener(),
              int cap = ResultCap);

    // Does nothing while a run is already in progress (it may be called from
    // inside the run's own yield). An input/output failure ends the run, leaves
    // the lines found so far and the status "Otsin...", and propagates.
    void GetData();

    bool Busy() const { return busy_; }
    bool StopSearch() const { return stopSearch_; }
    // Asks the run in progress to stop reading lines.
    void RequestStop() {
        if (busy_) stopSearch_ = true;
    }

    const WordList& Words() const { return words_; }
    // Lets go of the word list's memory when the main window closes.
    void ReleaseWords() { WordList().swap(words_); }

    static Opener DefaultOpener();

private:
    void Scan(const char* fileName);

    SearchPorts ports_;
    std::string progDir_;
    Opener opener_;
    int cap_;
    bool busy_ = false;
    bool stopSearch_ = false;
    WordList words_;
};

}  // namespace pindora
