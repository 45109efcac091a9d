// The input command of the axially multipolar cylinder (command 32772): the circular or the
// straight dialog by the document's path type, the checks, then one update of the document.
#include "magnets/AxZyl/AxZylInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMyMath.h"
#include "magnets/AxZyl/CAxZyl.h"
#include "magnets/AxZyl/CAxZylDlg.h"
#include "magnets/common/CheckTexts.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"

namespace {

// The checks return these literals by pointer, so nobody frees them and nullptr can mean no error.
// This text, the next and the one-sided plate text serve the circular path only, the iron wall
// text the straight path only.
constexpr const char* kInPlate = "Error,field path in soft magnetic plate not permitted !!!";
constexpr const char* kInOther = "Error,field path in other magnet not permitted !!!";
constexpr const char* kPlateOneSide = "Plate allowed on one side only, please correct your choice !!!";
constexpr const char* kOtherOneSide =
    "Other magnet allowed on one side only, please correct your choice !!!";
constexpr const char* kOnlyOne =
    "Only one soft magnetic plate or countermagnet allowed, please correct your choice !!!";
constexpr const char* kCrossesIron = "Error, path crosses or touches iron wall !!!";

// Poles: 1 or an even whole number (a fraction below 0.1 of an even number is truncated).
bool BadPoleCount(double p) { return std::fabs(p / 2) - std::floor(p / 2) > 0.1 && p != 1; }

int Choices(int a, int b, int c, int d) { return (a == 1) + (b == 1) + (c == 1) + (d == 1); }

// Squared radius of the path point at t: C t^2 + B t + K.
struct Segment {
  // t runs from 0 at the start to 1 at the end. C is the squared length of the path seen along the
  // axis, so C = 0 means a path parallel to the axis.
  double sx, sy, sz, ex, ey, ez;
  double dz() const { return ez - sz; }
  double C() const { return (ex - sx) * (ex - sx) + (ey - sy) * (ey - sy); }
  double B() const { return 2 * (sx * (ex - sx) + sy * (ey - sy)); }
  double K() const { return sx * sx + sy * sy; }
  // Rounding can leave a tiny negative square where the path touches the axis; fabs keeps the root
  // real.
  double RadiusAt(double t) const { return std::sqrt(std::fabs(C() * t * t + B() * t + K())); }
};

// The path lies in a face plane: does any of its points lie on the annulus Ri..Ro?
bool InPlaneMeetsAnnulus(const Segment& s, double Ri, double Ro) {
  const double C = s.C(), B = s.B(), K = s.K();
  double lo = std::min(K, C + B + K), hi = std::max(K, C + B + K);
  // The parabola opens upward, so the largest radius is at an end but the smallest may lie
  // between. From (-10, 0) to (10, 0), C = 400, B = -400, K = 100: both ends give 100, t = 0.5
  // gives 0.
  if (C > 0) {
    const double t = -B / (2 * C);
    if (t > 0 && t < 1) lo = std::min(lo, C * t * t + B * t + K);
  }
  // The radius changes continuously along the path, so overlapping ranges of squared radii are
  // enough. With Ri = 5 and Ro = 8 the path above covers 0 to 100 and meets 25 to 64.
  return hi >= Ri * Ri && lo <= Ro * Ro;
}

bool MeetsFace(const Segment& s, double Ri, double Ro, double zf) {
  // A sloping path passes the plane zf at one t, and its radius there decides. A level path would
  // divide by zero and is tested only if it lies exactly in the plane. Touching an edge counts as
  // meeting.
  if (s.ez != s.sz) {
    const double t = (zf - s.sz) / s.dz();
    const double r = s.RadiusAt(t);
    return t >= 0 && t <= 1 && Ri <= r && r <= Ro;
  }
  return s.sz == zf && InPlaneMeetsAnnulus(s, Ri, Ro);
}

bool MeetsWall(const Segment& s, double R, double z1, double z2, bool bInner) {
  const bool beside = (s.sz < z1 && s.ez < z1) || (s.sz > z2 && s.ez > z2);
  // A path parallel to the axis has C = B = 0 and so no t to solve for; it meets the wall when its
  // radius equals R and its heights are not all below or all above the wall. An inner radius of 0
  // is a full cylinder without an inner wall.
  if (s.sx == s.ex && s.sy == s.ey && !beside && std::sqrt(s.K()) == R && (!bInner || R != 0))
    return true;
  CMyMath math;
  for (int root : {1, 2}) {
    // Solves C t^2 + B t + K = R^2 for the points at radius R; each counts only within the path
    // and within the wall's height.
    const double t = math.SolveQuadratic(s.C(), s.B(), s.K() - R * R, root);
    const double z = s.sz + t * s.dz();
    if (t >= 0 && t <= 1 && z1 <= z && z <= z2 && (!bInner || R != 0)) return true;
  }
  return false;
}

// The plate fills the half space beyond the plane zp.
bool MeetsPlate(const Segment& s, double zp, bool bBottom) {
  // A level path never passes through the plane, so its height alone decides, and lying in the
  // plane counts as touching.
  if (s.ez == s.sz) return bBottom ? s.ez <= zp : s.ez >= zp;
  const double t = (zp - s.sz) / s.dz();
  return t >= 0 && t <= 1;
}

// Shows the message of a failed check; true when there is none.
bool ChecksPass(const char* error) { return error == nullptr || InputError(error); }

// The plate and counter-magnet choices both dialogs hold, into the magnet (a distance only
// with its choice) ...
template <class Dlg>
void StoreChoices(const Dlg& dlg, CAxZyl& m) {
  m.m_bPlateBottom = dlg.m_bPlateBottom;
  m.m_bPlateTop = dlg.m_bPlateTop;
  m.m_bBearingBottom = dlg.m_bBearingBottom;
  m.m_bBearingTop = dlg.m_bBearingTop;
  // Clearing the distance keeps a value typed for a deselected choice out of the magnet, and
  // FillChoices then hands back 0.
  m.m_dPlateDistance = (dlg.m_bPlateTop == 1 || dlg.m_bPlateBottom == 1) ? dlg.m_dPlateDistance : 0.0;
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

}  // namespace

bool AxZylPathMeetsRing(double Ri, double Ro, double z1, double z2, const double start[3],
                        const double end[3]) {
  // z1 must be the lower plane and z2 the upper one, because MeetsWall takes them as a range.
  const Segment s{start[0], start[1], start[2], end[0], end[1], end[2]};
  return MeetsFace(s, Ri, Ro, z2) || MeetsFace(s, Ri, Ro, z1) || MeetsWall(s, Ri, z1, z2, true) ||
         MeetsWall(s, Ro, z1, z2, false);
}

const char* AxZylCircularInputError(const CAxZylDlg& d) {
  const double h = d.m_dHeight, z = d.m_dMeasHeight, r = d.m_dMeasRadius;
  const double Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius, w = d.m_dMutualDistance;
  const bool onRing = Ri <= r && r <= Ro;
  if (const char* e = CylinderCircleInputError(Ri, Ro, h, r, z)) return e;
  // 3 poles give 1.5 - 1 = 0.5 and are refused; 4.1 gives 0.05 and passes.
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  // Strict, so a circle exactly in the plate's plane is allowed, unlike a straight path. With h =
  // 10 and a plate distance of 2 the top plane is z = 7: 7 passes, 7.1 does not.
  if (d.m_bPlateBottom == 1 && z < -h / 2 - d.m_dPlateDistance) return kInPlate;
  if (d.m_bPlateTop == 1 && z > h / 2 + d.m_dPlateDistance) return kInPlate;
  if (d.m_bPlateTop == 1 && d.m_bPlateBottom == 1) return kPlateOneSide;
  // The counter-magnet's faces and edges belong to it. With h = 10 and w = 3 the lower one fills z
  // = -18 to -8.
  if (d.m_bBearingBottom == 1 && -1.5 * h - w <= z && z <= -h / 2 - w && onRing) return kInOther;
  if (d.m_bBearingTop == 1 && h / 2 + w <= z && z <= 1.5 * h + w && onRing) return kInOther;
  if (d.m_bBearingTop == 1 && d.m_bBearingBottom == 1) return kOtherOneSide;
  // Two plates or two counter-magnets have already returned, so what is left to catch here is a
  // plate together with a counter-magnet.
  if (Choices(d.m_bPlateTop, d.m_bPlateBottom, d.m_bBearingTop, d.m_bBearingBottom) > 1)
    return kOnlyOne;
  return nullptr;
}

const char* AxZylStraightInputError(const CAxZylCsys0Dlg& d) {
  const double h = d.m_dHeight, Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius;
  const double w = d.m_dMutualDistance, dp = d.m_dPlateDistance;
  const double start[3] = {d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const double end[3] = {d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  const Segment s{start[0], start[1], start[2], end[0], end[1], end[2]};
  if (const char* e = CylinderRadiiInputError(Ri, Ro)) return e;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPolesOrOne;
  if (std::fabs(d.m_dRemanence) < 1e-6) return CheckTexts::kRemanence;
  // Must precede the crossing tests, which need a path with a direction.
  if (const char* e = ZeroLengthPathError(start[0], start[1], start[2], end[0], end[1], end[2]))
    return e;
  if (AxZylPathMeetsRing(Ri, Ro, -h / 2, h / 2, start, end)) return CheckTexts::kCrossesMagnet;
  if (d.m_bPlateBottom == 1 && MeetsPlate(s, -h / 2 - dp, true)) return kCrossesIron;
  if (d.m_bPlateTop == 1 && MeetsPlate(s, h / 2 + dp, false)) return kCrossesIron;
  if (d.m_bBearingTop == 1 && d.m_bBearingBottom == 1) return kOtherOneSide;
  // Also catches two plates, which have no message of their own on this path.
  if (Choices(d.m_bPlateTop, d.m_bPlateBottom, d.m_bBearingTop, d.m_bBearingBottom) > 1)
    return kOnlyOne;
  // At most one choice is set from here on, so only one counter-magnet can be tested, with the
  // same ring test moved by h + w.
  if (d.m_bBearingBottom == 1 && AxZylPathMeetsRing(Ri, Ro, -1.5 * h - w, -h / 2 - w, start, end))
    return CheckTexts::kCrossesMagnet;
  if (d.m_bBearingTop == 1 && AxZylPathMeetsRing(Ri, Ro, h / 2 + w, 1.5 * h + w, start, end))
    return CheckTexts::kCrossesMagnet;
  return nullptr;
}

void CQuelix2EDoc::OnCylinderAxiallyMultipolar() {
  // Path type 0 is the straight path; any other value takes the circular dialog below.
  if (m_nPathType == 0) {
    OnCylinderAxiallyMultipolarStraight();
    return;
  }
  MagnetInputSteps<CAxZyl, CAxZylDlg> steps;
  steps.fill = [](const CAxZyl& m, CAxZylDlg& dlg) {
    FillCylinderValues(m, dlg);
    FillChoices(m, dlg);
    CopyCircularPathValues(m, dlg);
  };
  // The check sees the dialog's values, so a refused input has not touched the magnet through
  // store.
  steps.checksPass = [](const CAxZylDlg& dlg) { return ChecksPass(AxZylCircularInputError(dlg)); };
  steps.fitPoints = FitPerPolePointsOfDialog<CAxZylDlg>;
  steps.store = [](const CAxZylDlg& dlg, CAxZyl& m) {
    StoreCylinderValues(dlg, m);
    StoreChoices(dlg, m);
    CopyCircularPathValues(dlg, m);
  };
  RunMagnetInput(*this, steps);
}

// Does not look at the path type itself, so callers must have chosen the straight path. It differs
// from the circular command in its dialog, checks, point fitting and path values; the cylinder
// values and choices go through the same helpers.
void CQuelix2EDoc::OnCylinderAxiallyMultipolarStraight() {
  MagnetInputSteps<CAxZyl, CAxZylCsys0Dlg> steps;
  steps.fill = [](const CAxZyl& m, CAxZylCsys0Dlg& dlg) {
    FillCylinderValues(m, dlg);
    FillChoices(m, dlg);
    CopyStraightPathPoints(m, dlg);
  };
  steps.checksPass = [](const CAxZylCsys0Dlg& dlg) {
    return ChecksPass(AxZylStraightInputError(dlg));
  };
  steps.fitPoints = FitStraightPointsOfDialog<CAxZylCsys0Dlg>;
  steps.store = [](const CAxZylCsys0Dlg& dlg, CAxZyl& m) {
    StoreCylinderValues(dlg, m);
    StoreChoices(dlg, m);
    CopyStraightPathPoints(dlg, m);
  };
  RunMagnetInput(*this, steps);
}
