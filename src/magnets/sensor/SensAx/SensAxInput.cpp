// Input command of the axial sensor magnet (Magnets menu 33023 "Sensormagnet two pole axial"):
// the sensor family's input flow with this type's dialogs.
#include "magnets/sensor/SensAx/SensAxInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensAx/CSensAxDlg.h"

namespace {

constexpr const char* kSensAxCaption = "Sensormagnet two pole axial";

// The ids of templates 205 and 206: the recess radii and depths in two runs.
SensorControlIds ControlIds() {
  SensorControlIds ids;
  ids.nOuterRadius = 1434, ids.nHeight = 1435, ids.nRemanence = 1436;
  // clang-format off
  ids.path = {.nMeasRadius = 1437, .nMeasHeight = 1438,
              .nStartX = 1451, .nStartY = 1452, .nStartZ = 1453,
              .nEndX = 1454, .nEndY = 1455, .nEndZ = 1456};
  // clang-format on
  for (int k = 0; k < 4; ++k) {
    ids.nVol[k] = 1439 + k;
    ids.nVolRadius[k] = 1443 + k;
    ids.nVolHeight[k] = 1447 + k;
  }
  return ids;
}

}  // namespace

CSensAxDlg::CSensAxDlg() : SensorCircleDialog(IDD, kSensAxCaption, ControlIds()) {}

CSensAxCsys0Dlg::CSensAxCsys0Dlg() : SensorStraightDialog(IDD, kSensAxCaption, ControlIds()) {}

void OnSensormagnetTwoPoleAxial(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSensormagnetTwoPoleAxialStraight(doc);
    return;
  }
  RunSensorCircleInput<CSensAx, CSensAxDlg>(doc);
}

void OnSensormagnetTwoPoleAxialStraight(CQuelix2EDoc& doc) {
  RunSensorStraightInput<CSensAx, CSensAxCsys0Dlg>(doc);
}
