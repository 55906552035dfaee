// SPDX-License-Identifier: MIT
#pragma once

#include <memory>
#include <string>

#include "Paths/IniFile.h"
#include "Paths/Placement.h"
#include "base/Scope.h"

namespace pindora {

// The program's settings file, with the saving and restoring of windows.
class TIni : public TIniFile {
public:
    using TIniFile::TIniFile;

    // Writes prefix+"Max" (maximized or not); for a window shown normally also
    // prefix+"L" and prefix+"T", and with size prefix+"W" and prefix+"H". A
    // minimized or maximized window keeps the place it had when last normal.
    void SaveForm(const std::string& section, const std::string& prefix, WindowPlacement& w,
                  bool size);
    // Sets the window's left and top (and with size its width and height)
    // from the saved values, each keeping its current value where none is
    // saved; then maximizes the window when it was saved maximized. It never
    // takes a window out of the maximized state.
    void LoadForm(const std::string& section, const std::string& prefix, WindowPlacement& w,
                  bool size);
};

// The search options that last from one run of the program to the next.
struct SearchSettings {
    Scope scope = Scope::All;
    bool caseSensitive = false;
};

// The name of the program's settings file, in the user's configuration folder.
inline constexpr const char* kIniFileName = "Tolvara.ini";

// The section of the settings file the program uses; set by OpenIni.
extern std::string IniSection;
// The program's settings file; set by OpenIni and kept until the program ends.
extern std::unique_ptr<TIni> Ini;

// Opens the program's settings file and sets IniSection. Reads nothing and
// creates no file.
void OpenIni(const std::string& section);

// "FindFor" (1 towns, 2 rural, anything else all) and "Case".
SearchSettings LoadOptions(const TIni& ini, const std::string& section);
void SaveOptions(TIni& ini, const std::string& section, const SearchSettings& options);

// The same on Ini and IniSection; OpenIni must have run.
SearchSettings LoadOptions();
void SaveOptions(const SearchSettings& options);

}  // namespace pindora
