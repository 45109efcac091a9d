// Input command of the axial-lateral sensor magnet (Magnets menu 33026 "Sensormagnet two pole
// axial-lateral"): the sensor family's input flow with this type's dialogs.
#include "magnets/sensor/SensAl/SensAlInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAl/CSensAlDlg.h"

namespace {

constexpr const char* kSensAlCaption = "Sensormagnet two pole axial-lateral";

// The ids of templates 207 and 208: each recess's radius and depth side by side.
SensorControlIds ControlIds() {
  SensorControlIds ids;
  ids.nOuterRadius = 1457, ids.nHeight = 1458, ids.nRemanence = 1459;
  // clang-format off
  ids.path = {.nMeasRadius = 1460, .nMeasHeight = 1461,
              .nStartX = 1474, .nStartY = 1475, .nStartZ = 1476,
              .nEndX = 1477, .nEndY = 1478, .nEndZ = 1479};
  // clang-format on
  for (int k = 0; k < 4; ++k) {
    ids.nVol[k] = 1462 + k;
    ids.nVolRadius[k] = 1466 + 2 * k;
    ids.nVolHeight[k] = 1467 + 2 * k;
  }
  return ids;
}

}  // namespace

CSensAlDlg::CSensAlDlg() : SensorCircleDialog(IDD, kSensAlCaption, ControlIds()) {}

CSensAlCsys0Dlg::CSensAlCsys0Dlg() : SensorStraightDialog(IDD, kSensAlCaption, ControlIds()) {}

void OnSensormagnetTwoPoleAxialLateral(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSensormagnetTwoPoleAxialLateralStraight(doc);
    return;
  }
  RunSensorCircleInput<CSensAl, CSensAlDlg>(doc);
}

void OnSensormagnetTwoPoleAxialLateralStraight(CQuelix2EDoc& doc) {
  RunSensorStraightInput<CSensAl, CSensAlCsys0Dlg>(doc);
}
