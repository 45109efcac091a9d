#include <cmath>

#include "magnets/common/MagnetRecord.h"
#include "magnets/sensor/SensorMagnet.h"

void RequirePlausibleSensorRecord(const SensorBody& body, double dRemanence, double dInnerRadius,
                                  double dMeasRadius, double dMeasHeight, const double start[3],
                                  const double end[3], std::int32_t nPoles, std::uint32_t nPoints) {
  bool finite = std::isfinite(dRemanence) && std::isfinite(dInnerRadius) &&
                std::isfinite(dMeasRadius) && std::isfinite(dMeasHeight);
  for (int i = 0; i < 3; ++i) finite = finite && std::isfinite(start[i]) && std::isfinite(end[i]);
  if (!finite) RefuseRecord();
  // The inner radius is no size of this body; it may only lie inside it.
  if (!(dInnerRadius >= 0.0) || !(dInnerRadius < body.dOuterRadius)) RefuseRecord();
  if (!SensorBodyPlausible(body)) RefuseRecord();
  // Two poles, or one as older files may hold (its circle evaluates as one pole).
  RequireLoadedCounts(nPoles, nPoints, /*bEven=*/false);
  if (nPoles != 1 && nPoles != 2) RefuseRecord();
}

void RequireSensorLimits(const SensorBody& body, double dRemanence, int nPathType,
                         double dMeasRadius, double dMeasHeight, const double start[3],
                         const double end[3]) {
  RequireWithin(body.dHeight, kSensorHeight);
  RequireWithin(body.dOuterRadius, input_limits::kLength);
  RequireRemanence(dRemanence);
  for (int k = 0; k < 4; ++k) {
    RequireWithin(body.dVolRadius[k], kSensorRecess);
    RequireWithin(body.dVolHeight[k], kSensorRecess);
  }
  RequirePathLimits(nPathType, dMeasRadius, dMeasHeight, start, end, kSensorCircle);
}
