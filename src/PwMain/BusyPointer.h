// SPDX-License-Identifier: MIT
#pragma once

#include <QGuiApplication>

#include "search/Ports.h"

namespace pindora {

// The hourglass over all of the program's windows. It is set at most once, so
// that every SetDefault after a SetBusy takes back exactly what was set.
class BusyPointer : public Cursor {
public:
    BusyPointer() = default;
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
    ~BusyPointer() override { SetDefault(); }

    void SetBusy() override {
        if (busy_) return;
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        busy_ = true;
    }
    void SetDefault() override {
        if (!busy_) return;
        QGuiApplication::restoreOverrideCursor();
        busy_ = false;
    }

private:
    bool busy_ = false;
};

}  // namespace pindora
