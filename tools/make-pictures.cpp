// SPDX-License-Identifier: MIT
// make-pictures: draws Pindora's toolbar pictures and program icon.
//
// Every picture is drawn here, pixel by pixel or from small procedural scenes, and written as an
// uncompressed Windows BMP (or, for the window's icon, a classic ICO; the Windows program files
// carry the desktop icons' drawings in one ICO of seven sizes). The program uses only the standard
// library and a fixed-seed random generator, so running it again gives byte-identical files.
//
// Build and run:
//   g++ -std=c++20 -O2 -Wall -Wextra tools/make-pictures.cpp -o /tmp/make-pictures
//   /tmp/make-pictures res/

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------------------------
// Colours and images

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
    friend auto operator<=>(const Rgb&, const Rgb&) = default;
};

// A colour being worked on, before it is rounded to 8 bits per channel.
struct Col {
    double r = 0, g = 0, b = 0;
};

Col operator+(Col a, Col b) { return {a.r + b.r, a.g + b.g, a.b + b.b}; }
Col operator*(Col a, double k) { return {a.r * k, a.g * k, a.b * k}; }
Col mix(Col a, Col b, double t) { return a * (1.0 - t) + b * t; }
Col col(Rgb c) { return {double(c.r), double(c.g), double(c.b)}; }

std::uint8_t channel(double v) { return std::uint8_t(std::clamp(int(std::lround(v)), 0, 255)); }
Rgb rgb(Col c) { return {channel(c.r), channel(c.g), channel(c.b)}; }

struct Image {
    int w = 0, h = 0;
    std::vector<Rgb> px;  // rows top to bottom

    Image(int width, int height, Rgb fill = {})
        : w(width), h(height), px(std::size_t(width * height), fill) {}
    Rgb& at(int x, int y) { return px[std::size_t(y * w + x)]; }
    const Rgb& at(int x, int y) const { return px[std::size_t(y * w + x)]; }
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
};

// A canvas of unrounded colours, for the photo-like pictures.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Col> px;

    Canvas(int width, int height) : w(width), h(height), px(std::size_t(width * height)) {}
    Col& at(int x, int y) { return px[std::size_t(y * w + x)]; }
    const Col& at(int x, int y) const { return px[std::size_t(y * w + x)]; }

    Image rounded() const {
        Image im(w, h);
        for (std::size_t i = 0; i < px.size(); ++i) im.px[i] = rgb(px[i]);
        return im;
    }
};

