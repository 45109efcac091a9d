#pragma once

#include <numbers>

// pi and one degree in radians, for the reference formulas of the tests.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kDeg = kPi / 180.0;
