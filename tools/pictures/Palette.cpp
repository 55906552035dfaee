// SPDX-License-Identifier: MIT
#include "Palette.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <stdexcept>
#include <utility>

namespace pictures {
namespace {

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

// How far apart two colours look: the eye tells greens apart best and reds least.
int Distance2(Rgb a, Rgb b) {
    int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db;
}

}  // namespace

Indexed ToVga16(const Image& im) {
    Indexed out{im.w, im.h, {kVga16.begin(), kVga16.end()}, {}};
    for (const Rgb& c : im.px) {
        auto it = std::find(kVga16.begin(), kVga16.end(), c);
        if (it == kVga16.end()) throw std::runtime_error("colour outside the 16-colour palette");
        out.index.push_back(std::uint8_t(it - kVga16.begin()));
    }
    return out;
}

// Reduces a picture to at most 256 colours by median cut. The colour `key` keeps its own palette
// entry: pixels of exactly that colour stay exact, and no other pixel is ever mapped onto it.
Indexed ToPalette256(const Image& im, Rgb key) {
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
            Rgb avg = ToRgb(Col{r / n, g / n, b / n});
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
        int bestD = Distance2(c, palette[first]);
        for (std::size_t i = first + 1; i < palette.size(); ++i) {
            int d = Distance2(c, palette[i]);
            if (d < bestD) bestD = d, best = i;
        }
        out.index.push_back(std::uint8_t(best));
    }
    return out;
}

}  // namespace pictures
