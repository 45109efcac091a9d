/*
 * Checks cylinder records as they load: the format number first, then, once the head is read,
 * finite values and a possible ring, and separately the pole count.
 */
#include "magnets/cylinder/CylinderRecord.h"

#include <cmath>

// Format 29 lies between the two accepted runs and gives false.
bool IsCylinderRecordFormat(int nVersion) {
  return (nVersion >= 23 && nVersion <= 28) || (nVersion >= 30 && nVersion <= 33);
}

// The path points are tested too, so for formats before 25 the loader has to zero them before this
// call.
void RequirePlausibleCylinder(double dRemanence, double Ri, double Ro, double h, double dMeasRadius,
                              double dMeasHeight, const double start[3], const double end[3]) {
  const double numbers[] = {dRemanence, Ri,       Ro,       h,      dMeasRadius, dMeasHeight,
                            start[0],   start[1], start[2], end[0], end[1],      end[2]};
  for (double d : numbers)
    if (!std::isfinite(d)) RefuseRecord();
  // Written so that NaN fails every test.
  if (!(h > 0.0 && Ro > 0.0 && Ri >= 0.0 && Ri < Ro)) RefuseRecord();
}

void RequireCylinderPoles(std::int32_t nPoles, const CylinderPoleLimits& poles) {
  // One range spanning both dialogs: 2 to 8 and 1 to 6 would admit 1 to 8.
  const ValueRange either{std::fmin(poles.circle.lo, poles.line.lo),
                          std::fmax(poles.circle.hi, poles.line.hi)};
  RequireWithin(nPoles, either);
  const bool bEven = nPoles % 2 == 0;
  switch (poles.rule) {
    case CylinderPoleRule::kFixed: break;
    case CylinderPoleRule::kOneOrEven:
      if (!bEven && nPoles != 1) RefuseRecord();
      break;
    case CylinderPoleRule::kOneOrEvenFour:
      if (!bEven || nPoles < 4) RefuseRecord();
      break;
  }
}
