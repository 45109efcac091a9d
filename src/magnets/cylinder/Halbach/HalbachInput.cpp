// The input command of the Halbach cylinder (command 32984): the circular or the straight
// dialog by the document's path type, the checks, then one update of the document.
#include "magnets/cylinder/Halbach/HalbachInput.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "document/CheckTexts.h"
#include "document/PathChecks.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/Halbach/CHalbachDlg.h"
#include "magnets/common/MagnetInput.h"
#include "magnets/cylinder/CylinderInput.h"
#include "platform/MessageBox.h"

namespace {

// HalbachCircularInputError returns this very pointer and OnHalbachCylinder recognises the segment
// failure by its address, so the text must not be repeated as a second literal there.
constexpr const char* kSegments =
    "For no. of segements per pole please enter a figure between 1 and 40 !";

// Measures how far half the count lies above a whole number: 7 gives 3.5 - 3 = 0.5 and is bad, 8
// gives 0. Since fabs covers the first term only, negative counts fail too: -4 gives 2 - (-2) = 4.
bool BadPoleCount(double p) { return std::fabs(p / 2) - std::floor(p / 2) > 0.1; }

// While the box is not set, whatever count is left in the edit is ignored.
bool BadSegments(const HalbachInputDialog& d) {
  return d.m_bSegmented == 1 &&
         !cylinder_limits::kHalbachSegmentsPerPole.Holds(d.m_nSegmentsPerPole);
}

void ShowManyPolesWarning(double dPoles, bool bStraight) {
  if (const char* w = HalbachManyPolesWarning(dPoles, bStraight)) AfxMessageBox(w);
}

template <class Dlg>
void FillSegments(const CHalbach& m, Dlg& dlg) {
  dlg.m_bSegmented = m.m_bSegmented;
  // Converting a negative double to unsigned is undefined in C++, hence the 0. A fraction is cut:
  // 3.7 is shown as 3, and StoreSegments then writes back 3.0.
  dlg.m_nSegmentsPerPole =
      m.m_dSegmentsPerPole >= 0 ? static_cast<unsigned>(m.m_dSegmentsPerPole) : 0u;
}

template <class Dlg>
void StoreSegments(const Dlg& dlg, CHalbach& m) {
  m.m_bSegmented = dlg.m_bSegmented;
  m.m_dSegmentsPerPole = static_cast<double>(dlg.m_nSegmentsPerPole);
}

// The steps of dialog Dlg without the checks: the cylinder's, the path's and the segments'
// values.
template <class Dlg>
MagnetInputSteps<CHalbach, Dlg> HalbachInputSteps() {
  auto steps = CylinderInputSteps<CHalbach, Dlg>();
  // The capture copies the cylinder's own fill before the assignment replaces it; calling
  // steps.fill from inside the new function would lose that step. The store below is wrapped the
  // same way.
  steps.fill = [fill = steps.fill](const CHalbach& m, Dlg& dlg) {
    fill(m, dlg);
    FillSegments(m, dlg);
  };
  steps.store = [store = steps.store](const Dlg& dlg, CHalbach& m) {
    store(dlg, m);
    StoreSegments(dlg, m);
  };
  return steps;
}

}  // namespace

const char* HalbachManyPolesWarning(double dPoles, bool bStraight) {
  if (dPoles <= 36) return nullptr;
  return bStraight ? "Attention, with large number of poles calculations can be slow, use "
                     "segmented poles in that case !"
                   : "Attention, with large numper of poles calculations can be slow, use "
                     "segmented poles in that case !";
}

const char* HalbachCircularInputError(const CHalbachDlg& d) {
  const double H = d.m_dHeight / 2, z = d.m_dMeasHeight, r = d.m_dMeasRadius;
  const double Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius;
  if (Ri >= Ro) return CheckTexts::kRadii;
  // The point's circle must not lie on a face. With height 10, Ri 20 and Ro 30, r = 20 at z = 3 is
  // on the inner wall and r = 25 at z = -5 on an end face; the comparisons are exact.
  if (r == Ri && H >= std::fabs(z)) return CheckTexts::kOnSurface;
  if (r == Ro && H >= std::fabs(z)) return CheckTexts::kOnOuterSurface;
  if (std::fabs(z) == H && Ri <= r && r <= Ro) return CheckTexts::kOnSurface;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPoles;
  if (std::fabs(d.m_dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  if (BadSegments(d)) return kSegments;
  return nullptr;
}

const char* HalbachStraightInputError(const CHalbachCsys0Dlg& d) {
  const double h = d.m_dHeight, Ri = d.m_dInnerRadius, Ro = d.m_dOuterRadius;
  const PathPoint start{d.m_dStartX, d.m_dStartY, d.m_dStartZ};
  const PathPoint end{d.m_dEndX, d.m_dEndY, d.m_dEndZ};
  if (Ri >= Ro) return CheckTexts::kRadii;
  if (BadPoleCount(d.m_dPoles)) return CheckTexts::kEvenPoles;
  if (std::fabs(d.m_dRemanence) < input_limits::kMinRemanence) return CheckTexts::kRemanence;
  if (BadSegments(d)) return kSegments;
  // The path is tested only after the magnet's own values have passed, so StraightPathMeetsRing
  // gets radii with Ri < Ro.
  if (const char* e = ZeroLengthPathError(start.x, start.y, start.z, end.x, end.y, end.z)) return e;
  if (StraightPathMeetsRing(Ri, Ro, -h / 2, h / 2, start, end)) return CheckTexts::kCrossesMagnet;
  return nullptr;
}

void OnHalbachCylinder(CQuelix2EDoc& doc) {
  if (doc.m_nPathType == 0) {
    OnHalbachCylinderStraight(doc);
    return;
  }
  auto steps = HalbachInputSteps<CHalbachDlg>();
  steps.checksPass = [](const CHalbachDlg& dlg) {
    // A segment failure is held back here so that the warning comes before its message; any other
    // failure ends the checks without a warning. The second run can therefore only yield kSegments
    // or null.
    if (const char* e = HalbachCircularInputError(dlg); e != nullptr && e != kSegments)
      return CheckPasses(e);
    ShowManyPolesWarning(dlg.m_dPoles, false);
    return CheckPasses(HalbachCircularInputError(dlg));
  };
  RunMagnetInput(doc, steps);
}

void OnHalbachCylinderStraight(CQuelix2EDoc& doc) {
  auto steps = HalbachInputSteps<CHalbachCsys0Dlg>();
  steps.checksPass = [](const CHalbachCsys0Dlg& dlg) {
    // The warning stands between the remanence check and the segment check.
    const double Ri = dlg.m_dInnerRadius, Ro = dlg.m_dOuterRadius;
    // These three tests repeat the head of HalbachStraightInputError and must keep its order. With
    // 40 poles and a bad segment count the warning comes first; the final call then passes these
    // tests again and reports the segment or path failure.
    if (Ri >= Ro) return CheckPasses(CheckTexts::kRadii);
    if (BadPoleCount(dlg.m_dPoles)) return CheckPasses(CheckTexts::kEvenPoles);
    if (std::fabs(dlg.m_dRemanence) < input_limits::kMinRemanence)
      return CheckPasses(CheckTexts::kRemanence);
    ShowManyPolesWarning(dlg.m_dPoles, true);
    return CheckPasses(HalbachStraightInputError(dlg));
  };
  RunMagnetInput(doc, steps);
}
