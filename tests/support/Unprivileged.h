// SPDX-License-Identifier: MIT
#pragma once

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <optional>

namespace pindora::test {

// An account whose file permissions bite. The superuser may write anywhere,
// so a test running as root does the part that must be refused as "nobody",
// in a child process (see BecomeUnprivileged); anybody else is that account
// already.
struct Account {
    uid_t uid;
    gid_t gid;
};

inline bool RunningAsRoot() { return ::geteuid() == 0; }

// Nothing when running as root on a system without a "nobody".
inline std::optional<Account> UnprivilegedAccount() {
    if (!RunningAsRoot()) return Account{::geteuid(), ::getegid()};
    const struct passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) return std::nullopt;
    return Account{nobody->pw_uid, nobody->pw_gid};
}

// Turns the calling process into `account` for good; for a child process.
inline bool BecomeUnprivileged(const Account& account) {
    if (!RunningAsRoot()) return ::geteuid() == account.uid;
    return ::setgroups(0, nullptr) == 0 && ::setgid(account.gid) == 0 &&
           ::setuid(account.uid) == 0 && ::geteuid() == account.uid;
}

}  // namespace pindora::test
