// SPDX-License-Identifier: MIT
#pragma once

#include <sys/resource.h>

#include <csignal>

namespace pindora::test {

// Files of this process may grow no further than `bytes` for as long as it
// lives: a write beyond fails as on a full disk (EFBIG), or, with `kill`, the
// system kills the process for it (SIGXFSZ).
class FileSizeLimit {
public:
    FileSizeLimit(rlim_t bytes, bool kill)
        : signal_(std::signal(SIGXFSZ, kill ? SIG_DFL : SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limit = old_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, signal_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*signal_)(int);
};

}  // namespace pindora::test
