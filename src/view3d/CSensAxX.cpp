#include "view3d/CSensAxX.h"

#include "magnets/sensor/SensAx/CSensAx.h"

void CSensAxX::BuildMesh(const CMagnet* pMagnet) {
  const auto* m = dynamic_cast<const CSensAx*>(pMagnet);
  const SensorBody body = m ? m->Body() : SensorBody{};
  BuildSensorBody(pMagnet, CSensAx::kTypeCode, m ? &body : nullptr,
                  "General Sensormagnet Axial \n", "General Sensormagnet Axial\n", false);
}
