#include "view3d/CSensAlX.h"

#include "magnets/sensor/SensAl/CSensAl.h"

void CSensAlX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, CSensAl::kTypeCode, "General Sensormagnet Axial-lateral \n",
                  "General Sensormagnet Axial-lateral\n", false);
}
