// Single-precision constants of the scene meshes.
#pragma once

inline constexpr float kPiF = 3.1415927f;
inline constexpr float kHalfPi = 1.5707964f;
// A full turn in 48 steps: 2 pi / 48.
inline constexpr float kFullTurnStep = 0.1308997f;
