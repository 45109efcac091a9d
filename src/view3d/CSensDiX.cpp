#include "view3d/CSensDiX.h"

#include "magnets/sensor/SensDi/CSensDi.h"

void CSensDiX::BuildMesh(const CMagnet* pMagnet) {
  const auto* m = dynamic_cast<const CSensDi*>(pMagnet);
  const SensorBody body = m ? m->Body() : SensorBody{};
  BuildSensorBody(pMagnet, CSensDi::kTypeCode, m ? &body : nullptr,
                  "General Sensormagnet Diametrical \n", "General Sensormagnet Diametrical \n",
                  true);
}
