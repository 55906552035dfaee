// SPDX-License-Identifier: MIT
#include "Paths/IniChanges.h"

#include "Paths/IniText.h"

namespace pindora {

void TIniChanges::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    changes_.push_back({section, key, value});
}

void TIniChanges::WriteInteger(const std::string& section, const std::string& key, int value) {
    WriteString(section, key, std::to_string(value));
}

void TIniChanges::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

std::string TIniChanges::AppliedTo(std::string_view text) const {
    std::string result(text);
    for (const Change& change : changes_) {
        result = SetIniValue(result, change.section, change.key, change.value);
    }
    return result;
}

}  // namespace pindora
