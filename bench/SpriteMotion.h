#pragma once

#include <cmath>

namespace bench {

// Where moving sprite i is at frame f: a bounce across the 1024 x 768 window, y up. The same in
// every program that times this motion, so that they draw the same frames.
inline void spritePlace(int i, long f, float& x, float& y) {
    const float speedX = 1.0f + static_cast<float>(i % 7);
    const float speedY = 1.0f + static_cast<float>(i % 5);
    const float startX = static_cast<float>((i * 97) % 1024);
    const float startY = static_cast<float>((i * 61) % 768);
    auto bounce = [](float at, float span) {
        const float period = 2.0f * span;
        const float t = std::fmod(at, period);
        return t < span ? t : period - t;
    };
    x = bounce(startX + speedX * static_cast<float>(f), 1024.0f);
    y = bounce(startY + speedY * static_cast<float>(f), 768.0f);
}

}  // namespace bench
