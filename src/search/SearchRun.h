// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <limits>
#include <string>

#include "search/CatalogueReader.h"
#include "search/Folding.h"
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
//
// When that lists no line at all, and the run was neither stopped nor failed,
// it searches once more with marks ignored (Folding), in the same files in the
// same order up to the same cap, and says so in the status line.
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

    // Leaves out the search that ignores marks: a run lists exactly the lines
    // that hold the words as typed.
    void SetExactOnly(bool exactOnly) { exactOnly_ = exactOnly; }

    bool Busy() const { return busy_; }
    bool StopSearch() const { return stopSearch_; }
    // Asks the run in progress to stop reading lines.
    void RequestStop() {
        if (busy_) stopSearch_ = true;
    }

    // The words of the last search: those the second search used, when it ran.
    const WordList& Words() const { return words_; }
    // Lets go of the word list's memory when the main window closes.
    void ReleaseWords() { WordList().swap(words_); }

    // The path of the catalogue file the run opened last: after a failure, the
    // file that failed.
    const std::string& LastFile() const { return lastFile_; }

    static Opener DefaultOpener();

private:
    // Both files as the scope says, with the words folded as `marksIgnored`
    // says and the case option as it is at each file.
    void ScanFiles(const Cp1257::Encoded& text, bool marksIgnored);
    void Scan(const char* fileName, bool marksIgnored);

    SearchPorts ports_;
    std::string progDir_;
    Opener opener_;
    int cap_;
    bool exactOnly_ = false;
    bool busy_ = false;
    bool stopSearch_ = false;
    WordList words_;
    std::string lastFile_;
};

}  // namespace pindora
