// Input command of the multipolar cuboid (Magnets menu 32776): the straight-path dialog
// CLinSysDlg or, on the circular path, CLinSysCsys1Dlg, with the type's checks in their fixed
// order, the shape preview for the bow-shaped magnetisation, then the magnet is created or
// refilled (MagnetInput.h).
#include <cmath>

#include "magnets/cuboid/LinSys/LinSysInput.h"
#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cuboid/LinSys/CLinSysDlg.h"
#include "magnets/common/CMShapeDlg.h"
#include "magnets/common/MagnetInput.h"

namespace {

constexpr const char* kNoPath = "Error, no path defined !!!";
constexpr const char* kNoPoles = "Error, no poles defined !!!";
constexpr const char* kPlateUndeformed =
    "Error, Soft magnetic plates only perrmitted for undeformed magnetization !!!";
constexpr const char* kPlateAlongZ =
    "Error, treatment of iron walls only possible when M in z-direction !!!";
constexpr const char* kBowAlongZ =
    "Error, Defomrmed magnetization can be treaetd only with M in z-direction !!!";

// The box is centred on the origin like the magnet: a length of 20 mm in x spans -10 to 10.
PathBox BoxOf(double lx, double ly, double lz) {
  return PathBox{-lx / 2, lx / 2, -ly / 2, ly / 2, -lz / 2, lz / 2};
}

// The shape preview of the bow-shaped magnetisation; true when the user accepts it.
bool ShapeAccepted(double dPoles, double dRemanence, double dDeformation, double dLengthX) {
  // Closing the preview with anything but OK makes the caller's checks fail, so the bow needs the
  // user's consent each time.
  CMShapeDlg shape;
  shape.m_span = MagnetisationSpan::kOnePole;
  shape.m_nPoles = static_cast<int>(dPoles);
  shape.m_dRemanence = dRemanence;
  shape.m_dDeformation = dDeformation;
  shape.m_dLength = dLengthX;
  return shape.DoModal() == IDOK;
}

// What both dialogs store alike.
void StoreCommon(const LinSysInputDialog& dlg, CLinSys& m) {
  // The dialog holds the count as a double, and the cast drops any fraction.
  m.m_nPoles = static_cast<std::int32_t>(dlg.m_dPoles);
  m.m_dLengthX = dlg.m_dLengthX;
  m.m_dLengthY = dlg.m_dLengthY;
  m.m_dLengthZ = dlg.m_dLengthZ;
  m.m_dRemanence = dlg.m_dRemanence;
  m.m_bPlateBottom = dlg.m_bPlateBottom;
  m.m_bPlateTop = dlg.m_bPlateTop;
  // A distance typed without a plate box ticked is stored as 0, and so is a deformation without
  // the bow, so unused entries never reach the magnet.
  m.m_dPlateDistance = (dlg.m_bPlateBottom || dlg.m_bPlateTop) ? dlg.m_dPlateDistance : 0.0;
  m.m_bBowShaped = dlg.m_bBowShaped;
  m.m_dDeformation = dlg.m_bBowShaped ? dlg.m_dDeformation : 0.0;
}

// The reverse of StoreCommon, except that entries stored as 0 come back as 0. The direction is
// left out because only the circular dialog has one.
void FillCommon(const CLinSys& m, LinSysInputDialog& dlg) {
  dlg.m_dPoles = m.m_nPoles;
  dlg.m_dLengthX = m.m_dLengthX;
  dlg.m_dLengthY = m.m_dLengthY;
  dlg.m_dLengthZ = m.m_dLengthZ;
  dlg.m_dRemanence = m.m_dRemanence;
  dlg.m_bPlateBottom = m.m_bPlateBottom;
  dlg.m_bPlateTop = m.m_bPlateTop;
  dlg.m_dPlateDistance = m.m_dPlateDistance;
  dlg.m_dDeformation = m.m_dDeformation;
  dlg.m_bBowShaped = m.m_bBowShaped;
}

}  // namespace

