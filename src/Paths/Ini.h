// SPDX-License-Identifier: MIT
#pragma once

#include <string>

#include "Paths/IniFile.h"
#include "Paths/Placement.h"
#include "base/Scope.h"

namespace pindora {

// The search options that last from one run of the program to the next.
struct SearchSettings {
    Scope scope = Scope::All;
    bool caseSensitive = false;
};

// The name of the program's settings file, in the user's configuration folder.
inline constexpr const char* kIniFileName = "Tolvara.ini";

// The program's settings: a settings file and the section of it the program
// keeps its keys in, with the saving and restoring of windows and options.
// The Save* functions add their keys to a save, which TIniFile::Save writes.
class TIni : public TIniFile {
public:
    TIni(std::string fileName, std::string section, TIniOptions options = {});

    const std::string& Section() const { return section_; }

    // Sets prefix+"Max" (maximized or not); for a window shown normally also
    // prefix+"L" and prefix+"T", and with size prefix+"W" and prefix+"H". A
    // minimized or maximized window keeps the place it had when last normal.
    void SaveForm(TIniChanges& changes, const std::string& prefix, const WindowPlacement& w,
                  bool size) const;
    // Sets the window's left and top (and with size its width and height)
    // from the saved values, each keeping its current value where none is
    // saved; then maximizes the window when it was saved maximized. It never
    // takes a window out of the maximized state.
    void LoadForm(const std::string& prefix, WindowPlacement& w, bool size) const;

    // "FindFor" (1 towns, 2 rural, anything else all) and "Case".
    void SaveOptions(TIniChanges& changes, const SearchSettings& options) const;
    SearchSettings LoadOptions() const;

    // "Kaart": whether the main window shows its map pane (1) or not (0).
    void SaveMapShown(TIniChanges& changes, bool shown) const;
    bool LoadMapShown() const;

private:
    std::string section_;
};

// The program's settings file, kIniFileName in the user's configuration
// folder, with its keys in `section`. Until it exists, the one in the shared
// settings folder (on Windows the Windows folder, where the program and
// others of its maker kept it) is read and the first save starts from it;
// that one is never written. Reads the file once and creates none.
TIni OpenIni(const std::string& section);

}  // namespace pindora