// Pixel art: one string per row, one character per pixel.
void paint(Image& im, const std::vector<std::string>& rows, const std::map<char, Rgb>& colours) {
    if (int(rows.size()) != im.h) throw std::runtime_error("art has the wrong number of rows");
    for (int y = 0; y < im.h; ++y) {
        const std::string& row = rows[std::size_t(y)];
        if (int(row.size()) != im.w)
            throw std::runtime_error("art row " + std::to_string(y) + " has the wrong width");
        for (int x = 0; x < im.w; ++x) {
            auto it = colours.find(row[std::size_t(x)]);
            if (it == colours.end())
                throw std::runtime_error(std::string("art uses an unknown character '") +
                                         row[std::size_t(x)] + "'");
            im.at(x, y) = it->second;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Randomness: a small xorshift generator and hashed lattice noise, both with fixed seeds.

struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double uni() { return (next() >> 8) * (1.0 / 16777216.0); }             // [0, 1)
    double noise() { return (uni() + uni() + uni() + uni()) * 0.5 - 1.0; }  // about -1..1, bell
    Col grain(double amount) {
        double shared = noise() * amount;
        return {shared + noise() * amount * 0.35, shared + noise() * amount * 0.35,
                shared + noise() * amount * 0.35};
    }
};

double lattice(int x, int y, int z, std::uint32_t seed) {
    std::uint32_t h = seed;
    h ^= std::uint32_t(x) * 0x8da6b343u;
    h ^= std::uint32_t(y) * 0xd8163841u;
    h ^= std::uint32_t(z) * 0xcb1ab31fu;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return (h & 0xffffffu) * (1.0 / 16777215.0);
}

double smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double valueNoise(double x, double y, double z, std::uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    double fx = smooth(x - xi), fy = smooth(y - yi), fz = smooth(z - zi);
    auto along = [&](int dy, int dz) {
        return lattice(xi, yi + dy, zi + dz, seed) * (1 - fx) +
               lattice(xi + 1, yi + dy, zi + dz, seed) * fx;
    };
    double a = along(0, 0) * (1 - fy) + along(1, 0) * fy;
    double b = along(0, 1) * (1 - fy) + along(1, 1) * fy;
    return a * (1 - fz) + b * fz;
}

// Fractal sum of value noise, 0..1.
double fbm(double x, double y, double z, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += valueNoise(x, y, z, seed + std::uint32_t(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
        z *= 2.03;
    }
    return sum / norm;
}

// ---------------------------------------------------------------------------------------------
// Palettes

// The standard 16-colour Windows/VGA palette, in the usual BMP order.
const std::array<Rgb, 16> kVga16 = {{{0, 0, 0},
                                     {128, 0, 0},
                                     {0, 128, 0},
                                     {128, 128, 0},
                                     {0, 0, 128},
                                     {128, 0, 128},
                                     {0, 128, 128},
                                     {192, 192, 192},
                                     {128, 128, 128},
                                     {255, 0, 0},
                                     {0, 255, 0},
                                     {255, 255, 0},
                                     {0, 0, 255},
                                     {255, 0, 255},
                                     {0, 255, 255},
                                     {255, 255, 255}}};

struct Indexed {
    int w = 0, h = 0;
    std::vector<Rgb> palette;
    std::vector<std::uint8_t> index;  // rows top to bottom
};

Indexed toVga16(const Image& im) {
    Indexed out{im.w, im.h, {kVga16.begin(), kVga16.end()}, {}};
    for (const Rgb& c : im.px) {
        auto it = std::find(kVga16.begin(), kVga16.end(), c);
        if (it == kVga16.end()) throw std::runtime_error("colour outside the 16-colour palette");
        out.index.push_back(std::uint8_t(it - kVga16.begin()));
    }
    return out;
}

int distance2(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

// Reduces a picture to at most 256 colours by median cut. The colour `key` keeps its own palette
// entry: pixels of exactly that colour stay exact, and no other pixel is ever mapped onto it.
Indexed toPalette256(const Image& im, Rgb key) {
    std::map<Rgb, int> counts;
    bool hasKey = false;
    for (const Rgb& c : im.px) {
        if (c == key)
            hasKey = true;
        else
            ++counts[c];
    }
    const std::size_t room = hasKey ? 255 : 256;

    std::vector<Rgb> palette;
    if (hasKey) palette.push_back(key);
    if (counts.size() <= room) {
        for (const auto& [c, n] : counts) palette.push_back(c);
    } else {
        using Entry = std::pair<Rgb, int>;
        std::vector<std::vector<Entry>> boxes(1, std::vector<Entry>(counts.begin(), counts.end()));
        auto spread = [](const std::vector<Entry>& box, int& axis) {
            int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
            long weight = 0;
            for (const auto& [c, n] : box) {
                int v[3] = {c.r, c.g, c.b};
                for (int a = 0; a < 3; ++a)
                    lo[a] = std::min(lo[a], v[a]), hi[a] = std::max(hi[a], v[a]);
                weight += n;
            }
            const int scale[3] = {2, 4, 3};
            axis = 0;
            for (int a = 1; a < 3; ++a)
                if ((hi[a] - lo[a]) * scale[a] > (hi[axis] - lo[axis]) * scale[axis]) axis = a;
            return double(hi[axis] - lo[axis]) * scale[axis] * std::sqrt(double(weight));
        };
        while (boxes.size() < room) {
            int best = -1, bestAxis = 0;
            double bestScore = 0;
            for (std::size_t i = 0; i < boxes.size(); ++i) {
                int axis = 0;
                double s = boxes[i].size() > 1 ? spread(boxes[i], axis) : 0.0;
                if (s > bestScore) bestScore = s, best = int(i), bestAxis = axis;
            }
            if (best < 0) break;
            auto& box = boxes[std::size_t(best)];
            auto value = [bestAxis](const Rgb& c) {
                return bestAxis == 0 ? c.r : bestAxis == 1 ? c.g : c.b;
            };
            std::stable_sort(box.begin(), box.end(), [&](const Entry& a, const Entry& b) {
                return value(a.first) != value(b.first) ? value(a.first) < value(b.first)
                                                        : a.first < b.first;
            });
            long total = 0, run = 0;
            for (const auto& e : box) total += e.second;
            std::size_t cut = 1;
            for (std::size_t i = 0; i + 1 < box.size(); ++i) {
                run += box[i].second;
                cut = i + 1;
                if (run * 2 >= total) break;
            }
            std::vector<Entry> upper(box.begin() + long(cut), box.end());
            box.resize(cut);
            boxes.push_back(std::move(upper));
        }
        for (const auto& box : boxes) {
            double r = 0, g = 0, b = 0, n = 0;
            for (const auto& [c, k] : box) r += c.r * k, g += c.g * k, b += c.b * k, n += k;
            Rgb avg = rgb(Col{r / n, g / n, b / n});
            if (hasKey && avg == key) avg.b = std::uint8_t(avg.b ^ 1);
            palette.push_back(avg);
        }
    }

    Indexed out{im.w, im.h, palette, {}};
    const std::size_t first = hasKey ? 1 : 0;
    for (const Rgb& c : im.px) {
        if (hasKey && c == key) {
            out.index.push_back(0);
            continue;
        }
        std::size_t best = first;
        int bestD = distance2(c, palette[first]);
        for (std::size_t i = first + 1; i < palette.size(); ++i) {
            int d = distance2(c, palette[i]);
            if (d < bestD) bestD = d, best = i;
        }
        out.index.push_back(std::uint8_t(best));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Writing files

void put16(std::vector<std::uint8_t>& out, unsigned v) {
    out.push_back(std::uint8_t(v & 0xff));
    out.push_back(std::uint8_t((v >> 8) & 0xff));
}
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xffff);
    put16(out, v >> 16);
}

int rowBytes(int width, int bits) { return ((width * bits + 31) / 32) * 4; }

// BITMAPINFOHEADER, palette and bottom-up pixel rows; `heightField` is what the header records.
void putDib(std::vector<std::uint8_t>& out, const Indexed& pic, int bits, int heightField,
            std::uint32_t imageSize) {
    put32(out, 40);
    put32(out, std::uint32_t(pic.w));
    put32(out, std::uint32_t(heightField));
    put16(out, 1);
    put16(out, unsigned(bits));
    put32(out, 0);  // no compression
    put32(out, imageSize);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);  // every palette entry is present
    put32(out, 0);
    const std::size_t entries = std::size_t(1) << bits;
    if (pic.palette.size() > entries) throw std::runtime_error("too many colours");
    for (std::size_t i = 0; i < entries; ++i) {
        Rgb c = i < pic.palette.size() ? pic.palette[i] : Rgb{};
        out.insert(out.end(), {c.b, c.g, c.r, 0});
    }
    const int stride = rowBytes(pic.w, bits);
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

void save(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!f) throw std::runtime_error("cannot write " + path.string());
}

void writeBmp(const std::filesystem::path& path, const Indexed& pic, int bits) {
    const std::uint32_t imageSize = std::uint32_t(rowBytes(pic.w, bits) * pic.h);
    const std::uint32_t offset = 14 + 40 + (4u << bits);
    std::vector<std::uint8_t> out;
    out.push_back('B');
    out.push_back('M');
    put32(out, offset + imageSize);
    put32(out, 0);
    put32(out, offset);
    putDib(out, pic, bits, pic.h, imageSize);
    save(path, out);
}

// A classic one-image icon: 16-colour colour bitmap followed by its 1-bit AND mask.
void writeIco(const std::filesystem::path& path, const Indexed& pic,
              const std::vector<bool>& clear) {
    const int maskStride = rowBytes(pic.w, 1);
    const std::uint32_t imageSize = std::uint32_t(rowBytes(pic.w, 4) * pic.h + maskStride * pic.h);
    const std::uint32_t resource = 40 + 16 * 4 + imageSize;
    std::vector<std::uint8_t> out;
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, 1);  // one image
    out.push_back(std::uint8_t(pic.w));
    out.push_back(std::uint8_t(pic.h));
    out.push_back(16);  // colours
    out.push_back(0);
    put16(out, 1);  // planes
    put16(out, 4);  // bits per pixel
    put32(out, resource);
    put32(out, 6 + 16);
    putDib(out, pic, 4, pic.h * 2, imageSize);
    for (int y = pic.h - 1; y >= 0; --y) {
        std::vector<std::uint8_t> row(std::size_t(maskStride), 0);
        for (int x = 0; x < pic.w; ++x)
            if (clear[std::size_t(y * pic.w + x)])
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        out.insert(out.end(), row.begin(), row.end());
    }
    save(path, out);
}

// PNG for the desktop icons: 8-bit RGBA, no filtering, and a zlib stream of stored (uncompressed)
// deflate blocks, so the bytes depend on nothing but the pixels.
struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

struct RgbaImage {
    int w = 0, h = 0;
    std::vector<Rgba> px;  // rows top to bottom

    RgbaImage(int width, int height) : w(width), h(height), px(std::size_t(width * height)) {}
    Rgba& at(int x, int y) { return px[std::size_t(y * w + x)]; }
};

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
        put16(zlib, unsigned(n));
        put16(zlib, unsigned(~n & 0xffff));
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

void writePng(const std::filesystem::path& path, const RgbaImage& pic) {
    save(path, pngBytes(pic));
}

// The icon of the Windows program files: one image per size, as Explorer, the Start menu and the
// task bar pick them. Below 256 pixels each is a 32-bit bitmap with its alpha channel and the
// 1-bit mask that older readers use; the 256-pixel one is a PNG, as icon files hold that size.
void writeIcoSizes(const std::filesystem::path& path, const std::vector<RgbaImage>& pics) {
    std::vector<std::vector<std::uint8_t>> images;
    for (const RgbaImage& pic : pics) {
        std::vector<std::uint8_t> image;
        if (pic.w >= 256) {
            image = pngBytes(pic);
        } else {
            const int maskStride = rowBytes(pic.w, 1);
            const std::uint32_t size = std::uint32_t((pic.w * 4 + maskStride) * pic.h);
            put32(image, 40);
            put32(image, std::uint32_t(pic.w));
            put32(image, std::uint32_t(pic.h * 2));  // the colours and the mask
            put16(image, 1);
            put16(image, 32);
            put32(image, 0);  // no compression
            put32(image, size);
            for (int i = 0; i < 4; ++i) put32(image, 0);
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
    put16(out, 0);  // reserved
    put16(out, 1);  // icon
    put16(out, unsigned(pics.size()));
    std::uint32_t offset = std::uint32_t(6 + 16 * pics.size());
    for (std::size_t i = 0; i < pics.size(); ++i) {
        out.push_back(std::uint8_t(pics[i].w & 0xff));  // 256 is written as 0
        out.push_back(std::uint8_t(pics[i].h & 0xff));
        out.push_back(0);  // no palette
        out.push_back(0);
        put16(out, 1);   // planes
        put16(out, 32);  // bits per pixel
        put32(out, std::uint32_t(images[i].size()));
        put32(out, offset);
        offset += std::uint32_t(images[i].size());
    }
    for (const auto& image : images) out.insert(out.end(), image.begin(), image.end());
    save(path, out);
}

// ---------------------------------------------------------------------------------------------
// The pictures

const Rgb kBlack{0, 0, 0}, kDarkBlue{0, 0, 128}, kLightGrey{192, 192, 192},
    kDarkGrey{128, 128, 128}, kWhite{255, 255, 255}, kYellow{255, 255, 0}, kBlue{0, 0, 255};

// Copy: a plain sheet behind, a dog-eared sheet in front.
Image copyPicture() {
    Image im(15, 13);
    // clang-format off
    paint(im, {
        "kkkkkkkk.......",
        "kwwwwwwk.......",
        "kwkkkkwk.......",
        "kwwwwwwk.......",
        "kwkkwbbbbbbb...",
        "kwwwwbwwwwwbb..",
        "kwkkwbwbbbwbwb.",
        "kwwwwbwwwwwbbbb",
        "kwkkwbwbbbbbbwb",
        "kkkkkbwwwwwwwwb",
        ".....bwbbbbbbwb",
        ".....bwwwwwwwwb",
        ".....bbbbbbbbbb",
    }, {{'.', kLightGrey}, {'k', kBlack}, {'w', kWhite}, {'b', kDarkBlue}});
    // clang-format on
    return im;
}

// Letter case: a capital A, dark blue with softened grey edges.
Image casePicture() {
    Image im(16, 16);
    // clang-format off
    paint(im, {
        "................",
        "................",
        "......lbbl......",
        "......bbbb......",
        ".....gbbbbg.....",
        ".....bbllbb.....",
        "....lbb..bbl....",
        "....bbg..gbb....",
        "...gbb....bbg...",
        "...bbbbbbbbbb...",
        "..lbbbbbbbbbbl..",
        "..bbg......gbb..",
        ".gbb........bbg.",
        "bbbbb......bbbbb",
        "................",
        "................",
    }, {{'.', kWhite}, {'b', kDarkBlue}, {'g', kDarkGrey}, {'l', kLightGrey}});
    // clang-format on
    return im;
}

// All: a small globe in earth colours, lit from the upper left. The colour at a point (u, v) of
// the 24-unit square, or nothing outside the globe.
bool globeAt(double u, double v, Col& c) {
    const double cx = 12.0, cy = 12.0, radius = 11.2;
    const double lx = -0.55, ly = -0.65, lz = 0.75;
    const double ll = std::sqrt(lx * lx + ly * ly + lz * lz);
    const Col darkBrown{88, 56, 28}, brown{138, 92, 48}, ochre{196, 152, 68},
        greenBrown{112, 108, 52}, olive{84, 100, 44};
    const double dx = (u - cx) / radius, dy = (v - cy) / radius;
    const double d2 = dx * dx + dy * dy;
    if (d2 > 1.0) return false;
    const double nz = std::sqrt(1.0 - d2);
    // Land and sea of a made-up world, read off the sphere's surface so it curves.
    const double land = fbm(dx * 1.6 + 3.1, dy * 1.6 + 7.7, nz * 1.6, 0x51u, 4);
    const double moist = fbm(dx * 2.4 + 11.0, dy * 2.4, nz * 2.4 + 5.0, 0x77u, 3);
    Col base;
    if (land < 0.42)
        base = mix(darkBrown, brown, land / 0.42);
    else if (land < 0.58)
        base = mix(brown, ochre, (land - 0.42) / 0.16);
    else
        base = mix(ochre, mix(greenBrown, olive, moist), std::min(1.0, (land - 0.58) / 0.14));
    base = mix(base, greenBrown, std::clamp((moist - 0.55) * 1.6, 0.0, 0.45));
    const double diffuse = std::max(0.0, (dx * lx + dy * ly + nz * lz) / ll);
    // Highlight: half-way vector between the light and the viewer.
    double hx = lx / ll, hy = ly / ll, hz = lz / ll + 1.0;
    const double hl = std::sqrt(hx * hx + hy * hy + hz * hz);
    const double glint = std::pow(std::max(0.0, (dx * hx + dy * hy + nz * hz) / hl), 28.0);
    const double rim = 1.0 - 0.35 * std::pow(1.0 - nz, 3.0);
    c = base * ((0.28 + 0.95 * diffuse) * rim) + Col{255, 240, 210} * (glint * 0.55);
    return true;
}

Image allPicture() {
    const Rgb cyan{0, 255, 255};
    Image im(24, 24, cyan);
    Rng rng(0x616c6c21u);
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (Col c; globeAt(x + 0.5, y + 0.5, c)) im.at(x, y) = rgb(c + rng.grain(3.0));
    return im;
}

// Towns: rooftops, walls and a church spire under a pale sky.
Image townsPicture(Rgb key) {
    Canvas cv(24, 24);
    Rng rng(0x746f776eu);

    // Sky: pale, a little bluer at the top, with a soft haze of cloud.
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double t = std::clamp(y / 11.0, 0.0, 1.0);
            Col sky = mix(Col{158, 190, 226}, Col{218, 228, 238}, t);
            double cloud =
                std::clamp((fbm(x / 6.0, y / 3.0, 0.5, 0x5c1u, 3) - 0.5) * 2.2, 0.0, 1.0);
            cv.at(x, y) = mix(sky, Col{236, 238, 242}, cloud * 0.7);
        }

    auto fill = [&](int x0, int y0, int x1, int y1, Col c, double grain) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (x >= 0 && x < 24 && y >= 0 && y < 24) cv.at(x, y) = c + rng.grain(grain);
    };
    // A wall, lit from the left and a little darker towards the street.
    auto wall = [&](int x0, int y0, int x1, int y1, Col c) {
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                double shade = 1.0 - 0.18 * double(y - y0) / std::max(1, y1 - y0);
                if (x == x1) shade *= 0.82;
                cv.at(x, y) = c * shade + rng.grain(7.0);
            }
    };
    // A roof seen gable-on: a triangle from the peak row down to the eaves.
    auto gable = [&](double centre, int top, int eaves, double slope, Col c) {
        for (int y = top; y <= eaves; ++y) {
            double half = 0.5 + (y - top) * slope;
            for (int x = int(std::ceil(centre - half)); x <= int(std::floor(centre + half)); ++x) {
                if (x < 0 || x >= 24) continue;
                double side = x + 0.5 < centre ? 1.08 : 0.8;  // sunny and shaded slopes
                double course = (y - top) % 2 ? 0.9 : 1.0;    // rows of tiles
                cv.at(x, y) = c * (side * course) + rng.grain(9.0);
            }
        }
    };
    // A roof seen from the eaves side: tile courses across the width.
    auto eaves = [&](int x0, int x1, int top, int bottom, Col c) {
        for (int y = top; y <= bottom; ++y)
            for (int x = x0 + (y == top ? 1 : 0); x <= x1 - (y == top ? 1 : 0); ++x)
                cv.at(x, y) = c * ((y - top) % 2 ? 0.86 : 1.0) + rng.grain(9.0);
    };
    auto window = [&](int x, int y, int tall) {
        for (int i = 0; i < tall; ++i)
            cv.at(x, y + i) = (i == 0 ? Col{92, 104, 120} : Col{38, 42, 52}) + rng.grain(6.0);
    };

    // Church: spire with a cross, white tower with a belfry opening.
    cv.at(17, 0) = Col{70, 66, 62};
    gable(17.0, 1, 7, 0.34, Col{96, 128, 112});
    wall(15, 8, 19, 23, Col{228, 222, 206});
    fill(17, 9, 17, 10, Col{52, 46, 46}, 4.0);
    fill(17, 12, 17, 12, Col{120, 110, 96}, 4.0);

    // Back row of houses.
    eaves(0, 7, 9, 11, Col{166, 76, 54});
    wall(0, 12, 7, 23, Col{206, 170, 110});
    gable(11.0, 8, 11, 1.0, Col{104, 104, 114});
    wall(8, 12, 14, 23, Col{214, 180, 166});
    eaves(20, 23, 10, 11, Col{142, 72, 50});
    wall(20, 12, 23, 23, Col{232, 216, 182});
    for (int x : {1, 3, 5}) window(x, 13, 1);
    for (int x : {9, 11, 13}) window(x, 13, 1);
    for (int x : {21, 23}) window(x, 13, 1);

    // Front row: a brown stone house on the left, a plastered block, an ochre house on the right.
    gable(4.0, 13, 16, 1.0, Col{124, 62, 46});
    wall(0, 17, 8, 23, col(key));
    eaves(9, 16, 15, 16, Col{88, 82, 82});
    wall(9, 17, 16, 23, Col{230, 220, 192});
    gable(20.0, 12, 15, 1.0, Col{186, 92, 60});
    wall(17, 16, 23, 23, Col{216, 180, 102});
    for (int x : {2, 6}) window(x, 18, 2);
    fill(4, 21, 4, 23, Col{72, 46, 36}, 5.0);  // door
    for (int x : {10, 12, 14}) window(x, 18, 2);
    fill(10, 21, 15, 22, Col{58, 70, 84}, 8.0);  // shop window
    for (int x : {19, 21}) window(x, 17, 2);
    for (int x : {18, 20, 22}) window(x, 20, 2);

    // Soften like a lens would, then add a little film grain.
    Canvas soft = cv;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            Col sum = cv.at(x, y) * 5.0;
            double n = 5.0;
            for (auto [ox, oy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                int nx = x + ox, ny = y + oy;
                if (nx < 0 || ny < 0 || nx >= 24 || ny >= 24) continue;
                sum = sum + cv.at(nx, ny);
                n += 1.0;
            }
            soft.at(x, y) = sum * (1.0 / n) + rng.grain(3.0);
        }
    Image im = soft.rounded();

    // The stone of the left house and the roofs share one exact brown, here and there.
    for (int y = 17; y < 24; ++y)
        for (int x = 0; x <= 8; ++x)
            if (x != 2 && x != 6 && x != 4 && rng.uni() < 0.3) im.at(x, y) = key;
    for (int y = 13; y <= 16; ++y)
        for (int x = 0; x <= 8; ++x)
            if (rng.uni() < 0.12 && std::abs(x - 4) <= y - 13) im.at(x, y) = key;
    im.at(0, 23) = key;
    return im;
}

// Rural: a farmhouse and a tree, dark against a mottled blue night, with lit windows and stars.
Image ruralPicture(Rgb key) {
    Canvas cv(24, 24);
    Rng rng(0x72757261u);
    std::vector<bool> ground(24 * 24, true);

    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            double m = fbm(x / 4.5, y / 4.5, 0.25, 0xb1eu, 3);
            double t = std::clamp((m - 0.25) * 2.0, 0.0, 1.0);
            cv.at(x, y) = mix(Col{18, 52, 120}, Col{78, 136, 206}, t) + rng.grain(6.0);
        }

    auto dark = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= 24 || y >= 24) return;
        cv.at(x, y) = Col{20, 18, 26} + Col{rng.noise() * 5, rng.noise() * 4, rng.noise() * 6};
        ground[std::size_t(y * 24 + x)] = false;
    };
    auto detail = [&](int x, int y, Col c) {
        cv.at(x, y) = c;
        ground[std::size_t(y * 24 + x)] = false;
    };

    // Farmhouse: roof, walls, chimney.
    for (int y = 7; y <= 12; ++y) {
        double half = 1.0 + (y - 7) * 1.25;
        for (int x = int(std::ceil(8.5 - half)); x <= int(std::floor(8.5 + half)); ++x) dark(x, y);
    }
    for (int y = 13; y <= 20; ++y)
        for (int x = 3; x <= 14; ++x) dark(x, y);
    for (int y = 5; y <= 9; ++y)
        for (int x = 12; x <= 13; ++x) dark(x, y);
    // Tree beside it.
    for (int y = 5; y <= 17; ++y)
        for (int x = 15; x <= 23; ++x) {
            double ex = (x + 0.5 - 19.5) / 3.7, ey = (y + 0.5 - 11.5) / 5.8;
            double wobble = (fbm(x / 2.0, y / 2.0, 3.0, 0x7eeu, 2) - 0.5) * 0.5;
            if (ex * ex + ey * ey < 1.0 + wobble) dark(x, y);
        }
    for (int y = 16; y <= 20; ++y)
        for (int x = 19; x <= 20; ++x) dark(x, y);
    // The land they stand on.
    for (int x = 1; x <= 22; ++x) dark(x, 21);
    for (int x = 4; x <= 18; ++x) dark(x, 22);

    // Lit windows and door crack.
    const Col lamp{250, 214, 64}, glow{255, 238, 140};
    for (int wx : {5, 11}) {
        detail(wx, 15, glow);
        detail(wx + 1, 15, lamp);
        detail(wx, 16, lamp);
        detail(wx + 1, 16, Col{224, 176, 40});
    }
    detail(8, 18, Col{200, 160, 40});
    // Stars and smoke.
    const Col star{255, 255, 255};
    for (auto [sx, sy] : {std::pair{2, 2}, {7, 1}, {21, 1}, {17, 3}, {3, 6}, {22, 20}})
        detail(sx, sy, star);
    detail(12, 3, Col{232, 236, 244});
    detail(13, 2, Col{208, 216, 232});

    Image im = cv.rounded();
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            if (ground[std::size_t(y * 24 + x)] && rng.uni() < 0.16) im.at(x, y) = key;
    im.at(0, 23) = key;
    return im;
}

