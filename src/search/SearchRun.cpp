// SPDX-License-Identifier: MIT
#include "search/SearchRun.h"

#include "base/Texts.h"
#include "search/BlockScan.h"
#include "search/CatalogueFile.h"

namespace pindora {
namespace {

// Shows the busy pointer for as long as it lives.
class BusyCursor {
public:
    explicit BusyCursor(Cursor& cursor) : cursor_(cursor) { cursor_.SetBusy(); }
    ~BusyCursor() { cursor_.SetDefault(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    Cursor& cursor_;
};

}  // namespace

SearchRun::SearchRun(SearchPorts ports, std::string progDir, Opener opener, int cap)
    : ports_(ports), progDir_(std::move(progDir)), opener_(std::move(opener)), cap_(cap) {}

SearchRun::Opener SearchRun::DefaultOpener() {
    return [](const std::string& path) { return OpenCatalogue(path); };
}

void SearchRun::GetData() {
    if (busy_) return;
    ports_.results.Clear();
    const Cp1257::Encoded text = ports_.options.SearchText();
    if (text.bytes.empty()) {
        ports_.status.SetStatus("");
        return;
    }

    busy_ = true;
    // However the run ends, it is over and no stop request outlives it.
    struct EndOfRun {
        SearchRun& run;
        ~EndOfRun() { run.busy_ = run.stopSearch_ = false; }
    } endOfRun{*this};

    ports_.status.SetStatus(Texts::StatusSearching);
    ScanFiles(text, false);

    // Nothing found in a complete run: the same search once more with marks
    // ignored, after a yield, so that input that came during the first search
    // ends the run instead.
    bool marksIgnored = false;
    if (ports_.results.Count() == 0 && !stopSearch_ && !exactOnly_) {
        ports_.pump.ProcessEvents();
        if (!stopSearch_) {
            marksIgnored = true;
            ScanFiles(text, true);
        }
    }

    const int count = ports_.results.Count();
    if (stopSearch_ || (count < cap_ && !(marksIgnored && count > 0)))
        ports_.status.SetStatus(Texts::StatusDone);
    else if (count < cap_)
        ports_.status.SetStatus(Texts::StatusFoundWithoutMarks);
    else
        ports_.status.SetStatus(marksIgnored ? Texts::StatusTooManyWithoutMarks
                                             : Texts::StatusTooMany);
}

void SearchRun::ScanFiles(const Cp1257::Encoded& text, bool marksIgnored) {
    BuildWords(text.bytes, {ports_.options.CaseDown(), marksIgnored}, words_);
    // A character the code page lacks can be in no line: its word is found
    // nowhere, as an empty word is.
    if (text.lossy) words_.emplace_back();

    if (ports_.options.AllDown() || ports_.options.LinnDown()) Scan(FileLinnad, marksIgnored);
    ports_.pump.ProcessEvents();
    if ((ports_.options.AllDown() || ports_.options.MaaDown()) && ports_.results.Count() < cap_)
        Scan(FileMaa, marksIgnored);
}

void SearchRun::Scan(const char* fileName, bool marksIgnored) {
    BusyCursor busy(ports_.cursor);
    lastFile_ = progDir_ + fileName;
    CatalogueReader reader = opener_(lastFile_);
    // No event is handled during the scan, so neither the stop request nor the
    // case option can change before it ends.
    if (!stopSearch_)
        ScanBlocks(reader, words_, {ports_.options.CaseDown(), marksIgnored}, ports_.results, cap_);
}

}  // namespace pindora
