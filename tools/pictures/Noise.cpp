// SPDX-License-Identifier: MIT
#include "Noise.h"

#include <cmath>

namespace pictures {
namespace {

double Lattice(int x, int y, int z, std::uint32_t seed) {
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

double Smooth(double t) { return t * t * (3.0 - 2.0 * t); }

double ValueNoise(double x, double y, double z, std::uint32_t seed) {
    int xi = int(std::floor(x)), yi = int(std::floor(y)), zi = int(std::floor(z));
    double fx = Smooth(x - xi), fy = Smooth(y - yi), fz = Smooth(z - zi);
    auto along = [&](int dy, int dz) {
        return Lattice(xi, yi + dy, zi + dz, seed) * (1 - fx) +
               Lattice(xi + 1, yi + dy, zi + dz, seed) * fx;
    };
    double a = along(0, 0) * (1 - fy) + along(1, 0) * fy;
    double b = along(0, 1) * (1 - fy) + along(1, 1) * fy;
    return a * (1 - fz) + b * fz;
}

}  // namespace

double Fbm(double x, double y, double z, std::uint32_t seed, int octaves) {
    double sum = 0, amp = 1, norm = 0;
    for (int i = 0; i < octaves; ++i) {
        sum += ValueNoise(x, y, z, seed + std::uint32_t(i) * 101u) * amp;
        norm += amp;
        amp *= 0.5;
        x *= 2.03;
        y *= 2.03;
        z *= 2.03;
    }
    return sum / norm;
}

}  // namespace pictures
