// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <system_error>

// The names a new file takes beside the file it is to replace, the same on
// every system: the target's name, ".new-" and six random letters or digits.
// For FilesPosix.cpp and FilesWindows.cpp only.
namespace pindora::os {

inline constexpr int kNameAttempts = 100;  // fresh names tried for a new file

// A fresh name for a new file beside `target`.
std::string FreshName(const std::string& target);

// Whether a file named `name` is a new file once made for a target named
// `targetName` (both without their folder), left behind by a save that never
// got to the replace.
bool IsLeftover(std::string_view name, std::string_view targetName);

// Tries fresh names with `take` until one was free (`take` fails with
// file_exists for a name taken); the name taken is left in `name`.
template <typename Take>
std::error_code TakeFreshName(const std::string& target, std::string& name, Take take) {
    std::error_code error;
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        name = FreshName(target);
        error = take(name);
        if (error != std::errc::file_exists) return error;
    }
    return error;
}

}  // namespace pindora::os
