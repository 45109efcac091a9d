// The input command of the axially multipolar cylinder (command 32772): the circular or the
// straight dialog by the document's path type, the checks, then one update of the document.
#include "magnets/cylinder/AxZyl/AxZylInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/AxZyl/CAxZylDlg.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

constexpr const char* kInOther = "Error,field path in other magnet not permitted !!!";
constexpr const char* kOtherOneSide =
    "Other magnet allowed on one side only, please correct your choice !!!";
constexpr const char* kOnlyOne =
    "Only one soft magnetic plate or countermagnet allowed, please correct your choice !!!";

// Counts the flags equal to 1, the same test the checks and the magnet use, so any other value
// counts as not chosen.
int Choices(int a, int b, int c, int d) { return (a == 1) + (b == 1) + (c == 1) + (d == 1); }

// The plate and counter-magnet choices both dialogs hold, into the magnet (a distance only
// with its choice) ...
template <class Dlg>
void StoreChoices(const Dlg& dlg, CAxZyl& m) {
  m.m_bPlateBottom = dlg.m_bPlateBottom;
  m.m_bPlateTop = dlg.m_bPlateTop;
  m.m_bBearingBottom = dlg.m_bBearingBottom;
  m.m_bBearingTop = dlg.m_bBearingTop;
  // A distance typed into the dialog and then left without its choice is stored as 0, so no
  // leftover gap stays in the magnet.
  m.m_dPlateDistance =
      (dlg.m_bPlateTop == 1 || dlg.m_bPlateBottom == 1) ? dlg.m_dPlateDistance : 0.0;
  m.m_dMutualDistance =
      (dlg.m_bBearingTop == 1 || dlg.m_bBearingBottom == 1) ? dlg.m_dMutualDistance : 0.0;
}

// ... and from it.
template <class Dlg>
void FillChoices(const CAxZyl& m, Dlg& dlg) {
  dlg.m_bPlateTop = m.m_bPlateTop;
  dlg.m_bPlateBottom = m.m_bPlateBottom;
  dlg.m_dPlateDistance = m.m_dPlateDistance;
  dlg.m_bBearingTop = m.m_bBearingTop;
  dlg.m_bBearingBottom = m.m_bBearingBottom;
  dlg.m_dMutualDistance = m.m_dMutualDistance;
}

// The steps of dialog Dlg with its checks `error`: the cylinder's and the path's values with the
// choices.
template <class Dlg>
MagnetInputSteps<CAxZyl, Dlg> AxZylInputSteps(const char* (*error)(const Dlg&)) {
  // The cylinder's own steps come first and are then wrapped. Each wrapper captures a copy of the
  // step it replaces, made before the assignment; calling steps.fill or steps.store from inside
  // its replacement would end in the replacement itself.
  auto steps = CylinderInputSteps<CAxZyl, Dlg>();
  steps.fill = [fill = steps.fill](const CAxZyl& m, Dlg& dlg) {
    fill(m, dlg);
    FillChoices(m, dlg);
  };
  steps.checksPass = [error](const Dlg& dlg) { return CheckPasses(error(dlg)); };
  steps.store = [store = steps.store](const Dlg& dlg, CAxZyl& m) {
    store(dlg, m);
    StoreChoices(dlg, m);
  };
  return steps;
}

}  // namespace

const char* AxZylCircularInputError(const CAxZylDlg& d) {
  const double h = d.m_dHeight, z = d.m_dMeasHeight, r = d.m_dMeasRadius;
  const double Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius, w = d.m_dMutualDistance;
  // Both radii count as on the ring. The path's r and z are constant and the counter-magnet fills
  // the whole turn, so this one point decides for the full circle.
  const bool onRing = Ri <= r && r <= Ro;
  if (const char* e = CylinderCircleDialogError(d, cylinder_limits::kAxZylPoles.rule)) return e;
  // The comparison is strict, so a path lying in the plate plane itself passes: with h = 10 and a
  // plate distance of 2 the plane is at z = -7, where -7 is accepted and -7.1 refused.
  if (d.m_bPlateBottom == 1 && z < -h / 2 - d.m_dPlateDistance) return CheckTexts::kPathInPlate;
  if (d.m_bPlateTop == 1 && z > h / 2 + d.m_dPlateDistance) return CheckTexts::kPathInPlate;
  if (d.m_bPlateTop == 1 && d.m_bPlateBottom == 1) return CheckTexts::kOnePlate;
  // The band is closed, so a path on the counter-magnet's surface is refused too. With h = 10 and
  // w = 4 the lower ring spans z = -19 to -9.
  if (d.m_bBearingBottom == 1 && -1.5 * h - w <= z && z <= -h / 2 - w && onRing) return kInOther;
  if (d.m_bBearingTop == 1 && h / 2 + w <= z && z <= 1.5 * h + w && onRing) return kInOther;
  if (d.m_bBearingTop == 1 && d.m_bBearingBottom == 1) return kOtherOneSide;
  // Two plates and two counter-magnets have already returned their own messages, so what is left
  // for this count is one plate together with one counter-magnet.
  if (Choices(d.m_bPlateTop, d.m_bPlateBottom, d.m_bBearingTop, d.m_bBearingBottom) > 1)
    return kOnlyOne;
  return nullptr;
}

const char* AxZylStraightInputError(const CAxZylCsys0Dlg& d) {
  const double h = d.m_dHeight, Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius;
  const double w = d.m_dMutualDistance, dp = d.m_dPlateDistance;
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (const char* e = CylinderLineDialogPathError(d, cylinder_limits::kAxZylPoles.rule)) return e;
  // The flag tells the side of the iron: true for the plate below, false for the one above. Unlike
  // the circular check, two plates have no message of their own here and end in the count of
  // choices.
  if (d.m_bPlateBottom == 1 && StraightPathCrossesPlatePlane(-h / 2 - dp, true, start, end))
    return CheckTexts::kIronWall;
  if (d.m_bPlateTop == 1 && StraightPathCrossesPlatePlane(h / 2 + dp, false, start, end))
    return CheckTexts::kIronWall;
  if (d.m_bBearingTop == 1 && d.m_bBearingBottom == 1) return kOtherOneSide;
  if (Choices(d.m_bPlateTop, d.m_bPlateBottom, d.m_bBearingTop, d.m_bBearingBottom) > 1)
    return kOnlyOne;
  // The counter-magnet is tested after the choices, so at most one of the two ring tests applies.
  // The heights go in as lower face, then upper face.
  if (d.m_bBearingBottom == 1 &&
      StraightPathMeetsRing(Ri, Ro, -1.5 * h - w, -h / 2 - w, start, end))
    return CheckTexts::kCrossesMagnet;
  if (d.m_bBearingTop == 1 && StraightPathMeetsRing(Ri, Ro, h / 2 + w, 1.5 * h + w, start, end))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

// Path type 0 is the straight path; every other value gets the circular dialog.
void OnCylinderAxiallyMultipolar(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnCylinderAxiallyMultipolarStraight(doc);
    return;
  }
  RunMagnetInput(doc, AxZylInputSteps<CAxZylDlg>(AxZylCircularInputError));
}

void OnCylinderAxiallyMultipolarStraight(CQuelix2EDoc& doc) {
  RunMagnetInput(doc, AxZylInputSteps<CAxZylCsys0Dlg>(AxZylStraightInputError));
}
