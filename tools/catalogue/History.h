// SPDX-License-Identifier: MIT
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Units.h"

// What changed in the settlement units and municipalities since an earlier
// snapshot of the classification, by unit code: so that a unit renamed,
// moved to another municipality or gone stays findable by what it was.
namespace pindora::tools {

// The lists of one validity date.
struct Snapshot {
    std::string date;  // "2018-09-01"
    std::vector<Unit> settlements, municipalities;
};

// A unit of a snapshot that today's lists no longer hold as it was: its line
// of then leads to the units of today that took it over. A line of then that
// today's lists still make (a unit that only changed its code) leaves none.
struct Trace {
    std::string date;  // the snapshot's
    Unit was;          // its row in the snapshot
    bool municipality = false;
    std::vector<Unit> now;  // today's rows: the same code, or where its area went
};

// What a unit of today (by code) was on an earlier date, where it differed.
struct WasThen {
    std::string date;
    std::string name;          // empty where it had today's name
    std::string municipality;  // empty where it belonged to today's municipality
    std::string municipalityCode;
};

struct Changes {
    std::vector<Unit> added, gone;                               // settlement units, by code
    std::vector<std::pair<Unit, Unit>> renamed, moved, retyped;  // then, now
    std::vector<Unit> municipalitiesAdded, municipalitiesGone;
    std::vector<std::pair<Unit, Unit>> municipalitiesRenamed;
};

class History {
public:
    // Today's settlement unit that holds a gone unit's area, or nullptr when
    // that is not known.
    using Locate = std::function<const Unit*(const Unit& gone)>;

    // `snapshots` oldest first, all older than today's lists.
    History(const std::vector<Snapshot>& snapshots, const std::vector<Unit>& settlements,
            const std::vector<Unit>& municipalities, const Locate& locate);

    // The traces of every snapshot, a unit's latest first where several
    // snapshots knew it the same way.
    const std::vector<Trace>& Traces() const { return traces_; }
    // By code of today's settlement units, and of today's municipalities,
    // oldest first (a town that is its own municipality may share its code
    // with it).
    const std::map<std::string, std::vector<WasThen>>& EarlierSettlements() const {
        return earlierSettlements_;
    }
    const std::map<std::string, std::vector<WasThen>>& EarlierMunicipalities() const {
        return earlierMunicipalities_;
    }

    // What changed from one snapshot to the next lists, for the record.
    static Changes Compare(const Snapshot& then, const std::vector<Unit>& settlements,
                           const std::vector<Unit>& municipalities);

private:
    std::vector<Trace> traces_;
    std::map<std::string, std::vector<WasThen>> earlierSettlements_, earlierMunicipalities_;
};

}  // namespace pindora::tools
