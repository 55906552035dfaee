// SPDX-License-Identifier: MIT
#pragma once

#include <QStringList>
#include <QUrl>

#include "gui/Links.h"

namespace pindora::test {

// Stands in for the desktop's web browser and mail program: the link opener a test hands to a
// window, which notes each link the window opens, in turn.
class LinkLog {
public:
    LinkLog() = default;
    LinkLog(const LinkLog&) = delete;
    LinkLog& operator=(const LinkLog&) = delete;

    LinkOpener Opener() {
        return [this](const QUrl& url, const NotOpened&) { opened_.append(url.toString()); };
    }
    const QStringList& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    QStringList opened_;
};

}  // namespace pindora::test
