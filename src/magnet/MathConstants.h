// Constants shared by the field formulas.
#pragma once

#include <numbers>

inline constexpr double kPi = std::numbers::pi;
