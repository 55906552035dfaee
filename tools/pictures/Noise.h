// SPDX-License-Identifier: MIT
#pragma once

#include <cstdint>

#include "Image.h"

// Randomness with fixed seeds, so that every run draws the same pictures: a small xorshift
// generator and hashed lattice noise.
namespace pictures {

struct Rng {
    std::uint32_t s;
    explicit Rng(std::uint32_t seed) : s(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return s;
    }
    double Uni() { return (Next() >> 8) * (1.0 / 16777216.0); }             // [0, 1)
    double Noise() { return (Uni() + Uni() + Uni() + Uni()) * 0.5 - 1.0; }  // about -1..1, bell
    Col Grain(double amount) {
        double shared = Noise() * amount;
        return {shared + Noise() * amount * 0.35, shared + Noise() * amount * 0.35,
                shared + Noise() * amount * 0.35};
    }
};

// Fractal sum of value noise at a point, 0..1: `octaves` layers, each of about twice the detail and
// half the weight of the one before.
double Fbm(double x, double y, double z, std::uint32_t seed, int octaves);

}  // namespace pictures
