// SPDX-License-Identifier: MIT
#include "Png.h"

#include <algorithm>
#include <cstddef>

namespace pictures {
namespace {

void putBig32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
    std::uint32_t crc = 0xffffffffu;
    for (std::size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

std::uint32_t adler32(const std::vector<std::uint8_t>& data) {
    std::uint32_t a = 1, b = 0;
    for (std::uint8_t byte : data) {
        a = (a + byte) % 65521u;
        b = (b + a) % 65521u;
    }
    return (b << 16) | a;
}

void putChunk(std::vector<std::uint8_t>& out, const char (&type)[5],
              const std::vector<std::uint8_t>& data) {
    putBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    putBig32(out, crc32(out.data() + start, out.size() - start));
}

}  // namespace

std::vector<std::uint8_t> pngBytes(const RgbaImage& pic) {
    std::vector<std::uint8_t> raw;  // each row: filter type 0, then its pixels
    for (int y = 0; y < pic.h; ++y) {
        raw.push_back(0);
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& c = pic.px[std::size_t(y * pic.w + x)];
            raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
        }
    }
    std::vector<std::uint8_t> zlib = {0x78, 0x01};
    const std::size_t kBlock = 65535;
    for (std::size_t at = 0; at < raw.size(); at += kBlock) {
        const std::size_t n = std::min(kBlock, raw.size() - at);
        zlib.push_back(at + n == raw.size() ? 1 : 0);  // last block or not; type "stored"
        for (const unsigned v : {unsigned(n), unsigned(~n & 0xffff)})
            zlib.insert(zlib.end(), {std::uint8_t(v & 0xff), std::uint8_t(v >> 8)});
        zlib.insert(zlib.end(), raw.begin() + long(at), raw.begin() + long(at + n));
    }
    putBig32(zlib, adler32(raw));

    std::vector<std::uint8_t> header;
    putBig32(header, std::uint32_t(pic.w));
    putBig32(header, std::uint32_t(pic.h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    putChunk(out, "IHDR", header);
    putChunk(out, "IDAT", zlib);
    putChunk(out, "IEND", {});
    return out;
}

}  // namespace pictures