const std::map<char, Rgb> kRedGlyph = {
    {'.', {192, 220, 192}}, {'R', {224, 0, 0}}, {'h', {255, 96, 80}}, {'d', {128, 0, 0}}};

// Help: a red question mark.
Image helpPicture() {
    Image im(24, 24);
    // clang-format off
    paint(im, {
        "........................",
        "........................",
        ".........hhhhhh.........",
        ".......hhRRRRRRRd.......",
        "......hRRRRRRRRRRd......",
        "......RRRRddddRRRRd.....",
        "......RRRd.....RRRd.....",
        "......ddd......RRRd.....",
        "..............hRRRd.....",
        ".............hRRRd......",
        "............hRRRd.......",
        "...........hRRRd........",
        "..........hRRRd.........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........dddd..........",
        "........................",
        "..........hhRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........dddd..........",
        "........................",
        "........................",
        "........................",
    }, kRedGlyph);
    // clang-format on
    return im;
}

// Info: a red lower-case i.
Image infoPicture() {
    Image im(24, 24);
    // clang-format off
    paint(im, {
        "........................",
        "........................",
        "..........hhh...........",
        ".........hRRRd..........",
        ".........RRRRd..........",
        ".........RRRRd..........",
        "..........ddd...........",
        "........................",
        "........hhhhh...........",
        "........RRRRRd..........",
        "........ddRRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "..........RRRd..........",
        "........hhRRRhhh........",
        "........RRRRRRRRd.......",
        "........ddddddddd.......",
        "........................",
        "........................",
        "........................",
    }, kRedGlyph);
    // clang-format on
    return im;
}

