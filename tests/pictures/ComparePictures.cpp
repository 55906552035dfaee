// SPDX-License-Identifier: MIT
// compare-pictures: whether the pictures committed in one folder are the ones the generator drew
// into another. Every committed picture (.bmp, .ico, .png, in any subfolder) must have been drawn,
// and every file drawn must be committed. Bitmaps must be the same byte for byte; a PNG file, also
// one inside an icon file, must hold the same header, chunks and pixels, however zlib compressed
// them: another version of zlib may compress the same rows into other bytes.
//
//   compare-pictures COMMITTED-FOLDER DRAWN-FOLDER

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "pictures/Png.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

Bytes ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The files under a folder, by their names relative to it; only pictures unless `all`.
std::set<std::string> Listing(const fs::path& folder, bool all) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() &&
            (all || extension == ".bmp" || extension == ".ico" || extension == ".png"))
            names.insert(fs::relative(entry.path(), folder).generic_string());
    }
    return names;
}

void PutNumber(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void PutBytes(Bytes& out, const Bytes& bytes) {
    PutNumber(out, std::uint32_t(bytes.size()));
    out.insert(out.end(), bytes.begin(), bytes.end());
}

// What a PNG file holds, as bytes that two files share when they hold the same.
Bytes PngContent(const Bytes& file) {
    const pictures::PngContent png = pictures::ReadPng(file);
    Bytes out;
    for (const std::uint32_t v : {png.width, png.height, std::uint32_t(png.bitDepth),
                                  std::uint32_t(png.colourType), std::uint32_t(png.interlace)})
        PutNumber(out, v);
    for (const std::string& chunk : png.chunks) PutBytes(out, Bytes(chunk.begin(), chunk.end()));
    PutBytes(out, png.pixels);
    return out;
}

// An icon file: its header, and each image's entry with the image itself, a PNG image by what it
// holds; the entries' image lengths and places, which follow from the images, are left out.
Bytes IconContent(const Bytes& file) {
    if (file.size() < 6) throw std::runtime_error("icon file cut short");
    const std::size_t count = file[4] | std::size_t(file[5]) << 8;
    if (file.size() < 6 + 16 * count) throw std::runtime_error("icon directory cut short");
    Bytes out(file.begin(), file.begin() + 6);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* entry = file.data() + 6 + 16 * i;
        const auto field32 = [entry](int at) {
            return std::uint32_t(entry[at]) | std::uint32_t(entry[at + 1]) << 8 |
                   std::uint32_t(entry[at + 2]) << 16 | std::uint32_t(entry[at + 3]) << 24;
        };
        const std::size_t size = field32(8), offset = field32(12);
        if (offset > file.size() || size > file.size() - offset)
            throw std::runtime_error("icon image outside the file");
        out.insert(out.end(), entry, entry + 8);
        const Bytes image(file.begin() + std::ptrdiff_t(offset),
                          file.begin() + std::ptrdiff_t(offset + size));
        PutBytes(out, pictures::IsPng(image) ? PngContent(image) : image);
    }
    return out;
}

Bytes Content(const fs::path& path) {
    const Bytes file = ReadFile(path);
    const std::string extension = path.extension().string();
    if (extension == ".png") return PngContent(file);
    if (extension == ".ico") return IconContent(file);
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " COMMITTED-FOLDER DRAWN-FOLDER\n";
        return 2;
    }
    try {
        const fs::path committedFolder = argv[1], drawnFolder = argv[2];
        const std::set<std::string> committed = Listing(committedFolder, false),
                                    drawn = Listing(drawnFolder, true);
        std::vector<std::string> faults;
        if (committed.empty()) faults.push_back("no committed pictures");
        for (const std::string& name : committed) {
            if (!drawn.contains(name)) {
                faults.push_back("not drawn: " + name);
                continue;
            }
            try {
                if (Content(committedFolder / name) != Content(drawnFolder / name))
                    faults.push_back("differs from the committed picture: " + name);
            } catch (const std::exception& e) {
                faults.push_back(name + ": " + e.what());
            }
        }
        for (const std::string& name : drawn)
            if (!committed.contains(name)) faults.push_back("drawn but not committed: " + name);

        if (!faults.empty()) {
            std::cerr << "The pictures in " << committedFolder.string()
                      << " are not what the generator draws:\n";
            for (const std::string& fault : faults) std::cerr << "  " << fault << "\n";
            return 1;
        }
        std::cout << committed.size() << " pictures as the generator draws them\n";
    } catch (const std::exception& e) {
        std::cerr << "compare-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
