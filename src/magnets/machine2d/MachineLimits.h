// The ranges of the two-dimensional machines' input, written once for their dialogs, their
// input checks and their records (magnets/common/InputLimits.h). The remanence takes the shared
// range input_limits::kRemanence, the magnet radius input_limits::kLength.
#pragma once

#include "magnets/common/InputLimits.h"

namespace machine_limits {

inline constexpr ValueRange kFillingFactor{1e-6, 1.0};
inline constexpr ValueRange kPoles{2, 256};
inline constexpr ValueRange kPermeability{1, 10};
// The rotor's and the armature's radius: from 0 on the circular dialogs, from 1e-6 mm on the
// straight ones.
inline constexpr ValueRange kCircleRadius = input_limits::kLengthOrZero;
inline constexpr ValueRange kLineRadius = input_limits::kLength;
// The measuring radius: from 1e-6 mm for the circumferentially multipolar machine (type 6),
// from 0 for the radially multipolar one (type 7).
inline constexpr ValueRange kMu2DMeasRadius = input_limits::kLength;
inline constexpr ValueRange kRad2DMeasRadius = input_limits::kLengthOrZero;
// The five motor values, each checked when the motor box is ticked.
inline constexpr ValueRange kMotorValue{1e-6, 1e6};

}  // namespace machine_limits
