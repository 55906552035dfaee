// SPDX-License-Identifier: MIT
// Writes a large catalogue pair for the benchmarks into a folder: Linnad.dat
// (a fifth of the size) and Maa.dat, lines of PlaceLines, each file ended by a
// byte 26. The output depends only on the size and the seed.
//
//   make-bench-catalogue DIR MEGABYTES [SEED]   the pair, MEGABYTES (10^6 bytes) together
//   make-bench-catalogue --one-line FILE MEGABYTES
//                                         one line of that size without a line
//                                         end, for the memory check of a very
//                                         long line

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "PlaceLines.h"

namespace {

using pindora::bench::PlaceLines;

constexpr std::uint64_t kChunk = 1 << 20;

bool WriteFile(const std::string& path, std::uint64_t bytes, PlaceLines& lines, bool towns) {
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    for (std::uint64_t written = 0; written < bytes;) {
        const std::string chunk = lines.Lines(std::min(kChunk, bytes - written), towns);
        std::fwrite(chunk.data(), 1, chunk.size(), out);
        written += chunk.size();
    }
    std::fputc(26, out);
    return std::fclose(out) == 0;
}

// Address text with blanks where the line ends would be.
bool WriteOneLine(const std::string& path, std::uint64_t bytes) {
    PlaceLines lines(7);
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return false;
    for (std::uint64_t written = 0; written < bytes;) {
        std::string chunk = lines.Lines(kChunk, false);
        for (char& c : chunk)
            if (c == '\r' || c == '\n') c = ' ';
        if (chunk.size() > bytes - written) chunk.resize(bytes - written);
        std::fwrite(chunk.data(), 1, chunk.size(), out);
        written += chunk.size();
    }
    return std::fclose(out) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string_view first = argc > 1 ? argv[1] : "";
    if (first == "--one-line" && argc == 4) {
        const bool ok = WriteOneLine(argv[2], std::strtoull(argv[3], nullptr, 10) * 1000000);
        if (!ok) std::perror(argv[2]);
        return ok ? 0 : 1;
    }
    if (argc < 3 || argc > 4 || first.starts_with("-")) {
        std::fputs(
            "usage: make-bench-catalogue DIR MEGABYTES [SEED]\n"
            "       make-bench-catalogue --one-line FILE MEGABYTES\n",
            stderr);
        return 2;
    }
    const std::string dir = argv[1];
    const std::uint64_t bytes = std::strtoull(argv[2], nullptr, 10) * 1000000;
    PlaceLines lines(argc == 4 ? std::strtoull(argv[3], nullptr, 10) : 1);
    const bool ok = WriteFile(dir + "/Linnad.dat", bytes / 5, lines, true) &&
                    WriteFile(dir + "/Maa.dat", bytes - bytes / 5, lines, false);
    if (!ok) std::perror(dir.c_str());
    return ok ? 0 : 1;
}
