// Input command of the circumferentially multipolar cylinder (Magnets menu 32773): the
// circular-path dialog CMuZylDlg or, on the straight path, CMuZylCsys0Dlg, with the type's
// checks in their fixed order; then the magnet is created or refilled (MagnetInput.h).
#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnets/MuZyl/CMuZyl.h"
#include "magnets/MuZyl/CMuZylCsys0Dlg.h"
#include "magnets/MuZyl/CMuZylDlg.h"
#include "magnets/common/MagnetInput.h"

namespace {

const char* const kInnerNotBelowOuter = "Error, inner radius bigger or equal to outer radius !!!";
const char* const kOnSurface =
    "Error, field computation not possible directly on magnets surface !!!";
const char* const kOnOuterSurface =
    " Error, field computation not possible directly on magnets surface !!!!!!";
const char* const kPolesNotEven =
    "Error, magnet must have even and full number of poles (exeception: np=1) !!!";
const char* const kTooFewPoles = "Error, magnet must have at least four poles !!!";
const char* const kRemanenceTooSmall = "Error, absolute value of remanence must be > 1.e-6T !";
const char* const kZeroLengthPath = "Error, path for field evaluation has zero length !";

// The pole and remanence checks both dialogs share, in their order.
bool PolesAndRemanencePass(double p, double br) {
  if (std::fabs(p * 0.5) - std::floor(p * 0.5) > 0.1 && p != 1) return InputError(kPolesNotEven);
  if (p < 4) return InputError(kTooFewPoles);
  if (std::fabs(br) < 1e-6) return InputError(kRemanenceTooSmall);
  return true;
}

// The number of poles as the magnet holds it: the entered value truncated.
std::int32_t WholePoles(double p) { return static_cast<std::int32_t>(p); }

// The ring's values both dialogs hold, from the magnet and back.
template <class Dlg>
void FillRing(Dlg& dlg, const CMuZyl& m) {
  dlg.m_dHeight = m.m_dHeight;
  dlg.m_dOuterRadius = m.m_dOuterRadius;
  dlg.m_dRemanence = m.m_dRemanence;
  dlg.m_dInnerRadius = m.m_dInnerRadius;
  dlg.m_dPoles = static_cast<double>(m.m_nPoles);
}

template <class Dlg>
void CopyRing(const Dlg& dlg, CMuZyl& m) {
  m.m_dHeight = dlg.m_dHeight;
  m.m_dOuterRadius = dlg.m_dOuterRadius;
  m.m_dRemanence = dlg.m_dRemanence;
  m.m_dInnerRadius = dlg.m_dInnerRadius;
  m.m_nPoles = WholePoles(dlg.m_dPoles);
}

}  // namespace

void CQuelix2EDoc::OnCylinderCircumferentiallyMultipolar() {
  if (m_nPathType == 0) {
    OnCylinderCircumferentiallyMultipolarStraight();
    return;
  }
  if (ComputationRunning(*this)) return;
  CMuZylDlg dlg;
  if (const auto* pOld = dynamic_cast<const CMuZyl*>(m_pMagnet);
      m_nMagnetType == CMuZyl::kTypeCode && pOld != nullptr) {
    const CMuZyl& m = *pOld;
    FillRing(dlg, m);
    dlg.m_dMeasHeight = m.m_dMeasHeight;
    dlg.m_dMeasRadius = m.m_dMeasRadius;
  }
  const bool accepted = RunCheckedDialog(dlg, [&] {
    const double ri = dlg.m_dInnerRadius, ro = dlg.m_dOuterRadius, h = dlg.m_dHeight;
    const double r = dlg.m_dMeasRadius, z = dlg.m_dMeasHeight;
    if (ri >= ro) return InputError(kInnerNotBelowOuter);
    if (ri == r && h * 0.5 >= std::fabs(z)) return InputError(kOnSurface);
    if (ro == r && h * 0.5 >= std::fabs(z)) return InputError(kOnOuterSurface);
    if (std::fabs(z) == h * 0.5 && ro >= r && r >= ri) return InputError(kOnSurface);
    return PolesAndRemanencePass(dlg.m_dPoles, dlg.m_dRemanence);
  });
  if (!accepted) return;

  bool bCreated = false;
  auto* pMagnet = dynamic_cast<CMuZyl*>(TakeMagnetOfType(*this, CMuZyl::kTypeCode, bCreated));
  if (pMagnet == nullptr) return;
  const std::int32_t nPoles = WholePoles(dlg.m_dPoles);
  const std::uint32_t nPoints = FitPerPoleFieldValues(*this, nPoles, bCreated);
  CopyRing(dlg, *pMagnet);
  pMagnet->m_dMeasHeight = dlg.m_dMeasHeight;
  pMagnet->m_dMeasRadius = dlg.m_dMeasRadius;
  pMagnet->m_nPoints = nPoints;
  FinishMagnetInput(*this);
}

