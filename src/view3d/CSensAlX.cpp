/*
 * Puts the poles on the faces; the first title serves the circular path.
 */
#include "view3d/CSensAlX.h"

void CSensAlX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, kTypeCode, "General Sensormagnet Axial-lateral \n",
                  "General Sensormagnet Axial-lateral\n", false);
}
