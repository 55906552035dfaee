// SPDX-License-Identifier: MIT
#include "Paths/Ini.h"

#include <stdexcept>

namespace pindora {

std::string IniSection;
std::unique_ptr<TIni> Ini;

namespace {

TIni& OpenedIni() {
    if (!Ini) throw std::logic_error("the settings file is used before OpenIni");
    return *Ini;
}

}  // namespace

void TIni::SaveForm(const std::string& section, const std::string& prefix, WindowPlacement& w,
                    bool size) {
    const WindowState state = w.State();
    WriteBool(section, prefix + "Max", state == WindowState::Maximized);
    if (state != WindowState::Normal) return;
    WriteInteger(section, prefix + "L", w.Left());
    WriteInteger(section, prefix + "T", w.Top());
    if (size) {
        WriteInteger(section, prefix + "W", w.Width());
        WriteInteger(section, prefix + "H", w.Height());
    }
}

void TIni::LoadForm(const std::string& section, const std::string& prefix, WindowPlacement& w,
                    bool size) {
    w.SetLeft(ReadInteger(section, prefix + "L", w.Left()));
    w.SetTop(ReadInteger(section, prefix + "T", w.Top()));
    if (size) {
        w.SetWidth(ReadInteger(section, prefix + "W", w.Width()));
        w.SetHeight(ReadInteger(section, prefix + "H", w.Height()));
    }
    if (ReadBool(section, prefix + "Max", w.State() == WindowState::Maximized)) {
        w.SetState(WindowState::Maximized);
    }
}

void OpenIni(const std::string& section) {
    Ini = std::make_unique<TIni>(kIniFileName);
    IniSection = section;
}

SearchSettings LoadOptions(const TIni& ini, const std::string& section) {
    SearchSettings options;
    const int findFor = ini.ReadInteger(section, "FindFor", 0);
    options.scope = findFor == 1 ? Scope::Towns : findFor == 2 ? Scope::Rural : Scope::All;
    options.caseSensitive = ini.ReadBool(section, "Case", false);
    return options;
}

void SaveOptions(TIni& ini, const std::string& section, const SearchSettings& options) {
    const int findFor = options.scope == Scope::Towns ? 1 : options.scope == Scope::Rural ? 2 : 0;
    ini.WriteInteger(section, "FindFor", findFor);
    ini.WriteBool(section, "Case", options.caseSensitive);
}

SearchSettings LoadOptions() { return LoadOptions(OpenedIni(), IniSection); }

void SaveOptions(const SearchSettings& options) { SaveOptions(OpenedIni(), IniSection, options); }

}  // namespace pindora
