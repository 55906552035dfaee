// SPDX-License-Identifier: MIT
#pragma once

#include <map>
#include <string>
#include <vector>

#include "Units.h"

// What the administrative reform of 2017 changed, from the classification
// just before it (15 October 2017) and the one of 1 September 2018.
//
// A settlement unit of 2017 is today's unit of the same code. Where the code
// is gone, it is today's unit of the same name in the same county whose code
// is new, when there is exactly one and exactly one unit of that name and
// county lost its code: so the towns that were municipalities of
// their own (Elva linn, Haapsalu linn, ...) and live on as towns inside a new
// municipality under a new code. A renamed village with a new code is tied to
// nothing.
namespace pindora::tools {

struct Reform {
    // Today's settlement units by code: the unit of 2017 each one was.
    std::map<std::string, Unit> before;

    // A municipality of 2017 whose name no municipality of today carries.
    struct Ended {
        Unit municipality;                     // as the 2017 list has it
        std::vector<Unit> successors;          // today's municipalities that hold its settlements
        std::vector<std::string> settlements;  // the codes of today's units that were its
    };
    std::vector<Ended> ended;  // in the order of the 2017 list

    // Today's municipalities by code: the municipalities of 2017 of other
    // names that some of its settlements belonged to.
    std::map<std::string, std::vector<Unit>> predecessors;
};

// The reform as the first lists after it tell it (`settlements`,
// `municipalities`): those of 1 September 2018, or an earlier snapshot's.
Reform TieReform(const std::vector<Unit>& settlements, const std::vector<Unit>& municipalities,
                 const std::vector<Unit>& settlements2017,
                 const std::vector<Unit>& municipalities2017);

// The reform told by the first lists after it, brought to today's lists by
// code: a settlement or municipality that is gone since drops out, and a
// successor today's unit of its code, where there is one. What changed after
// the first lists is told by the lines of History, not here.
void FollowToToday(Reform& reform, const std::vector<Unit>& settlements,
                   const std::vector<Unit>& municipalities);

}  // namespace pindora::tools