// ---------------------------------------------------------------------------------------------
// The toolbar pictures for finer screens (device pixel ratios 1.25, 1.5 and 2)
//
// Each picture is described as a shape in the units of its design size: the colour at a point,
// or nothing where it is see-through. Drawing it samples every pixel on a grid of points, so that
// edges come out smooth at any size and the see-through parts carry alpha instead of a key colour.

using Shape = std::function<bool(double u, double v, Col& c)>;

RgbaImage drawAt(int w, int h, double ratio, const Shape& at) {
    const int pw = int(std::lround(w * ratio)), ph = int(std::lround(h * ratio));
    const double sx = double(pw) / w, sy = double(ph) / h;
    const int grid = 8;
    RgbaImage im(pw, ph);
    for (int y = 0; y < ph; ++y)
        for (int x = 0; x < pw; ++x) {
            Col sum;
            int covered = 0;
            for (int j = 0; j < grid; ++j)
                for (int i = 0; i < grid; ++i) {
                    Col c;
                    if (at((x + (i + 0.5) / grid) / sx, (y + (j + 0.5) / grid) / sy, c)) {
                        sum = sum + c;
                        ++covered;
                    }
                }
            if (covered == 0) continue;
            const Rgb c = rgb(sum * (1.0 / covered));
            im.at(x, y) = {c.r, c.g, c.b, channel(255.0 * covered / (grid * grid))};
        }
    return im;
}

