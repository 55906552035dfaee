// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <string>

namespace pindora {

// The command line as the window toolkit gets it: the program's name alone.
// The program takes no options, so none of the toolkit's own either (-reverse,
// -style, -platform, -qwindowgeometry, ...). The toolkit reads these for as
// long as the application lives, so they must outlive it.
class ToolkitArguments {
public:
    ToolkitArguments(int argc, char** argv);
    ToolkitArguments(const ToolkitArguments&) = delete;
    ToolkitArguments& operator=(const ToolkitArguments&) = delete;

    int& Count() { return count_; }
    char** Values() { return values_.data(); }

private:
    std::string name_;
    int count_ = 1;
    std::array<char*, 2> values_{};
};

}  // namespace pindora
