// SPDX-License-Identifier: MIT
#pragma once

namespace pindora {

// Sets a flag for as long as the guard lives, for the step it guards, and says whether the flag
// was set already, that is, whether the step has been called again from inside itself: a widget
// that sets its palette while it follows a palette change is sent another palette change at once.
// A guard made inside another on the same flag leaves it to the outer one to clear.
//
//     const ReentryGuard guard(followingPalette_);
//     if (guard.Reentered()) return;
class ReentryGuard {
public:
    explicit ReentryGuard(bool& underWay) : underWay_(underWay), reentered_(underWay) {
        underWay_ = true;
    }
    ~ReentryGuard() {
        if (!reentered_) underWay_ = false;
    }
    ReentryGuard(const ReentryGuard&) = delete;
    ReentryGuard& operator=(const ReentryGuard&) = delete;

    // Whether the step was already under way when the guard was made.
    bool Reentered() const { return reentered_; }

private:
    bool& underWay_;
    bool reentered_;
};

}  // namespace pindora
