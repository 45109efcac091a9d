#include "view3d/CSensDiX.h"

#include "magnets/sensor/SensDi/CSensDi.h"

void CSensDiX::BuildMesh(const CMagnet* pMagnet) {
  BuildSensorBody(pMagnet, CSensDi::kTypeCode, "General Sensormagnet Diametrical \n",
                  "General Sensormagnet Diametrical \n", true);
}
