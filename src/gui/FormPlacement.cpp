// SPDX-License-Identifier: MIT
#include "gui/FormPlacement.h"

namespace pindora {

// A window the user has minimized keeps the state it had before on top of the
// minimized one, and that is the state saved: the program is minimized as a
// whole, and the window comes back as it was.
WindowState FormPlacement::State() const {
    return window_.windowState().testFlag(Qt::WindowMaximized) ? WindowState::Maximized
                                                               : WindowState::Normal;
}

void FormPlacement::SetState(WindowState state) {
    const Qt::WindowStates kept =
        window_.windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized);
    switch (state) {
        case WindowState::Normal:
            window_.setWindowState(kept);
            break;
        case WindowState::Minimized:
            window_.setWindowState(kept | Qt::WindowMinimized);
            break;
        case WindowState::Maximized:
            window_.setWindowState(kept | Qt::WindowMaximized);
            break;
    }
}

}  // namespace pindora
