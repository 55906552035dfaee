// SPDX-License-Identifier: MIT
#include "PwMain/TickTimer.h"

namespace pindora {

namespace {

QTimer& NamedTimer(QObject& owner, const char* name) {
    auto* timer = new QTimer(&owner);
    timer->setObjectName(QLatin1String(name));
    return *timer;
}

}  // namespace

TickTimer::TickTimer(QObject& owner, const char* name) : clock_(NamedTimer(owner, name)) {}

void TickTimer::SetInterval(int ms) {
    interval_ = ms;
    if (ms == 0) {
        clock_.stop();
        return;
    }
    clock_.setInterval(ms);
    if (!clock_.isActive()) clock_.start();
}

}  // namespace pindora