void OnCuboidMultipolar(CQuelix2EDoc& doc) {
  // Path type 1 is the circle. It branches off before any step is built, since the steps are typed
  // by their dialog.
  if (doc.m_nPathType == 1) {
    OnCuboidMultipolarCircular(doc);
    return;
  }
  auto steps = PathInputSteps<CLinSys, CLinSysDlg>(FillCommon, StoreCommon);
  // The first check that fails decides the message, so the order is part of the behaviour. The
  // shape preview comes last and opens only for input that has passed everything else.
  steps.checksPass = [](const CLinSysDlg& dlg) {
    const double lx = dlg.m_dLengthX, ly = dlg.m_dLengthY, lz = dlg.m_dLengthZ;
    const double d = dlg.m_dPlateDistance;
    const PathPoint s{dlg.m_dStartX, dlg.m_dStartY, dlg.m_dStartZ};
    const PathPoint e{dlg.m_dEndX, dlg.m_dEndY, dlg.m_dEndZ};
    if (lx == 0 || ly == 0 || lz == 0) return InputError(CheckTexts::kZeroVolume);
    if (s.x == e.x && s.y == e.y && s.z == e.z) return InputError(kNoPath);
    if (dlg.m_dPoles == 0) return InputError(kNoPoles);
    // The magnitude is compared, so a negative remanence is allowed.
    if (std::fabs(dlg.m_dRemanence) < input_limits::kMinRemanence)
      return InputError(CheckTexts::kRemanence);
    if (const char* err = ZeroLengthPathError(s.x, s.y, s.z, e.x, e.y, e.z)) return InputError(err);
    // Any point of the path inside or on the cuboid: the charge model gives no flux density
    // there.
    if (StraightPathMeetsBox(BoxOf(lx, ly, lz), s, e))
      return InputError(CheckTexts::kCrossesMagnet);
    // With lz = 10 and d = 2 the plate's face lies at z = -7: an end point at -8 is refused, one
    // at -7 passes. Testing both ends is enough, as a straight path has no point lower than its
    // lower end.
    if (dlg.m_bPlateBottom) {
      if (-lz / 2 - d > s.z || -lz / 2 - d > e.z) return InputError(CheckTexts::kPathInPlate);
      if (dlg.m_bBowShaped) return InputError(kPlateUndeformed);
    }
    if (dlg.m_bPlateTop) {
      if (s.z > lz / 2 + d || e.z > lz / 2 + d) return InputError(CheckTexts::kPathInPlate);
      if (dlg.m_bBowShaped) return InputError(kPlateUndeformed);
    }
    if (dlg.m_bPlateBottom && dlg.m_bPlateTop) return InputError(CheckTexts::kOnePlate);
    // No plate can be set here, because both plate branches above refuse the bow.
    if (dlg.m_bBowShaped)
      return ShapeAccepted(dlg.m_dPoles, dlg.m_dRemanence, dlg.m_dDeformation, lx);
    return true;
  };
  // The common store step is copied into the new one before being replaced; reading steps.store
  // inside the lambda instead would make it call itself.
  steps.store = [store = steps.store](const CLinSysDlg& dlg, CLinSys& m) {
    store(dlg, m);
    // The straight path is always magnetised along z (set on OK only).
    m.m_nDirection = 3;
  };
  RunMagnetInput(doc, steps);
}

void OnCuboidMultipolarCircular(CQuelix2EDoc& doc) {
  auto steps = PathInputSteps<CLinSys, CLinSysCsys1Dlg>(FillCommon, StoreCommon);
  steps.fill = [fill = steps.fill](const CLinSys& m, CLinSysCsys1Dlg& dlg) {
    fill(m, dlg);
    // The magnet counts directions 1 to 3, the radio buttons 0 to 2, so y goes from 2 to 1. A
    // value outside the range shows as z.
    dlg.m_nDirection = (m.m_nDirection >= 1 && m.m_nDirection <= 3) ? m.m_nDirection - 1 : 2;
  };
  steps.checksPass = [](const CLinSysCsys1Dlg& dlg) {
    const double lx = dlg.m_dLengthX, ly = dlg.m_dLengthY, lz = dlg.m_dLengthZ;
    const double d = dlg.m_dPlateDistance, r = dlg.m_dMeasRadius, h = dlg.m_dMeasHeight;
    if (lx == 0 || ly == 0 || lz == 0) return InputError(CheckTexts::kZeroVolume);
    if (dlg.m_dPoles == 0) return InputError(kNoPoles);
    if (std::fabs(dlg.m_dRemanence) < input_limits::kMinRemanence)
      return InputError(CheckTexts::kRemanence);
    // Any point of the circle inside or on the cuboid, a circle in a face plane over the face
    // included.
    if (CirclePathMeetsBox(BoxOf(lx, ly, lz), r, h)) return InputError(CheckTexts::kCrossesMagnet);
    if (dlg.m_bPlateBottom) {
      // The whole circle lies at height h, so one comparison does. Unlike on the straight path,
      // lying exactly in the plate's face is refused: with lz = 10 and d = 2, h = -7 fails.
      if (h <= -lz / 2 - d) return InputError(CheckTexts::kIronWall);
      if (dlg.m_bBowShaped) return InputError(kPlateUndeformed);
    }
    if (dlg.m_bPlateTop) {
      if (h >= lz / 2 + d) return InputError(CheckTexts::kIronWall);
      if (dlg.m_bBowShaped) return InputError(kPlateUndeformed);
    }
    if (dlg.m_bPlateBottom && dlg.m_bPlateTop) return InputError(CheckTexts::kOnePlate);
    // Magnetisation along x or y goes with neither plates nor bow, the same combinations that
    // RequireRecordLimits refuses for the bow in a record. Returning here also skips the preview.
    if (dlg.m_nDirection == 0 || dlg.m_nDirection == 1) {
      if (dlg.m_bPlateBottom || dlg.m_bPlateTop) return InputError(kPlateAlongZ);
      if (dlg.m_bBowShaped) return InputError(kBowAlongZ);
      return true;
    }
    if (dlg.m_bBowShaped)
      return ShapeAccepted(dlg.m_dPoles, dlg.m_dRemanence, dlg.m_dDeformation, lx);
    return true;
  };
  steps.fitPoints = FitWholeTurnPointsOfDialog<CLinSysCsys1Dlg>;
  steps.store = [store = steps.store](const CLinSysCsys1Dlg& dlg, CLinSys& m) {
    store(dlg, m);
    // Back to the magnet's 1 to 3; no button chosen (-1) becomes 3, along z.
    m.m_nDirection = (dlg.m_nDirection >= 0 && dlg.m_nDirection <= 2) ? dlg.m_nDirection + 1 : 3;
  };
  RunMagnetInput(doc, steps);
}
