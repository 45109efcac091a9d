// The input flow of the sensor magnets, written once: their two dialogs (circular and straight
// path; each type gives its template number, caption and control ids) and the command around
// them.
//
// The command (RunSensorCircleInput / RunSensorStraightInput, called by the type's document
// handlers): the dialog of the path, filled from the document's magnet of the type; on OK the
// recesses whose box is not ticked are cleared in the dialog, then the checks in their order,
// the first failing one shown and the dialog shown again:
//   the recess and remanence checks (SensorInputError),
//   straight path only: a path of zero length,
//   the path against the body: any point of the path inside the material, on a wall or in a
//   face plane over the face, within kSensorPathTolerance (the same for every wall): "Error,
//   path tourches magnet wall !!!" on the circle, "Error, path crosses or touches magnets wall
//   !!!" on the straight path.
// Accepted values go into the magnet (created when the document holds no magnet of the type),
// with two poles and N of the quarter-turn layout or of the straight path, then ResetResults,
// the parameter page and the update of all views (MagnetInput.h).
#pragma once

#include <cstdint>

#include "document/CQuelix2EDoc.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/common/MagnetInputDialog.h"
#include "magnets/sensor/SensorBody.h"

// Distance within which a path counts as touching the body, mm.
inline constexpr double kSensorPathTolerance = 0.001;

// The control ids of one sensor type's two dialog templates: the body's and both paths'.
struct SensorControlIds {
  int nOuterRadius = 0, nHeight = 0, nRemanence = 0;
  PathControlIds path;
  int nVol[4] = {0, 0, 0, 0};
  int nVolRadius[4] = {0, 0, 0, 0};
  int nVolHeight[4] = {0, 0, 0, 0};
};

// The values every sensor dialog holds besides its path's.
class SensorInputDialog : public MagnetInputDialog {
 public:
  double m_dHeight = 0.0;                 // mm
  double m_dOuterRadius = 0.0;            // mm
  double m_dRemanence = 0.0;              // T
  double m_dVolRadius[4] = {0, 0, 0, 0};  // mm
  double m_dVolHeight[4] = {0, 0, 0, 0};  // mm
  int m_bVol[4] = {0, 0, 0, 0};

 protected:
  SensorInputDialog(unsigned nTemplate, const CString& caption, int cxDu, int cyDu,
                    const SensorControlIds& ids, bool bCircular);
  // The height (-1e6 .. 1e6 mm), the outer radius (1e-6 .. 1e6 mm), the remanence (-1e6 .. 1e6
  // T), and the recesses: the four boxes, the four radii and the four depths (0 .. 1e6 mm).
  void ExchangeHeight(CDataExchange* pDX);
  void ExchangeOuterRadius(CDataExchange* pDX);
  void ExchangeRemanence(CDataExchange* pDX);
  void ExchangeRecesses(CDataExchange* pDX);
  SensorControlIds m_ids;
};

// Circular path: the measuring radius (1e-6 .. 1e6 mm) and height (-1e6 .. 1e6 mm) besides;
// exchanged as height, measuring height, measuring radius, outer radius, remanence, recesses.
class SensorCircleDialog : public SensorInputDialog, public CirclePathValues {
 protected:
  SensorCircleDialog(unsigned nTemplate, const CString& caption, const SensorControlIds& ids);
  void DoDataExchange(CDataExchange* pDX) override;
};

// Straight path: the start and end point besides (any values); exchanged as height, outer
// radius, remanence, start and end point, recesses.
class SensorStraightDialog : public SensorInputDialog, public StraightPathValues {
 protected:
  SensorStraightDialog(unsigned nTemplate, const CString& caption, const SensorControlIds& ids);
  void DoDataExchange(CDataExchange* pDX) override;
};

// The checks of the circular and of the straight dialog (unticked recesses cleared first);
// true when all pass, else the first failing one's message has been shown.
bool SensorCircleChecksPass(SensorCircleDialog& dlg);
bool SensorStraightChecksPass(SensorStraightDialog& dlg);

// The body, its remanence and its recesses between a magnet and a dialog (both directions).
template <class From, class To>
void CopySensorBody(const From& from, To& to) {
  to.m_dHeight = from.m_dHeight;
  to.m_dOuterRadius = from.m_dOuterRadius;
  to.m_dRemanence = from.m_dRemanence;
  for (int k = 0; k < 4; ++k) {
    to.m_bVol[k] = from.m_bVol[k];
    to.m_dVolRadius[k] = from.m_dVolRadius[k];
    to.m_dVolHeight[k] = from.m_dVolHeight[k];
  }
}

template <class Magnet, class Dlg>
void RunSensorCircleInput(CQuelix2EDoc& doc) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [](const Magnet& m, Dlg& dlg) {
    CopySensorBody(m, dlg);
    CopyCircularPathValues(m, dlg);
  };
  steps.fitPoints = [](CQuelix2EDoc& d, const Dlg&, bool bCreated) {
    return FitQuarterTurnFieldValues(d, bCreated);
  };
  steps.store = [](const Dlg& dlg, Magnet& m) {
    CopySensorBody(dlg, m);
    CopyCircularPathValues(dlg, m);
    m.m_nPoles = 2;
  };
  steps.checksPass = [](Dlg& dlg) { return SensorCircleChecksPass(dlg); };
  RunMagnetInput(doc, steps);
}

template <class Magnet, class Dlg>
void RunSensorStraightInput(CQuelix2EDoc& doc) {
  MagnetInputSteps<Magnet, Dlg> steps;
  steps.fill = [](const Magnet& m, Dlg& dlg) {
    CopySensorBody(m, dlg);
    CopyStraightPathPoints(m, dlg);
  };
  steps.fitPoints = FitStraightPointsOfDialog<Dlg>;
  steps.store = [](const Dlg& dlg, Magnet& m) {
    CopySensorBody(dlg, m);
    CopyStraightPathPoints(dlg, m);
    m.m_nPoles = 2;
  };
  steps.checksPass = [](Dlg& dlg) { return SensorStraightChecksPass(dlg); };
  RunMagnetInput(doc, steps);
}