// Line art drawn anew: each pixel of the design a square of its colour, the key see-through.
Shape cells(const Image& im, Rgb key) {
    return [&im, key](double u, double v, Col& c) {
        const int x = std::clamp(int(u), 0, im.w - 1), y = std::clamp(int(v), 0, im.h - 1);
        if (im.at(x, y) == key) return false;
        c = col(im.at(x, y));
        return true;
    };
}

// A photo-like picture: smooth between the centres of its pixels, as a photo taken finer would
// be, and see-through where its nearest pixel has the key colour.
Shape photo(const Image& im, Rgb key) {
    return [&im, key](double u, double v, Col& c) {
        const int nx = std::clamp(int(u), 0, im.w - 1), ny = std::clamp(int(v), 0, im.h - 1);
        if (im.at(nx, ny) == key) return false;
        const double fx = u - 0.5, fy = v - 0.5;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        Col sum;
        double weights = 0;
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                const int x = std::clamp(x0 + dx, 0, im.w - 1),
                          y = std::clamp(y0 + dy, 0, im.h - 1);
                if (im.at(x, y) == key) continue;
                const double weight =
                    (dx ? fx - x0 : 1 - (fx - x0)) * (dy ? fy - y0 : 1 - (fy - y0));
                sum = sum + col(im.at(x, y)) * weight;
                weights += weight;
            }
        c = weights > 0 ? sum * (1.0 / weights) : col(im.at(nx, ny));
        return true;
    };
}

