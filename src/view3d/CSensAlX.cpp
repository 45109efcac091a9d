#include "view3d/CSensAlX.h"

#include "magnets/sensor/SensAl/CSensAl.h"

void CSensAlX::BuildMesh(const CMagnet* pMagnet) {
  const auto* m = dynamic_cast<const CSensAl*>(pMagnet);
  const SensorBody body = m ? m->Body() : SensorBody{};
  BuildSensorBody(pMagnet, CSensAl::kTypeCode, m ? &body : nullptr,
                  "General Sensormagnet Axial-lateral \n", "General Sensormagnet Axial-lateral\n",
                  false);
}
