#include "engine/Random.h"

#include <cassert>

namespace engine {

int Random::uniformInt(int low, int high) {
    assert(low <= high && "Random::uniformInt: low must not exceed high");
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1u;
    // Rejection sampling over 32-bit draws: accept only the largest multiple of span, so every
    // value is equally likely.
    const std::uint64_t range = std::uint64_t{1} << 32;
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw = 0;
    do {
        draw = generator_();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

double Random::uniformReal() { return static_cast<double>(generator_()) / 4294967296.0; }

}  // namespace engine
