// Input command of the diametrical sensor magnet (Magnets menu 33020 "Sensormagnet
// diametrical"): the sensor family's input flow with this type's dialogs.
#include "magnets/sensor/SensDi/SensDiInput.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/sensor/SensDi/CSensDiDlg.h"

namespace {

constexpr const char* kSensDiCaption = "Sensormagnet diametrical";

// The ids of templates 203 and 204.
SensorControlIds ControlIds() {
  SensorControlIds ids;
  ids.nOuterRadius = 1412, ids.nHeight = 1413, ids.nRemanence = 1414;
  // clang-format off
  ids.path = {.nMeasRadius = 1415, .nMeasHeight = 1416,
              .nStartX = 1428, .nStartY = 1429, .nStartZ = 1430,
              .nEndX = 1431, .nEndY = 1432, .nEndZ = 1433};
  // clang-format on
  const int vol[4] = {1199, 1425, 1426, 1427};
  const int radius[4] = {1417, 1419, 1423, 1421};
  const int height[4] = {1418, 1420, 1422, 1424};
  for (int k = 0; k < 4; ++k) {
    ids.nVol[k] = vol[k];
    ids.nVolRadius[k] = radius[k];
    ids.nVolHeight[k] = height[k];
  }
  return ids;
}

}  // namespace

CSensDiDlg::CSensDiDlg() : SensorCircleDialog(IDD, kSensDiCaption, ControlIds()) {}

CSensDiCsys0Dlg::CSensDiCsys0Dlg() : SensorStraightDialog(IDD, kSensDiCaption, ControlIds()) {}

void OnSensormagnetDiametrical(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnSensormagnetDiametricalStraight(doc);
    return;
  }
  RunSensorCircleInput<CSensDi, CSensDiDlg>(doc);
}

void OnSensormagnetDiametricalStraight(CQuelix2EDoc& doc) {
  RunSensorStraightInput<CSensDi, CSensDiCsys0Dlg>(doc);
}
