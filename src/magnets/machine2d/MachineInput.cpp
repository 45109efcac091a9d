/*
 * Checks the entered values of a two-dimensional machine and answers with the message of the first
 * rule broken, or null when all hold. The circular and the straight check share the helpers for
 * pole number, magnet radius and gap, but call them in different orders, which decides the message
 * shown when several values are wrong. Both refuse equal rotor and armature radii before the
 * magnet radius check, which has no rotor kind to judge by then and returns null.
 */
#include "magnets/machine2d/MachineInput.h"

#include <cmath>

#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/machine2d/MachineLimits.h"

namespace {

using namespace MachineTexts;

// Works on the fraction of p / 2: 3 gives 0.5 and is refused, 4.1 gives 0.05 and passes, to be
// stored truncated as 4. Zero passes this test and fails the next.
const char* PoleError(double p) {
  if (std::fabs(p / 2) - std::floor(p / 2) > 0.1) return kEvenFullPoles;
  if (p < 2) return kTwoPoles;
  return nullptr;
}

// The magnet radius between the rotor and the armature, by rotor kind.
const char* MagnetRadiusError(const MachineEntry& e) {
  const double rr = e.dRotorRadius, rm = e.dMagnetRadius, rs = e.dArmatureRadius;
  if (rr < rs) {
    // The negated comparisons also refuse a magnet radius that is NaN.
    if (!(rm > rr)) return kInnerMagnetAboveRotor;
    if (!(rm < rs)) return kInnerMagnetBelowStator;
  } else if (rr > rs) {
    if (!(rm > rs)) return kOuterMagnetAboveStator;
    if (!(rm < rr)) return kOuterMagnetBelowRotor;
  }
  return nullptr;
}

// The air gap: Rm..Rs (inner rotor) or Rs..Rm (outer rotor), bounds excluded.
bool InsideGap(const MachineEntry& e, double r) {
  const double lo = std::fmin(e.dMagnetRadius, e.dArmatureRadius);
  const double hi = std::fmax(e.dMagnetRadius, e.dArmatureRadius);
  return r > lo && r < hi;
}

}  // namespace

bool MachineRadiiPossible(const MachineEntry& e) {
  const double radii[] = {e.dRotorRadius, e.dMagnetRadius, e.dArmatureRadius};
  // Must come first: a NaN rotor or armature radius would match neither branch of
  // MagnetRadiusError.
  for (double r : radii)
    if (!std::isfinite(r) || r < 0.0) return false;
  return e.dMagnetRadius > 0.0 && e.dRotorRadius != e.dArmatureRadius &&
         MagnetRadiusError(e) == nullptr;
}

const char* MachineCircleInputError(const MachineEntry& e, double dMeasRadius) {
  if (e.dRotorRadius == e.dArmatureRadius) return kEqualRadii;
  // The magnitude counts, so a negative remanence, which reverses pole 1, is accepted.
  if (std::fabs(e.dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  if (const char* m = MagnetRadiusError(e)) return m;
  if (!InsideGap(e, dMeasRadius)) return kMeasOutsideGap;
  return PoleError(e.dPoles);
}

const char* MachineMotorInputError(double dMotorConstant, double dResistance,
                                   double dFrictionTorque, double dVoltage,
                                   double dArmatureLength) {
  const struct {
    double value;
    const char* text;
  } values[] = {{dMotorConstant, kMotorConstant},
                {dResistance, kResistance},
                {dFrictionTorque, kFrictionTorque},
                {dVoltage, kVoltage},
                {dArmatureLength, kArmatureLength}};
  for (const auto& v : values)
    if (!machine_limits::kMotorValue.Holds(v.value)) return v.text;
  return nullptr;
}

const char* MachineLineInputError(const MachineEntry& e, double sx, double sy, double ex,
                                  double ey) {
  if (const char* z = ZeroLengthPathError(sx, sy, 0.0, ex, ey, 0.0)) return z;
  if (e.dRotorRadius == e.dArmatureRadius) return kEqualRadii;
  if (const char* m = MagnetRadiusError(e)) return m;
  if (!InsideGap(e, std::hypot(sx, sy)) || !InsideGap(e, std::hypot(ex, ey)))
    return kPathOutsideGap;
  // Both ends lie in the gap, so the path leaves it only through the gap's inner wall: the
  // magnet surface (inner rotor) or the armature (outer rotor). Touching it counts.
  const double inner = std::fmin(e.dMagnetRadius, e.dArmatureRadius);
  // With inner = 20, a path from (21, 0) to (0, 21) has both ends in the gap but comes within
  // 14.85 of the axis, so it is refused. The heights -1 and 1 only put the path's plane z = 0
  // inside the ring.
  if (StraightPathMeetsSolidRing(0.0, inner, -1.0, 1.0, {sx, sy, 0.0}, {ex, ey, 0.0}))
    return kPathOutsideGap;
  if (const char* p = PoleError(e.dPoles)) return p;
  if (std::fabs(e.dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  return nullptr;
}
