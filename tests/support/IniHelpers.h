// SPDX-License-Identifier: MIT
#pragma once

#include <chrono>
#include <string>
#include <utility>

#include "Paths/IniFile.h"

// Settings files as the tests open and save them.
namespace pindora::test {

// Options with one of them set.
inline TIniOptions InFolder(std::string folder) {
    TIniOptions options;
    options.folder = std::move(folder);
    return options;
}

inline TIniOptions StartingFrom(std::string path) {
    TIniOptions options;
    options.startingPoint = std::move(path);
    return options;
}

inline TIniOptions WaitingAtMost(std::chrono::milliseconds wait) {
    TIniOptions options;
    options.lockWait = wait;
    return options;
}

// One key in a save of its own, as a program that sets a single value does.

inline void SaveString(TIniFile& ini, const std::string& section, const std::string& key,
                       const std::string& value) {
    TIniChanges changes;
    changes.WriteString(section, key, value);
    ini.Save(changes);
}

inline void SaveInteger(TIniFile& ini, const std::string& section, const std::string& key,
                        int value) {
    TIniChanges changes;
    changes.WriteInteger(section, key, value);
    ini.Save(changes);
}

inline void SaveBool(TIniFile& ini, const std::string& section, const std::string& key,
                     bool value) {
    TIniChanges changes;
    changes.WriteBool(section, key, value);
    ini.Save(changes);
}

}  // namespace pindora::test
