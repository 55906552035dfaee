// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace pindora {

// The keys one save of a settings file sets, in the order they were set;
// TIniFile::Save writes them all at once.
class TIniChanges {
public:
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    // Plain decimal.
    void WriteInteger(const std::string& section, const std::string& key, int value);
    // "1" or "0".
    void WriteBool(const std::string& section, const std::string& key, bool value);

    // The text of a settings file with every change made to it in turn (see
    // SetIniValue: every other line stays as it was).
    std::string AppliedTo(std::string_view text) const;

private:
    struct Change {
        std::string section, key, value;
    };
    std::vector<Change> changes_;
};

}  // namespace pindora
