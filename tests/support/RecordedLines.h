// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/Ports.h"

namespace pindora::test {

// A result list that keeps the lines it is given, in turn.
class RecordedLines : public ResultList {
public:
    std::vector<std::string> lines;

    void Clear() override { lines.clear(); }
    int Count() const override { return static_cast<int>(lines.size()); }
    void Append(std::string_view line) override { lines.emplace_back(line); }
};

}  // namespace pindora::test
