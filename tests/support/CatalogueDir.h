// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "ScratchDir.h"
#include "search/CatalogueFile.h"

namespace pindora::test {

// Catalogue text of the given lines as the files hold them: Windows-1257 bytes, CR LF after each.
inline std::string CatalogueText(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

// Catalogue text of `count` lines "<prefix> <n>" from n = `from`, CR LF ended, with byte 26.
inline std::string Lines(const std::string& prefix, int count, int from = 1) {
    std::string text;
    for (int i = from; i < from + count; ++i) text += prefix + " " + std::to_string(i) + "\r\n";
    return text + "\x1a";
}

// A temporary program folder with the two catalogue files, removed with all it holds when the
// object goes.
class CatalogueDir {
public:
    CatalogueDir(const std::string& towns, const std::string& rural) {
        Write(FileLinnad, towns);
        Write(FileMaa, rural);
    }

    void Write(const std::string& name, const std::string& bytes) const {
        ScratchDir::Write(Path(name), bytes);
    }
    void Remove(const std::string& name) const { std::filesystem::remove(FsPath(Path(name))); }
    std::string Path(const std::string& name) const { return dir_ / name; }
    // The folder as the program takes it, ending in '/'.
    std::string Dir() const { return dir_.Path() + "/"; }

private:
    ScratchDir dir_;
};

}  // namespace pindora::test
