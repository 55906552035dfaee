// SPDX-License-Identifier: MIT
#pragma once

#include <QCoreApplication>

#include "search/Ports.h"

namespace pindora {

// The search's yield: handles every event that is waiting and returns.
class WaitingEvents : public EventPump {
public:
    void ProcessEvents() override { QCoreApplication::processEvents(); }
};

}  // namespace pindora