// Distance from a point to the segment a-b.
double toSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ox = x - (ax + t * dx), oy = y - (ay + t * dy);
    return std::sqrt(ox * ox + oy * oy);
}

bool inBox(double u, double v, double x0, double y0, double x1, double y1) {
    return u >= x0 && u < x1 && v >= y0 && v < y1;
}

// The capital A of the case button, in its 16-unit square: two legs from the apex, a cross bar
// and a foot under each leg, in dark blue.
bool caseGlyph(double u, double v, Col& c) {
    const double half = 1.1;
    const bool leg = v >= 2.0 && v < 14.0 &&
                     (toSegment(u, v, 7.4, 2.6, 2.6, 13.5) <= half ||
                      toSegment(u, v, 8.6, 2.6, 13.4, 13.5) <= half);
    const bool apex = inBox(u, v, 6.5, 2.0, 9.5, 3.6);
    const bool bar = inBox(u, v, 3.6, 9.0, 12.4, 11.0);
    const bool feet = inBox(u, v, 0.0, 13.0, 5.0, 14.0) || inBox(u, v, 11.0, 13.0, 16.0, 14.0);
    if (!(leg || apex || bar || feet)) return false;
    c = col(kDarkBlue);
    return true;
}

const Col kGlyphRed{224, 0, 0}, kGlyphShade{128, 0, 0};

