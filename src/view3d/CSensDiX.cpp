/*
 * Puts the poles on the mantles; both path types share one title.
 */
#include "view3d/CSensDiX.h"

void CSensDiX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, kTypeCode, "General Sensormagnet Diametrical \n",
                  "General Sensormagnet Diametrical \n", true);
}
