#pragma once

#include <functional>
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

// Status texts of the search.
inline constexpr std::string_view kStatusSearching = "Otsin...";
inline constexpr std::string_view kStatusDone = "Valmis.";
inline constexpr std::string_view kStatusTooMany =
    "Kirjuta palun t\xe4psem otsingus\xf5na (\xfcle 40 vastuse).";

// One complete search: empties the result list, turns the search text into
// query words, scans the towns file and then the rural file as the scope says,
// and appends matching lines until the list holds the cap of them (ResultCap
// unless set otherwise).
class SearchRun {
public:
    static constexpr int ResultCap = 40;

    // Opens the catalogue file at a path; a test may put a failing reader here.
    using Opener = std::function<CatalogueReader(const std::string& path)>;

    // `progDir` is the folder of the catalogue files, ending in '/'.
    SearchRun(SearchPorts ports, std::string progDir, Opener opener = DefaultOpener());

    // Does nothing while a run is already in progress (it may be called from
    // inside the run's own yield). An input/output failure ends the run, leaves
    // the lines found so far and the status "Otsin...", and propagates.
    void GetData();

    bool Busy() const { return busy_; }
    bool StopSearch() const { return stopSearch_; }
    // Asks the run in progress to stop reading lines.
    void RequestStop() { if (busy_) stopSearch_ = true; }

    // The most lines one run appends (a larger cap lifts the limit).
    void SetResultCap(int cap) { resultCap_ = cap; }

    const WordList& Words() const { return words_; }
    // Lets go of the word list's memory when the main window closes.
    void ReleaseWords() { WordList().swap(words_); }

    static Opener DefaultOpener();

private:
    void Scan(const char* fileName);

    SearchPorts ports_;
    std::string progDir_;
    Opener opener_;
    bool busy_ = false;
    bool stopSearch_ = false;
    int resultCap_ = ResultCap;
    WordList words_;
};

}  // namespace pindora
