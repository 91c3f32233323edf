#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// A seedable source of uniform integers. The sequence for a seed is the same with every compiler
// and standard library: mt19937 is fixed by the standard, and the range reduction is our own.
// The generator lives in Random.cpp, so that this header, which the engine's brings into most of
// the tree, does not bring <random> with it.
class Random {
public:
    explicit Random(std::uint32_t seed = 5489u);
    Random(const Random& other);
    Random& operator=(const Random& other);
    Random(Random&&) noexcept;
    Random& operator=(Random&&) noexcept;
    ~Random();

    void seed(std::uint32_t seed);

    // Uniform in [low, high], both ends included. Requires low <= high.
    int uniformInt(int low, int high);
    // Uniform in [0, 1).
    double uniformReal();

private:
    struct Generator;
    std::unique_ptr<Generator> generator_;
};

}  // namespace engine
