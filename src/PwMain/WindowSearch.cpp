// SPDX-License-Identifier: MIT
#include "PwMain/WindowSearch.h"

namespace pindora {

WindowSearch::WindowSearch(const Controls& controls, std::string progDir, SearchRun::Opener opener)
    : options_(controls.options),
      results_(controls.results),
      status_(controls.status, results_, controls.timer),
      run_({options_, results_, status_, cursor_, pump_}, std::move(progDir), std::move(opener)),
      scheduler_(run_, controls.timer, status_, pump_) {}

}  // namespace pindora
