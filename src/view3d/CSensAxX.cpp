/*
 * Puts the poles on the faces; path type 1 takes the first title.
 */
#include "view3d/CSensAxX.h"

void CSensAxX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, kTypeCode, "General Sensormagnet Axial \n",
                  "General Sensormagnet Axial\n", false);
}
