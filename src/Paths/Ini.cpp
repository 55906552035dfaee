// SPDX-License-Identifier: MIT
#include "Paths/Ini.h"

#include <utility>

#include "os/Files.h"
#include "os/Folders.h"

namespace pindora {

TIni::TIni(std::string fileName, std::string section, TIniOptions options)
    : TIniFile(std::move(fileName), std::move(options)), section_(std::move(section)) {}

void TIni::SaveForm(TIniChanges& changes, const std::string& prefix, const WindowPlacement& w,
                    bool size) const {
    const WindowState state = w.State();
    changes.WriteBool(section_, prefix + "Max", state == WindowState::Maximized);
    if (state != WindowState::Normal) return;
    changes.WriteInteger(section_, prefix + "L", w.Left());
    changes.WriteInteger(section_, prefix + "T", w.Top());
    if (size) {
        changes.WriteInteger(section_, prefix + "W", w.Width());
        changes.WriteInteger(section_, prefix + "H", w.Height());
    }
}

void TIni::LoadForm(const std::string& prefix, WindowPlacement& w, bool size) const {
    w.SetLeft(ReadInteger(section_, prefix + "L", w.Left()));
    w.SetTop(ReadInteger(section_, prefix + "T", w.Top()));
    if (size) {
        w.SetWidth(ReadInteger(section_, prefix + "W", w.Width()));
        w.SetHeight(ReadInteger(section_, prefix + "H", w.Height()));
    }
    if (ReadBool(section_, prefix + "Max", w.State() == WindowState::Maximized)) {
        w.SetState(WindowState::Maximized);
    }
}

void TIni::SaveOptions(TIniChanges& changes, const SearchSettings& options) const {
    const int findFor = options.scope == Scope::Towns ? 1 : options.scope == Scope::Rural ? 2 : 0;
    changes.WriteInteger(section_, "FindFor", findFor);
    changes.WriteBool(section_, "Case", options.caseSensitive);
}

SearchSettings TIni::LoadOptions() const {
    SearchSettings options;
    const int findFor = ReadInteger(section_, "FindFor", 0);
    options.scope = findFor == 1 ? Scope::Towns : findFor == 2 ? Scope::Rural : Scope::All;
    options.caseSensitive = ReadBool(section_, "Case", false);
    return options;
}

void TIni::SaveMapShown(TIniChanges& changes, bool shown) const {
    changes.WriteBool(section_, "Kaart", shown);
}

bool TIni::LoadMapShown() const { return ReadBool(section_, "Kaart", false); }

TIni OpenIni(const std::string& section) {
    TIniOptions options;
    if (const std::string shared = os::SharedSettingsFolder(); !shared.empty())
        options.startingPoint = os::Join(shared, kIniFileName);
    return TIni(kIniFileName, section, std::move(options));
}

}  // namespace pindora
