// The angles the construction tests write their cases in, in radians.
#pragma once

#include <numbers>

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kFull = 2 * kPi;  // one whole turn
