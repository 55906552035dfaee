// SPDX-License-Identifier: MIT
#include "Drawing.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace pictures {

void Paint(Image& im, const std::vector<std::string>& rows, const std::map<char, Rgb>& colours) {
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
            im.At(x, y) = it->second;
        }
    }
}

RgbaImage DrawAt(int w, int h, double ratio, const Shape& shape) {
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
                    if (shape((x + (i + 0.5) / grid) / sx, (y + (j + 0.5) / grid) / sy, c)) {
                        sum = sum + c;
                        ++covered;
                    }
                }
            if (covered == 0) continue;
            const Rgb c = ToRgb(sum * (1.0 / covered));
            im.At(x, y) = {c.r, c.g, c.b, Channel(255.0 * covered / (grid * grid))};
        }
    return im;
}

Shape Cells(const Image& im, Rgb key) {
    return [&im, key](double u, double v, Col& c) {
        const int x = std::clamp(int(u), 0, im.w - 1), y = std::clamp(int(v), 0, im.h - 1);
        if (im.At(x, y) == key) return false;
        c = ToCol(im.At(x, y));
        return true;
    };
}

Shape Photo(const Image& im, Rgb key) {
    return [&im, key](double u, double v, Col& c) {
        const int nx = std::clamp(int(u), 0, im.w - 1), ny = std::clamp(int(v), 0, im.h - 1);
        if (im.At(nx, ny) == key) return false;
        const double fx = u - 0.5, fy = v - 0.5;
        const int x0 = int(std::floor(fx)), y0 = int(std::floor(fy));
        Col sum;
        double weights = 0;
        for (int dy = 0; dy <= 1; ++dy)
            for (int dx = 0; dx <= 1; ++dx) {
                const int x = std::clamp(x0 + dx, 0, im.w - 1),
                          y = std::clamp(y0 + dy, 0, im.h - 1);
                if (im.At(x, y) == key) continue;
                const double weight =
                    (dx ? fx - x0 : 1 - (fx - x0)) * (dy ? fy - y0 : 1 - (fy - y0));
                sum = sum + ToCol(im.At(x, y)) * weight;
                weights += weight;
            }
        c = weights > 0 ? sum * (1.0 / weights) : ToCol(im.At(nx, ny));
        return true;
    };
}

double ToSegment(double x, double y, double ax, double ay, double bx, double by) {
    const double dx = bx - ax, dy = by - ay;
    const double t = std::clamp(((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
    const double ox = x - (ax + t * dx), oy = y - (ay + t * dy);
    return std::sqrt(ox * ox + oy * oy);
}

bool InBox(double u, double v, double x0, double y0, double x1, double y1) {
    return u >= x0 && u < x1 && v >= y0 && v < y1;
}

}  // namespace pictures
