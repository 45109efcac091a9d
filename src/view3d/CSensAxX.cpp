#include "view3d/CSensAxX.h"

#include "magnets/sensor/SensAx/CSensAx.h"

void CSensAxX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, CSensAx::kTypeCode, "General Sensormagnet Axial \n",
                  "General Sensormagnet Axial\n", false);
}
