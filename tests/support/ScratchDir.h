// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>

namespace pindora::test {

// File names are UTF-8, as the program holds them; std::filesystem takes and
// gives them as such through these two. (A plain std::string would go
// through Windows's ANSI code page, and a name with õ or ü would break.)
inline std::filesystem::path FsPath(std::string_view utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

inline std::string Utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

// A new empty folder under the system's temporary folder, removed with all it
// holds when the object goes.
class ScratchDir {
public:
    ScratchDir() {
        const std::filesystem::path temp = std::filesystem::temp_directory_path();
        std::random_device device;
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const std::filesystem::path folder =
                temp / ("pindora-test-" + std::to_string(device() % 1000000000));
            // Made by us alone when it was not there; private on POSIX systems.
            if (std::filesystem::create_directory(folder)) {
                std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
                path_ = Utf8(folder);
            }
        }
        if (path_.empty()) throw std::runtime_error("no scratch folder could be made");
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(FsPath(path_), error);
    }

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The bytes of a file, or "<missing>" when there is none.
    static std::string Read(const std::string& path) {
        std::ifstream in(FsPath(path), std::ios::binary);
        if (!in) return "<missing>";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names of the entries of a folder.
    static std::set<std::string> Names(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FsPath(folder)))
            names.insert(Utf8(entry.path().filename()));
        return names;
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(FsPath(path), std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }

private:
    std::string path_;
};

}  // namespace pindora::test
