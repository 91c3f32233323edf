/*
 * Wraps one mt19937 behind a pointer. Each draw advances it, so results depend on the seed and on
 * the order of calls. A copy duplicates the state, and the two then run on independently.
 */
#include "engine/Random.h"

#include <cassert>
#include <random>

namespace engine {

struct Random::Generator {
    std::mt19937 engine;
};

Random::Random(std::uint32_t seed) : generator_(std::make_unique<Generator>(Generator{std::mt19937(seed)})) {}
Random::Random(const Random& other) : generator_(std::make_unique<Generator>(*other.generator_)) {}
Random& Random::operator=(const Random& other) {
    if (generator_ == nullptr) {
        generator_ = std::make_unique<Generator>(*other.generator_);  // this one was moved from
    } else {
        *generator_ = *other.generator_;
    }
    return *this;
}
Random::Random(Random&&) noexcept = default;
Random& Random::operator=(Random&&) noexcept = default;
Random::~Random() = default;

void Random::seed(std::uint32_t seed) { generator_->engine.seed(seed); }

int Random::uniformInt(int low, int high) {
    assert(low <= high && "Random::uniformInt: low must not exceed high");
    // Widened to 64 bits because the full int range has a span of 2^32, which 32 bits cannot hold.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(high) - low) + 1u;
    // Rejection sampling over 32-bit draws: accept only the largest multiple of span, so every
    // value is equally likely.
    const std::uint64_t range = std::uint64_t{1} << 32;
    // For a span of 6 the remainder is 4, so the top four draws are retried.
    const std::uint64_t limit = range - range % span;
    std::uint64_t draw = 0;
    do {
        draw = generator_->engine();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(low) + static_cast<std::int64_t>(draw % span));
}

// The largest draw, 4294967295, still divides to just below 1, as a double holds the quotient
// exactly.
double Random::uniformReal() { return static_cast<double>(generator_->engine()) / 4294967296.0; }

}  // namespace engine
