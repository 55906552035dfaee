// SPDX-License-Identifier: MIT
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <stdexcept>
#include <string>

namespace pindora::test {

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
                path_ = folder.string();
            }
        }
        if (path_.empty()) throw std::runtime_error("no scratch folder could be made");
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    ~ScratchDir() {
        std::error_code error;
        std::filesystem::remove_all(path_, error);
    }

    const std::string& Path() const { return path_; }
    std::string operator/(const std::string& name) const { return path_ + "/" + name; }

    // The bytes of a file, or "<missing>" when there is none.
    static std::string Read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        if (!in) return "<missing>";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The names of the entries of a folder.
    static std::set<std::string> Names(const std::string& folder) {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }

    static void Write(const std::string& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << bytes;
        if (!out.flush()) throw std::runtime_error("cannot write " + path);
    }

private:
    std::string path_;
};

}  // namespace pindora::test
