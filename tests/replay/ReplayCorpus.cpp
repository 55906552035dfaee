// SPDX-License-Identifier: MIT
// Runs a fuzz target's check once on every file of its corpus, without the
// fuzzer: what a fuzzing run once found stays found. The check aborts on an
// input it fails; the name printed last is that input's.
//
//   replay_<name> fuzz/corpus/<name>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CORPUS-FOLDER\n", argv[0]);
        return 2;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1]))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "no inputs in %s\n", argv[1]);
        return 1;
    }
    for (const auto& file : files) {
        std::printf("%s\n", file.filename().c_str());
        std::fflush(stdout);
        // Exactly the file's bytes in a block of their own, so that a read
        // past them is caught by the address sanitizer as in a fuzzing run.
        const std::size_t size = std::filesystem::file_size(file);
        const auto bytes = std::make_unique<std::uint8_t[]>(size);
        std::ifstream in(file, std::ios::binary);
        if (!in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size))) {
            std::fprintf(stderr, "cannot read %s\n", file.c_str());
            return 1;
        }
        LLVMFuzzerTestOneInput(bytes.get(), size);
    }
    std::printf("%zu inputs passed\n", files.size());
    return 0;
}
