#pragma once

#include <cstdint>
#include <random>

namespace engine {

// A seedable source of uniform integers. The sequence for a seed is the same with every compiler
// and standard library: mt19937 is fixed by the standard, and the range reduction is our own.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u) : generator_(seed) {}

    void seed(std::uint32_t seed) { generator_.seed(seed); }

    // Uniform in [low, high], both ends included. Requires low <= high.
    int uniformInt(int low, int high);
    // Uniform in [0, 1).
    double uniformReal();

private:
    std::mt19937 generator_;
};

}  // namespace engine