// The question mark of Help, in its 24-unit square: a hook, its stem and the dot, red, a little
// darker towards the lower right as in the design.
bool helpGlyph(double u, double v, Col& c) {
    const double half = 1.5, cx = 12.0, cy = 8.0, radius = 4.4;
    const double pi = std::acos(-1.0);
    // The hook: round from the left over the top to the lower right, then down to the stem.
    double angle = std::atan2(v - cy, u - cx);  // 0 to the right, growing downwards
    const bool onArc = std::abs(std::hypot(u - cx, v - cy) - radius) <= half &&
                       (angle <= 0.35 || angle >= pi * 0.95 || angle <= -pi * 0.95);
    const double ex = cx + radius * std::cos(0.35), ey = cy + radius * std::sin(0.35);
    const bool down = toSegment(u, v, ex, ey, 12.0, 13.0) <= half;
    const bool stem = inBox(u, v, 10.5, 12.5, 13.5, 16.0);
    const bool dot = std::hypot(u - 12.0, v - 19.0) <= 1.9;
    if (!(onArc || down || stem || dot)) return false;
    c = mix(kGlyphRed, kGlyphShade, std::clamp((u - 12.0 + v - 10.0) / 40.0, 0.0, 0.3));
    return true;
}

// The lower-case i of Info, in its 24-unit square: the dot, the stem with a serif to the left at
// the top and a foot at the bottom, red.
bool infoGlyph(double u, double v, Col& c) {
    const bool dot = std::hypot(u - 11.5, v - 4.6) <= 2.0;
    const bool stem = inBox(u, v, 10.0, 8.0, 13.5, 19.5);
    const bool serif = inBox(u, v, 8.0, 8.0, 13.5, 10.0);
    const bool foot = inBox(u, v, 8.0, 18.0, 17.0, 20.5);
    if (!(dot || stem || serif || foot)) return false;
    c = mix(kGlyphRed, kGlyphShade, std::clamp((u - 10.0) / 20.0, 0.0, 0.3));
    return true;
}

// Program icon: a closed envelope above a small blue-black-white flag.
void drawIcon(Image& im, std::vector<bool>& clear) {
    const int x0 = 1, y0 = 2, x1 = 30, y1 = 20;  // envelope outline
    clear.assign(std::size_t(im.w * im.h), true);
    auto set = [&](int x, int y, Rgb c) {
        im.at(x, y) = c;
        clear[std::size_t(y * im.w + x)] = false;
    };
    auto line = [&](int ax, int ay, int bx, int by, Rgb c) {
        int dx = std::abs(bx - ax), dy = -std::abs(by - ay);
        int sx = ax < bx ? 1 : -1, sy = ay < by ? 1 : -1, err = dx + dy;
        for (;;) {
            set(ax, ay, c);
            if (ax == bx && ay == by) break;
            int e2 = 2 * err;
            if (e2 >= dy) err += dy, ax += sx;
            if (e2 <= dx) err += dx, ay += sy;
        }
    };
    // Face: grey and yellow in a checkerboard.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) set(x, y, (x + y) % 2 ? kYellow : kLightGrey);
    // Outline, then the folds: side flaps from the lower corners, top flap over them.
    line(x0, y0, x1, y0, kBlack);
    line(x0, y1, x1, y1, kBlack);
    line(x0, y0, x0, y1, kBlack);
    line(x1, y0, x1, y1, kBlack);
    line(x0 + 1, y1 - 1, 15, 13, kBlack);
    line(x1 - 1, y1 - 1, 16, 13, kBlack);
    line(x0 + 1, y0 + 1, 15, 13, kBlack);
    line(x1 - 1, y0 + 1, 16, 13, kBlack);
    // Shade below the top flap's point so it reads as lying on top.
    set(15, 14, kDarkGrey);
    set(16, 14, kDarkGrey);

    // Flag: three stripes, the white one edged so it shows on a light background.
    const int fx0 = 9, fx1 = 22, fy0 = 23;
    for (int y = 0; y < 9; ++y)
        for (int x = fx0; x <= fx1; ++x) set(x, fy0 + y, y < 3 ? kBlue : y < 6 ? kBlack : kWhite);
    for (int y = fy0 + 6; y < fy0 + 9; ++y) {
        set(fx0, y, kDarkGrey);
        set(fx1, y, kDarkGrey);
    }
    for (int x = fx0; x <= fx1; ++x) set(x, fy0 + 8, kDarkGrey);
}

