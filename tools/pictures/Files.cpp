// SPDX-License-Identifier: MIT
#include "Files.h"

#include <cstdint>
#include <fstream>
#include <stdexcept>

#include "Png.h"

namespace pictures {
namespace {

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

int RowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// BITMAPINFOHEADER, palette and bottom-up pixel rows; `heightField` is what the header records.
void PutDib(std::vector<std::uint8_t>& out, const Indexed& pic, int bits, int heightField,
            std::uint32_t imageSize) {
    Put32(out, 40);
    Put32(out, std::uint32_t(pic.w));
    Put32(out, std::uint32_t(heightField));
    Put16(out, 1);
    Put16(out, unsigned(bits));
    Put32(out, 0);  // no compression
    Put32(out, imageSize);
    Put32(out, 0);
    Put32(out, 0);
    Put32(out, 0);  // every palette entry is present
    Put32(out, 0);
    const std::size_t entries = std::size_t(1) << bits;
    if (pic.palette.size() > entries) throw std::runtime_error("too many colours");
    for (std::size_t i = 0; i < entries; ++i) {
        Rgb c = i < pic.palette.size() ? pic.palette[i] : Rgb{};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    const int stride = RowBytes(pic.w, bits);
    for (int y = pic.h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < pic.w; ++x) {
            std::uint8_t v = pic.index[std::size_t(y * pic.w + x)];
            if (bits == 8) {
                row[std::size_t(x)] = v;
            } else {
                row[std::size_t(x / 2)] |= std::uint8_t(x % 2 ? v : v << 4);
            }
        }
        out.insert(out.end(), row.begin(), row.end());
    }
}

void Save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

void WriteBmp(const std::filesystem::path& path, const Indexed& pic, int bits) {
    const std::uint32_t imageSize = std::uint32_t(RowBytes(pic.w, bits) * pic.h);
    const std::uint32_t offset = 14 + 40 + (4u << bits);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    Put32(out, offset + imageSize);
    Put32(out, 0);
    Put32(out, offset);
    PutDib(out, pic, bits, pic.h, imageSize);
    Save(path, out);
}

void WriteIco(const std::filesystem::path& path, const Indexed& pic,
              const std::vector<bool>& clear) {
    const int maskStride = RowBytes(pic.w, 1);
    const std::uint32_t imageSize = std::uint32_t(RowBytes(pic.w, 4) * pic.h + maskStride * pic.h);
    const std::uint32_t resource = 40 + 16 * 4 + imageSize;
    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // icon
    Put16(out, 1);  // one image
    out.push_back(std::uint8_t(pic.w));
    out.push_back(std::uint8_t(pic.h));
    out.push_back(16);  // colours
    out.push_back(0);
    Put16(out, 1);  // planes
    Put16(out, 4);  // bits per pixel
    Put32(out, resource);
    Put32(out, 6 + 16);
    PutDib(out, pic, 4, pic.h * 2, imageSize);
    for (int y = pic.h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
        for (int x = 0; x < pic.w; ++x)
            if (clear[std::size_t(y * pic.w + x)])
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    Save(path, out);
}

void WritePng(const std::filesystem::path& path, const RgbaImage& pic) {
    Save(path, PngBytes(pic));
}

void WriteIcoSizes(const std::filesystem::path& path, const std::vector<RgbaImage>& pics) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const RgbaImage& pic : pics) {
        std::vector<std::uint8_t> image;
        if (pic.w >= 256) {
            image = PngBytes(pic);
        } else {
            const int maskStride = RowBytes(pic.w, 1);
            const std::uint32_t size = std::uint32_t((pic.w * 4 + maskStride) * pic.h);
            Put32(image, 40);
            Put32(image, std::uint32_t(pic.w));
            Put32(image, std::uint32_t(pic.h * 2));  // the colours and the mask
            Put16(image, 1);
            Put16(image, 32);
            Put32(image, 0);  // no compression
            Put32(image, size);
            for (int i = 0; i < 4; ++i) Put32(image, 0);
            for (int y = pic.h - 1; y >= 0; --y)
                for (int x = 0; x < pic.w; ++x) {
                    const Rgba& c = pic.px[std::size_t(y * pic.w + x)];
                    image.insert(image.end(), {c.b, c.g, c.r, c.a});
                }
            for (int y = pic.h - 1; y >= 0; --y) {
                std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
                for (int x = 0; x < pic.w; ++x)
                    if (pic.px[std::size_t(y * pic.w + x)].a == 0)
                        row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
                image.insert(image.end(), row.begin(), row.end());
            }
        }
        images.push_back(std::move(image));
    }

    std::vector<std::uint8_t> out;
    Put16(out, 0);  // reserved
    Put16(out, 1);  // icon
    Put16(out, unsigned(pics.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * pics.size());
    for (std::size_t i = 0; i < pics.size(); ++i) {
        out.push_back(std::uint8_t(pics[i].w & 0xff));  // 256 is written as 0
        out.push_back(std::uint8_t(pics[i].h & 0xff));
        out.push_back(0);  // no palette
        out.push_back(0);
        Put16(out, 1);   // planes
        Put16(out, 32);  // bits per pixel
        Put32(out, std::uint32_t(images[i].size()));
        Put32(out, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    Save(path, out);
}

}  // namespace pictures