void CQuelix2EDoc::OnCylinderCircumferentiallyMultipolarStraight() {
  if (ComputationRunning(*this)) return;
  CMuZylCsys0Dlg dlg;
  if (const auto* pOld = dynamic_cast<const CMuZyl*>(m_pMagnet);
      m_nMagnetType == CMuZyl::kTypeCode && pOld != nullptr) {
    const CMuZyl& m = *pOld;
    FillRing(dlg, m);
    dlg.m_dStartX = m.m_dStartX;
    dlg.m_dStartY = m.m_dStartY;
    dlg.m_dStartZ = m.m_dStartZ;
    dlg.m_dEndX = m.m_dEndX;
    dlg.m_dEndY = m.m_dEndY;
    dlg.m_dEndZ = m.m_dEndZ;
  }
  const bool accepted = RunCheckedDialog(dlg, [&] {
    const double ri = dlg.m_dInnerRadius, ro = dlg.m_dOuterRadius, h = dlg.m_dHeight;
    if (ri >= ro) return InputError(kInnerNotBelowOuter);
    if (!PolesAndRemanencePass(dlg.m_dPoles, dlg.m_dRemanence)) return false;
    const double sx = dlg.m_dStartX, sy = dlg.m_dStartY, sz = dlg.m_dStartZ;
    const double ex = dlg.m_dEndX, ey = dlg.m_dEndY, ez = dlg.m_dEndZ;
    const double dx = ex - sx, dy = ey - sy, dz = ez - sz;
    if (std::sqrt(dx * dx + dy * dy + dz * dz) == 0) return InputError(kZeroLengthPath);
    // The path must not cross or touch the magnet: its upper and lower end faces (annuli
    // Ri..Ro at z = +-h/2), then its inner and outer wall. Each check shows its own message.
    if (PathCrossesCylinderWall(ri, ro, h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ri, ro, -h / 2, -h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ri, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    if (PathCrossesCylinderWall(ro, 0, -h / 2, h / 2, sx, sy, sz, ex, ey, ez)) return false;
    return true;
  });
  if (!accepted) return;

  bool bCreated = false;
  auto* pMagnet = dynamic_cast<CMuZyl*>(TakeMagnetOfType(*this, CMuZyl::kTypeCode, bCreated));
  if (pMagnet == nullptr) return;
  const std::uint32_t nPoints = FitStraightFieldValues(*this, bCreated);
  CopyRing(dlg, *pMagnet);
  pMagnet->m_dStartX = dlg.m_dStartX;
  pMagnet->m_dStartY = dlg.m_dStartY;
  pMagnet->m_dStartZ = dlg.m_dStartZ;
  pMagnet->m_dEndX = dlg.m_dEndX;
  pMagnet->m_dEndY = dlg.m_dEndY;
  pMagnet->m_dEndZ = dlg.m_dEndZ;
  pMagnet->m_nPoints = nPoints;
  FinishMagnetInput(*this);
}
