#pragma once

#include <cstdint>

namespace assetgen {

// SplitMix64: tiny, fast, and the same sequence for a seed everywhere, so the scattered shapes
// in the pictures come out identical on every build.
class Prng {
public:
    explicit constexpr Prng(std::uint64_t seed) : state_(seed) {}

    std::uint64_t next() {
        state_ += 0x9E3779B97F4A7C15ull;
        std::uint64_t z = state_;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    // Uniform in [low, high).
    double uniform(double low, double high) {
        const double unit = static_cast<double>(next() >> 11) * 0x1.0p-53;
        return low + (high - low) * unit;
    }

    // Uniform in [low, high], both ends included. Requires low <= high.
    int between(int low, int high) {
        const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low + 1);
        return low + static_cast<int>(next() % span);
    }

private:
    std::uint64_t state_;
};

}  // namespace assetgen
