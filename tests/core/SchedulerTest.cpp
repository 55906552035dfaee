// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "CatalogueDir.h"
#include "FakeWindow.h"
#include "base/Exception.h"
#include "base/Texts.h"
#include "search/Scheduler.h"

namespace pindora {
namespace {

using test::CatalogueDir;
using test::FakeWindow;
using test::Lines;

// Drives a Scheduler by hand against a fake window, with timer ticks fired by direct calls, so no
// real time passes. A test sets the window's text, reports a change with eFindChange and fires
// TimTimer; an interval of 0 in the window marks a stopped timer. A change sets the count of quiet
// ticks back to zero, and the sixth tick after it starts the search. Callbacks in atYield, one for
// each yield in turn, play the input that arrives while a search is under way.
struct Program {
    FakeWindow window;
    SearchRun run;
    Scheduler scheduler;

    explicit Program(const CatalogueDir& dir)
        : run(window.Ports(), dir.Dir()), scheduler(run, window, window, window) {}

    // Fires timer ticks while the timer runs, at most `limit` of them.
    int TickUntilStopped(int limit = 100) {
        int ticks = 0;
        // The limit matters when a callback starts the timer again during a search:
        // TickUntilStopped(6) after a change covers the five waiting ticks and the one that
        // searches, and then returns with the timer still running.
        while (window.interval != 0 && ticks < limit) {
            scheduler.TimTimer();
            ++ticks;
        }
        return ticks;
    }
    long Runs() const {
        // A run writes "clear" once, at its start, so these entries count the runs since the
        // transcript was last emptied.
        return std::count(window.transcript.begin(), window.transcript.end(), "clear");
    }
};

TEST(Scheduler, FastTypingGivesOneRunAfterFiveQuietTicks) {
    CatalogueDir dir("Tartu\r\n", "");
    Program p(dir);
    // With one tick between two keys the quiet count goes back to zero long before it reaches
    // five, so none of these texts is searched yet.
    for (const char* text : {"t", "ta", "tar", "tart", "tartu"}) {
        p.window.text = text;
        p.scheduler.eFindChange();
        p.scheduler.TimTimer();  // one tick between two keys
    }
    EXPECT_EQ(p.window.interval, Scheduler::TickMs);
    EXPECT_EQ(p.Runs(), 0);
    p.window.transcript.clear();

    // The last change was followed by one tick already; four more wait, the sixth searches.
    EXPECT_EQ(p.TickUntilStopped(), 5);
    // Four ticks wait, then the fifth stops the timer before it searches. The first "Otsin..." and
    // the first yield come from the scheduler, the second "Otsin..." from the run, which has a
    // yield of its own between the two files.
    EXPECT_EQ(p.window.transcript,
              (std::vector<std::string>{"status Ootel...", "status Ootel...", "status Ootel...",
                                        "status Ootel...", "interval 0", "status Otsin...", "yield",
                                        "clear", "status Otsin...", "cursor busy", "line Tartu",
                                        "cursor default", "yield", "cursor busy", "cursor default",
                                        "status Valmis."}));
    EXPECT_EQ(p.Runs(), 1);
    EXPECT_EQ(p.window.interval, 0);  // no further run without input
}

TEST(Scheduler, ChangeStartsTheTimerOnlyWhenStopped) {
    CatalogueDir dir("", "");
    Program p(dir);
    p.scheduler.eFindChange();
    p.scheduler.TimTimer();
    p.scheduler.TimTimer();
    EXPECT_EQ(p.window.tag, 2);
    p.scheduler.eFindChange();
    EXPECT_EQ(p.window.tag, 0);
    // Two changes but one start: the second change finds the timer running and only sets the count
    // back.
    EXPECT_EQ(std::count(p.window.transcript.begin(), p.window.transcript.end(), "interval 100"),
              1);
    // The two ticks before the second change no longer count; had they been kept, four more would
    // do.
    EXPECT_EQ(p.TickUntilStopped(), 6);
}

TEST(Scheduler, ChangeDuringTheRunsYieldStopsItAndSearchesAgain) {
    CatalogueDir dir(Lines("koht", 40), Lines("koht", 5, 101));
    Program p(dir);
    p.window.text = "koht";
    p.scheduler.eFindChange();
    // The scheduler's own yield comes first, then the run's yield between the files.
    p.window.atYield = {[] {},
                        [&] {
                            p.window.text = "koht 40";
                            p.scheduler.eFindChange();
                        }};
    // Six ticks end with the first run. The change inside it started the timer again, so without
    // the limit the loop would go on into the second run.
    p.TickUntilStopped(6);
    EXPECT_EQ(p.window.lines.size(), 40u);
    EXPECT_EQ(p.window.status, "Valmis.");  // stopped, although the list is full
    // The stop request ends with its run; left standing, it would stop the next one as well.
    EXPECT_FALSE(p.run.StopSearch());
    EXPECT_EQ(p.window.interval, Scheduler::TickMs);

    p.TickUntilStopped();
    EXPECT_EQ(p.Runs(), 2);
    // Of the 45 lines just one holds both "koht" and "40", so this single line shows that the
    // second run used the new text and that the 40 lines of the first were cleared.
    EXPECT_EQ(p.window.lines, (std::vector<std::string>{"koht 40"}));
    EXPECT_EQ(p.window.status, "Valmis.");
}

TEST(Scheduler, ChangeDuringTheSearchWithoutMarksStopsItAndSearchesAgain) {
    CatalogueDir dir("P\xe4rnu linn\r\n", "P\xe4rnu k\xfcla\r\n");
    Program p(dir);
    // Typed without its mark the word is in neither file, so the run goes on to its second search,
    // the one that ignores marks.
    p.window.text = "parnu";
    p.scheduler.eFindChange();
    // The scheduler's yield, the yield between the files, the one before the
    // search without marks, then the one between its files.
    p.window.atYield = {[] {}, [] {}, [] {},
                        [&] {
                            EXPECT_EQ(p.window.lines, (std::vector<std::string>{"P\xe4rnu linn"}));
                            p.window.text = "parnu k\xfcla";
                            p.scheduler.eFindChange();
                        }};
    p.TickUntilStopped(6);
    EXPECT_EQ(p.window.lines, (std::vector<std::string>{"P\xe4rnu linn"}));
    EXPECT_EQ(p.window.status, "Valmis.");
    EXPECT_FALSE(p.run.StopSearch());
    EXPECT_EQ(p.window.interval, Scheduler::TickMs);

    p.TickUntilStopped();
    EXPECT_EQ(p.Runs(), 2);
    EXPECT_EQ(p.window.lines, (std::vector<std::string>{"P\xe4rnu k\xfcla"}));
    EXPECT_EQ(p.window.status, Texts::StatusFoundWithoutMarks);
}

TEST(Scheduler, TickInsideTheRunsYieldStopsItWithoutASecondRun) {
    CatalogueDir dir(Lines("koht", 3), Lines("koht", 3, 101));
    Program p(dir);
    p.window.text = "koht";
    p.scheduler.eFindChange();
    p.window.atYield = {[] {},
                        [&] {
                            // Five quiet ticks pass inside the run's yield; the sixth finds a
                            // run in progress.
                            p.scheduler.eFindChange();
                            for (int i = 0; i < 6; ++i) p.scheduler.TimTimer();
                            EXPECT_TRUE(p.run.StopSearch());
                        }};
    p.TickUntilStopped(6);
    EXPECT_EQ(p.Runs(), 1);
    EXPECT_EQ(p.window.lines.size(), 3u);
    EXPECT_EQ(p.window.status, "Valmis.");
    // The timer kept running, so the search is repeated once the run is over.
    EXPECT_EQ(p.window.interval, Scheduler::TickMs);
    // The quiet count was already reached inside the first run, so one tick is enough here instead
    // of six.
    p.scheduler.TimTimer();
    EXPECT_EQ(p.Runs(), 2);
    EXPECT_EQ(p.window.lines.size(), 6u);
}

TEST(Scheduler, ChangeInsideTheSchedulersYieldSearchesAgain) {
    CatalogueDir dir("koht\r\n", "");
    Program p(dir);
    p.window.text = "koht";
    p.scheduler.eFindChange();
    p.window.atYield = {[&] {
        // The timer is stopped and the search announced, but the run has not begun: Starting()
        // covers this gap, in which Busy() is still false.
        EXPECT_FALSE(p.run.Busy());
        EXPECT_TRUE(p.scheduler.Starting());
        p.scheduler.eFindChange();
    }};
    p.TickUntilStopped(6);
    EXPECT_EQ(p.Runs(), 1);
    EXPECT_FALSE(p.scheduler.Starting());
    EXPECT_EQ(p.window.interval, Scheduler::TickMs);
    p.TickUntilStopped();
    EXPECT_EQ(p.Runs(), 2);
    EXPECT_EQ(p.window.lines, (std::vector<std::string>{"koht"}));
}

TEST(Scheduler, EmptiedFieldEmptiesListAndStatus) {
    CatalogueDir dir("koht\r\n", "");
    Program p(dir);
    p.window.text = "koht";
    p.scheduler.eFindChange();
    p.TickUntilStopped();
    ASSERT_EQ(p.window.lines.size(), 1u);
    p.window.text = "";
    p.scheduler.eFindChange();
    p.TickUntilStopped();
    EXPECT_TRUE(p.window.lines.empty());
    EXPECT_EQ(p.window.status, "");
}

TEST(Scheduler, FailedRunLeavesTheTimerStopped) {
    CatalogueDir dir("koht\r\n", "koht\r\n");
    dir.Remove(FileMaa);
    Program p(dir);
    p.window.text = "koht";
    p.scheduler.eFindChange();
    for (int i = 0; i < 5; ++i) p.scheduler.TimTimer();
    EXPECT_THROW(p.scheduler.TimTimer(), EInOutError);
    // The timer was stopped before the run began, so the failure does not come back at each tick;
    // it takes a new change to start the timer again.
    EXPECT_EQ(p.window.interval, 0);
    EXPECT_FALSE(p.scheduler.Starting());
    EXPECT_EQ(p.window.status, "Otsin...");

    dir.Write(FileMaa, "koht\r\n");
    p.scheduler.eFindChange();
    p.TickUntilStopped();
    EXPECT_EQ(p.window.lines.size(), 2u);
    EXPECT_EQ(p.window.status, "Valmis.");
}

}  // namespace
}  // namespace pindora
