// Input command of the segmented cuboid (Magnets menu 32983): the straight-path dialog
// CCubSegDlg or, on the circular path, CCubSegCsys1Dlg, with the type's checks in their fixed
// order, then the magnet is created or refilled (MagnetInput.h).
#include <cmath>

#include "magnets/cuboid/CubSeg/CubSegInput.h"
#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CubSeg/CCubSegDlg.h"
#include "magnets/common/MagnetInput.h"

namespace {

constexpr const char* kPoleOrder =
    "Error, poles have to be defined in ascending direction with no overlapping";

// The pole table of a dialog as the path checks take it: entries 1..8.
struct PoleTable {
  double start[CCubSeg::kMaxPoles + 1] = {};
  double end[CCubSeg::kMaxPoles + 1] = {};
  explicit PoleTable(const CubSegInputDialog& dlg) {
    for (int i = 1; i <= CCubSeg::kMaxPoles; ++i) {
      start[i] = dlg.m_dPoleBounds[2 * (i - 1)];
      end[i] = dlg.m_dPoleBounds[2 * (i - 1) + 1];
    }
  }
};

int PoleCount(const CubSegInputDialog& dlg) { return static_cast<int>(dlg.m_dPoles); }

// Every pole of some length, ascending without overlap (touching poles pass).
bool PolesPass(const CubSegInputDialog& dlg, const PoleTable& t) {
  const int n = PoleCount(dlg);
  for (int i = 1; i <= n; ++i)
    if (t.start[i] >= t.end[i]) return InputError(CheckTexts::kPoleVolume);
  for (int i = 1; i < n; ++i)
    if (t.end[i] > t.start[i + 1]) return InputError(kPoleOrder);
  return true;
}

// Width and height must be lengths: a bar of no or negative extent has no field.
bool BarPasses(const CubSegInputDialog& dlg) {
  if (!(dlg.m_dLengthY > 0) || !(dlg.m_dLengthZ > 0)) return InputError(CheckTexts::kZeroVolume);
  if (std::fabs(dlg.m_dRemanence) < input_limits::kMinRemanence)
    return InputError(CheckTexts::kRemanence);
  return true;
}

void FillCommon(const CCubSeg& m, CubSegInputDialog& dlg) {
  dlg.m_dPoles = m.m_nPoles;
  dlg.m_dLengthY = m.m_dLengthY;
  dlg.m_dLengthZ = m.m_dLengthZ;
  dlg.m_dRemanence = m.m_dRemanence;
  dlg.m_bPlateTop = m.m_bPlateTop;
  dlg.m_bPlateBottom = m.m_bPlateBottom;
  dlg.m_dPlateDistance = m.m_dPlateDistance;
  for (int i = 1; i <= CCubSeg::kMaxPoles; ++i) {
    dlg.m_nPolarity[i - 1] = m.m_aPolarity[i] == 1 ? 0 : 1;
    dlg.m_dPoleBounds[2 * (i - 1)] = m.m_aPoleStart[i];
    dlg.m_dPoleBounds[2 * (i - 1) + 1] = m.m_aPoleEnd[i];
  }
}

void StoreCommon(const CubSegInputDialog& dlg, CCubSeg& m) {
  m.m_nPoles = PoleCount(dlg);
  m.m_dLengthY = dlg.m_dLengthY;
  m.m_dLengthZ = dlg.m_dLengthZ;
  m.m_dRemanence = dlg.m_dRemanence;
  m.m_bPlateBottom = dlg.m_bPlateBottom;
  m.m_bPlateTop = dlg.m_bPlateTop;
  m.m_dPlateDistance = (dlg.m_bPlateBottom || dlg.m_bPlateTop) ? dlg.m_dPlateDistance : 0.0;
  for (int i = 1; i <= CCubSeg::kMaxPoles; ++i) {
    m.m_aPolarity[i] = dlg.m_nPolarity[i - 1] == 0 ? 1 : -1;
    m.m_aPoleStart[i] = dlg.m_dPoleBounds[2 * (i - 1)];
    m.m_aPoleEnd[i] = dlg.m_dPoleBounds[2 * (i - 1) + 1];
  }
}

}  // namespace

void OnSegmentedCuboidMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 1) {
    OnSegmentedCuboidMultipolarCircular(doc);
    return;
  }
  auto steps = PathInputSteps<CCubSeg, CCubSegDlg>(FillCommon, StoreCommon);
  steps.checksPass = [](const CCubSegDlg& dlg) {
    const double w = dlg.m_dLengthY, h = dlg.m_dLengthZ, d = dlg.m_dPlateDistance;
    const PathPoint s{dlg.m_dStartX, dlg.m_dStartY, dlg.m_dStartZ};
    const PathPoint e{dlg.m_dEndX, dlg.m_dEndY, dlg.m_dEndZ};
    if (!BarPasses(dlg)) return false;
    if (const char* err = ZeroLengthPathError(s.x, s.y, s.z, e.x, e.y, e.z)) return InputError(err);
    // Any point of the path in a plate or on its face, a path wholly inside included.
    if (dlg.m_bPlateBottom && StraightPathMeetsPlate(-(h / 2 + d), true, s, e))
      return InputError(CheckTexts::kIronWall);
    if (dlg.m_bPlateTop && StraightPathMeetsPlate(h / 2 + d, false, s, e))
      return InputError(CheckTexts::kIronWall);
    const PoleTable t(dlg);
    if (!PolesPass(dlg, t)) return false;
    if (StraightPathMeetsSegmentedCuboid(w, h, s, e, PoleCount(dlg), t.start, t.end))
      return InputError(CheckTexts::kCrossesMagnet);
    return true;
  };
  RunMagnetInput(doc, steps);
}

void OnSegmentedCuboidMultipolarCircular(CQuelix2EDoc& doc) {
  auto steps = PathInputSteps<CCubSeg, CCubSegCsys1Dlg>(FillCommon, StoreCommon);
  steps.checksPass = [](const CCubSegCsys1Dlg& dlg) {
    const double w = dlg.m_dLengthY, h = dlg.m_dLengthZ, d = dlg.m_dPlateDistance;
    const double r = dlg.m_dMeasRadius, zm = dlg.m_dMeasHeight;
    if (!BarPasses(dlg)) return false;
    if (dlg.m_bPlateBottom) {
      if (dlg.m_bPlateTop) return InputError(CheckTexts::kOnePlate);
      if (-h / 2 - d >= zm) return InputError(CheckTexts::kIronWall);
    }
    if (dlg.m_bPlateTop && zm >= h / 2 + d) return InputError(CheckTexts::kIronWall);
    const PoleTable t(dlg);
    if (!PolesPass(dlg, t)) return false;
    // Any point of the circle inside or on a pole: both side faces, the face planes included.
    if (CirclePathMeetsSegmentedCuboid(w, h, r, zm, PoleCount(dlg), t.start, t.end))
      return InputError(CheckTexts::kCrossesMagnet);
    return true;
  };
  steps.fitPoints = FitWholeTurnPointsOfDialog<CCubSegCsys1Dlg>;
  RunMagnetInput(doc, steps);
}