// Desktop icon: the program icon's envelope above its flag, drawn anew for each size. The edges of
// the envelope and the flag fall on whole pixels and the lines grow with the size; every pixel is
// sampled on a grid, so the slanting folds are smooth. Everything else is see-through.
RgbaImage desktopIcon(int size) {
    const double s = size;
    auto scaled = [s](double units, double least) {  // units of the 32-pixel design
        return std::max(least, double(std::lround(units * s / 32.0)));
    };
    const double line = std::max(1.0, double(std::lround(s / 40.0)));
    const double edge = std::max(1.0, double(std::lround(line / 2)));
    // Flag: three stripes at the bottom edge, centred.
    const double stripe = scaled(3, 2), flagW = 2 * scaled(7, 4);
    const double fx0 = (s - flagW) / 2, fx1 = fx0 + flagW, fy0 = s - 3 * stripe;
    // Envelope: the rest of the height above the flag, less a gap.
    const double ex0 = scaled(1, 1), ex1 = s - ex0, ey0 = scaled(2, 1);
    const double ey1 = fy0 - scaled(2, 1);
    const double px = s / 2, py = ey0 + std::round((ey1 - ey0) * 0.6);  // where the folds meet

    const Col ink{0, 0, 0}, faceTop{252, 240, 150}, faceBottom{232, 214, 104}, flap{255, 248, 186},
        shade{128, 128, 128}, blue{0, 114, 206}, white{255, 255, 255};

    // Distance from a point to the segment a-b.
    auto toSegment = [](double x, double y, double ax, double ay, double bx, double by) {
        const double dx = bx - ax, dy = by - ay;
        const double t =
            std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        const double ox = x - (ax + t * dx), oy = y - (ay + t * dy);
        return std::sqrt(ox * ox + oy * oy);
    };
    // The colour at a point, or nothing where the icon is see-through.
    auto colourAt = [&](double x, double y, Col& c) {
        if (x >= fx0 && x < fx1 && y >= fy0) {
            if (y < fy0 + stripe)
                c = blue;
            else if (y < fy0 + 2 * stripe)
                c = ink;
            else if (x < fx0 + edge || x >= fx1 - edge || y >= s - edge)
                c = shade;  // the white stripe's edge, so it shows on a light background
            else
                c = white;
            return true;
        }
        if (x < ex0 || x >= ex1 || y < ey0 || y >= ey1) return false;
        if (x < ex0 + line || x >= ex1 - line || y < ey0 + line || y >= ey1 - line) {
            c = ink;
            return true;
        }
        const double half = line / 2;
        for (double cx : {ex0, ex1})
            for (double cy : {ey0, ey1})
                if (toSegment(x, y, cx, cy, px, py) <= half) {
                    c = ink;
                    return true;
                }
        // Above both upper folds lies the top flap; a shadow under it shows that it lies on top.
        const double side = std::abs(x - px) / (px - ex0);  // 0 in the middle, 1 at the sides
        const double foldY = py - (py - ey0) * side;
        if (y < foldY) {
            c = flap;
            return true;
        }
        c = mix(faceTop, faceBottom, (y - ey0) / (ey1 - ey0));
        const double fold =
            std::min(toSegment(x, y, ex0, ey0, px, py), toSegment(x, y, ex1, ey0, px, py));
        const double reach = half + std::max(1.0, line);
        if (fold < reach) c = mix(c, shade, 0.5 * (reach - fold) / (reach - half));
        return true;
    };

    return drawAt(size, size, 1.0, colourAt);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: " << argv[0] << " OUTPUT-FOLDER\n";
        return 2;
    }
    try {
        const std::filesystem::path dir = argv[1];
        std::filesystem::create_directories(dir);

        writeBmp(dir / "copy.bmp", toVga16(copyPicture()), 4);
        writeBmp(dir / "case.bmp", toVga16(casePicture()), 4);
        writeBmp(dir / "all.bmp", toPalette256(allPicture(), {0, 255, 255}), 8);
        const Rgb townKey{127, 95, 85}, ruralKey{42, 95, 170};
        writeBmp(dir / "towns.bmp", toPalette256(townsPicture(townKey), townKey), 8);
        writeBmp(dir / "rural.bmp", toPalette256(ruralPicture(ruralKey), ruralKey), 8);
        writeBmp(dir / "help.bmp", toPalette256(helpPicture(), {192, 220, 192}), 8);
        writeBmp(dir / "info.bmp", toPalette256(infoPicture(), {192, 220, 192}), 8);

        // The same pictures for finer screens: name@1.25x.png, name@1.5x.png, name@2x.png.
        const Image copy = copyPicture(), towns = townsPicture(townKey),
                    rural = ruralPicture(ruralKey);
        const struct {
            const char* name;
            int w, h;
            Shape shape;
        } finer[] = {
            {"copy", 15, 13, cells(copy, kLightGrey)},
            {"case", 16, 16, caseGlyph},
            {"all", 24, 24, globeAt},
            {"towns", 24, 24, photo(towns, townKey)},
            {"rural", 24, 24, photo(rural, ruralKey)},
            {"help", 24, 24, helpGlyph},
            {"info", 24, 24, infoGlyph},
        };
        for (const auto& picture : finer)
            for (const auto& [ratio, suffix] :
                 {std::pair{1.25, "@1.25x.png"}, {1.5, "@1.5x.png"}, {2.0, "@2x.png"}})
                writePng(dir / (std::string(picture.name) + suffix),
                         drawAt(picture.w, picture.h, ratio, picture.shape));

        Image icon(32, 32, kBlack);
        std::vector<bool> clear;
        drawIcon(icon, clear);
        writeIco(dir / "pindora.ico", toVga16(icon), clear);

        // The desktop's icon theme: one picture per size, in the theme's own folder names.
        for (int size : {16, 24, 32, 48, 64, 128, 256}) {
            const std::string name = std::to_string(size) + "x" + std::to_string(size);
            std::filesystem::create_directories(dir / "icons" / name);
            writePng(dir / "icons" / name / "pindora.png", desktopIcon(size));
        }
        // The same drawings in one icon file, compiled into the Windows programs.
        std::vector<RgbaImage> sizes;
        for (int size : {16, 24, 32, 48, 64, 128, 256}) sizes.push_back(desktopIcon(size));
        std::filesystem::create_directories(dir / "windows");
        writeIcoSizes(dir / "windows" / "pindora.ico", sizes);
    } catch (const std::exception& e) {
        std::cerr << "make-pictures: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
