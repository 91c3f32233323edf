#pragma once

#include <array>

namespace scenes::search {

inline constexpr int kCaseCount = 21;
inline constexpr int kObjectsPerCase = 10;

// A position on the 1024 x 768 design space, origin bottom left.
struct DesignPoint {
    float x = 0.0f;
    float y = 0.0f;
};

// The item panel's entry 1..10, the same in every case.
DesignPoint panelPosition(int entry);
// Object 1..10 of case 1..21.
DesignPoint objectPosition(int caseNumber, int object);

}  // namespace scenes::search
