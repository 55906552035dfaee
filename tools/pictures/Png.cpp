// SPDX-License-Identifier: MIT
#include "Png.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace pictures {
namespace {

using Bytes = std::vector<std::uint8_t>;

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t kPixelBytes = 4;  // 8-bit RGBA

void PutBig32(Bytes& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

std::uint32_t Big32(const Bytes& in, std::size_t at) {
    if (at + 4 > in.size()) throw std::runtime_error("PNG file cut short");
    return std::uint32_t(in[at]) << 24 | std::uint32_t(in[at + 1]) << 16 |
           std::uint32_t(in[at + 2]) << 8 | std::uint32_t(in[at + 3]);
}

std::uint32_t CheckSum(const std::uint8_t* data, std::size_t size) {
    return std::uint32_t(::crc32(::crc32(0, nullptr, 0), data, uInt(size)));
}

void PutChunk(Bytes& out, const char (&type)[5], const Bytes& data) {
    PutBig32(out, std::uint32_t(data.size()));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, CheckSum(out.data() + start, out.size() - start));
}

// PNG's five filters, each predicting a byte from the one to its left (a), the one above (b) and
// the one above that (c).
enum Filter : std::uint8_t { kNone, kSub, kUp, kAverage, kPaeth };

std::uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return std::uint8_t(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

std::uint8_t Predicted(std::uint8_t filter, const std::uint8_t* row, const std::uint8_t* prior,
                       std::size_t i) {
    const int a = i >= kPixelBytes ? row[i - kPixelBytes] : 0, b = prior[i],
              c = i >= kPixelBytes ? prior[i - kPixelBytes] : 0;
    switch (filter) {
        case kNone:
            return 0;
        case kSub:
            return std::uint8_t(a);
        case kUp:
            return std::uint8_t(b);
        case kAverage:
            return std::uint8_t((a + b) / 2);
        case kPaeth:
            return Paeth(a, b, c);
    }
    throw std::runtime_error("PNG row with an unknown filter " + std::to_string(filter));
}

// The rows as PNG stores them, each after its filter's type. The filter of a row is the one whose
// output, read as signed bytes, sums smallest: a common guess at what compresses best.
Bytes Filtered(const RgbaImage& pic) {
    const std::size_t stride = std::size_t(pic.w) * kPixelBytes;
    Bytes prior(stride, 0), row(stride), out;
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) {
            const Rgba& c = pic.px[std::size_t(y * pic.w + x)];
            std::copy_n(std::array{c.r, c.g, c.b, c.a}.begin(), kPixelBytes,
                        row.begin() + std::ptrdiff_t(std::size_t(x) * kPixelBytes));
        }
        Bytes best;
        long bestSum = 0;
        for (const std::uint8_t filter : {kNone, kSub, kUp, kAverage, kPaeth}) {
            Bytes candidate{filter};
            long sum = 0;
            for (std::size_t i = 0; i < stride; ++i) {
                const auto byte =
                    std::uint8_t(row[i] - Predicted(filter, row.data(), prior.data(), i));
                candidate.push_back(byte);
                sum += std::abs(int(std::int8_t(byte)));
            }
            if (best.empty() || sum < bestSum) best = std::move(candidate), bestSum = sum;
        }
        out.insert(out.end(), best.begin(), best.end());
        prior.swap(row);
    }
    return out;
}

Bytes Compressed(const Bytes& data) {
    z_stream stream{};
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("zlib cannot compress");
    Bytes out(deflateBound(&stream, uLong(data.size())));
    stream.next_in = const_cast<Bytef*>(data.data());
    stream.avail_in = uInt(data.size());
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (status != Z_STREAM_END) throw std::runtime_error("zlib did not finish compressing");
    return out;
}

Bytes Uncompressed(const Bytes& data, std::size_t expected) {
    Bytes out(expected);
    uLongf size = uLongf(out.size());
    if (uncompress(out.data(), &size, data.data(), uLong(data.size())) != Z_OK || size != expected)
        throw std::runtime_error("PNG pixel data damaged or of the wrong length");
    return out;
}

}  // namespace

std::vector<std::uint8_t> PngBytes(const RgbaImage& pic) {
    Bytes header;
    PutBig32(header, std::uint32_t(pic.w));
    PutBig32(header, std::uint32_t(pic.h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, filters, no interlace

    Bytes out(kSignature.begin(), kSignature.end());
    PutChunk(out, "IHDR", header);
    PutChunk(out, "IDAT", Compressed(Filtered(pic)));
    PutChunk(out, "IEND", {});
    return out;
}

bool IsPng(const std::vector<std::uint8_t>& file) {
    return file.size() >= kSignature.size() &&
           std::equal(kSignature.begin(), kSignature.end(), file.begin());
}

PngContent ReadPng(const std::vector<std::uint8_t>& file) {
    if (!IsPng(file)) throw std::runtime_error("not a PNG file");
    PngContent content;
    Bytes header, data;
    for (std::size_t at = kSignature.size(); at < file.size();) {
        const std::uint32_t length = Big32(file, at);
        if (file.size() - at < std::size_t(length) + 12) throw std::runtime_error("PNG chunk cut");
        const std::string type(file.begin() + std::ptrdiff_t(at + 4),
                               file.begin() + std::ptrdiff_t(at + 8));
        if (Big32(file, at + 8 + length) != CheckSum(file.data() + at + 4, length + 4))
            throw std::runtime_error("PNG chunk " + type + " damaged");
        const auto begin = file.begin() + std::ptrdiff_t(at + 8);
        if (type == "IHDR") header.assign(begin, begin + length);
        if (type == "IDAT") data.insert(data.end(), begin, begin + length);
        content.chunks.push_back(type);
        at += std::size_t(length) + 12;
    }
    if (content.chunks.empty() || content.chunks.front() != "IHDR" || header.size() != 13 ||
        content.chunks.back() != "IEND")
        throw std::runtime_error("PNG file without its header or its end");
    content.width = Big32(header, 0);
    content.height = Big32(header, 4);
    content.bitDepth = header[8];
    content.colourType = header[9];
    content.interlace = header[12];
    if (content.bitDepth != 8 || content.colourType != 6 || header[10] != 0 || header[11] != 0 ||
        content.interlace != 0)
        throw std::runtime_error("PNG file not of 8-bit RGBA rows");

    const std::size_t stride = std::size_t(content.width) * kPixelBytes;
    const Bytes rows = Uncompressed(data, (stride + 1) * content.height);
    Bytes prior(stride, 0), row(stride);
    for (std::size_t y = 0; y < content.height; ++y) {
        const std::uint8_t filter = rows[y * (stride + 1)];
        const std::uint8_t* stored = rows.data() + y * (stride + 1) + 1;
        for (std::size_t i = 0; i < stride; ++i)
            row[i] = std::uint8_t(stored[i] + Predicted(filter, row.data(), prior.data(), i));
        content.pixels.insert(content.pixels.end(), row.begin(), row.end());
        prior.swap(row);
    }
    return content;
}

}  // namespace pictures
