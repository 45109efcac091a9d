/*
 * Connects the magnet's stored values to the field model and to its record. The kernel methods and
 * the vector field all take their dimensions from Geometry(), so the deformation enters the field
 * in one place. The record functions store, load and check the values that Geometry() later reads.
 */
#include "magnets/cylinder/AlZyl/CAlZyl.h"

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/common/MagnetisationShape.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

namespace {
constexpr AlZylLimit kIn = AlZylLimit::kInner;
constexpr AlZylLimit kOut = AlZylLimit::kOuter;
constexpr AlZylFace kTop = AlZylFace::kTop;
constexpr AlZylFace kBot = AlZylFace::kBottom;
using T = AlZylVolumeTerm;
}  // namespace

CAlZyl::CAlZyl() = default;
CAlZyl::~CAlZyl() = default;
// The initialisers follow the member order of AlZylGeometry. With a deformation of 0.5 the factor
// 36 d^3 + 1 is 5.5, so A = 5.5 against B = 1: at theta = 45 degrees the axial part rises from
// 0.707 to about 0.984.
AlZylGeometry CAlZyl::Geometry() const {
  // The deformation stretches the axial part of the magnetisation as its preview draws it.
  // clang-format off
  return {m_dInnerRadius, m_dOuterRadius, m_dHeight, m_nPoles,
          m_dAxisA * MagnetisationShapeFactor(m_dDistortion), m_dAxisB};
  // clang-format on
}

// Each stem yields a plain and a Shaped method. The plain one ignores A and B, so the deformation
// changes only the Shaped one.
#define ALZYL_FACE_DEF(name, shaped, comp, face, limit)                               \
  double CAlZyl::name(double r, double phi, double z, double phiSrc) const {          \
    return AlZylFaceKernel(Geometry(), shaped, comp, face, limit, r, phi, z, phiSrc); \
  }
// clang-format off
#define ALZYL_FACE_BOTH(stem, comp, face, limit)     \
  ALZYL_FACE_DEF(stem, false, comp, face, limit)     \
  ALZYL_FACE_DEF(stem##Shaped, true, comp, face, limit)
ALZYL_FACE_BOTH(FaceBradTopOuter, 0, kTop, kOut)
ALZYL_FACE_BOTH(FaceBradTopInner, 0, kTop, kIn)
ALZYL_FACE_BOTH(FaceBradBottomOuter, 0, kBot, kOut)
ALZYL_FACE_BOTH(FaceBradBottomInner, 0, kBot, kIn)
ALZYL_FACE_BOTH(FaceBphiTopOuter, 1, kTop, kOut)
ALZYL_FACE_BOTH(FaceBphiTopInner, 1, kTop, kIn)
ALZYL_FACE_BOTH(FaceBphiBottomOuter, 1, kBot, kOut)
ALZYL_FACE_BOTH(FaceBphiBottomInner, 1, kBot, kIn)
ALZYL_FACE_BOTH(FaceBzTopOuter, 2, kTop, kOut)
ALZYL_FACE_BOTH(FaceBzTopInner, 2, kTop, kIn)
ALZYL_FACE_BOTH(FaceBzBottomOuter, 2, kBot, kOut)
ALZYL_FACE_BOTH(FaceBzBottomInner, 2, kBot, kIn)
#define ALZYL_VOLUME_DEF(name, shaped, term, limit)                                         \
  double CAlZyl::name(double r, double phi, double z, double zSrc, double phiSrc) const {   \
    return AlZylVolumeKernel(Geometry(), shaped, term, limit, r, phi, z, zSrc, phiSrc);     \
  }
// clang-format on
#define ALZYL_VOLUME_BOTH(stem, term, limit) \
  ALZYL_VOLUME_DEF(stem, false, term, limit) \
  ALZYL_VOLUME_DEF(stem##Shaped, true, term, limit)
ALZYL_VOLUME_BOTH(VolumeBphiOuter, T::kPhi, kOut)
ALZYL_VOLUME_BOTH(VolumeBphiInner, T::kPhi, kIn)
ALZYL_VOLUME_BOTH(VolumeBradCosOuter, T::kRadialCos, kOut)
ALZYL_VOLUME_BOTH(VolumeBradCosInner, T::kRadialCos, kIn)
ALZYL_VOLUME_BOTH(VolumeBradRadiusOuter, T::kRadialRadius, kOut)
ALZYL_VOLUME_BOTH(VolumeBradRadiusInner, T::kRadialRadius, kIn)
ALZYL_VOLUME_BOTH(VolumeBzOuter, T::kZ, kOut)
ALZYL_VOLUME_BOTH(VolumeBzInner, T::kZ, kIn)

ComponentField CAlZyl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CAlZyl::VectorFieldFunction() const {
  const AlZylGeometry g = Geometry();
  const double br = m_dRemanence;
  // The lambda holds copies of the geometry and remanence, so later changes to the magnet do not
  // reach a function already handed out.
  return WithFarFieldZero(RingFarFieldBody(g.dInnerRadius, g.dOuterRadius, g.dHeight, br),
                          [g, br](double r, double phi, double z, double accuracy, double b[3]) {
                            AlZylField3(g, br, accuracy, r, phi, z, b);
                          });
}

// ---- hooks of the shared operations ------------------------------------------------------

void CAlZyl::ArchiveFields(CArchive& ar, int nVersion) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIntegral, m_dMaximum);
  if (ar.IsStoring()) {
    ar << m_dDistortion;
    return;
  }
  // Records before version 33 hold no deformation; the member then keeps its present value, 0 in a
  // new magnet.
  if (nVersion >= 33) ar >> m_dDistortion;
  // Reached only on loading. An odd count would not close over the turn: with p = 5, theta
  // advances by 5 pi and the magnetisation comes back reversed.
  RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/true);
}

void CAlZyl::RequireRecordLimits(int nPathType) const {
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kAlZylPoles);
  // From 0 to 1 the stretch factor runs from 1 to 37, so A stays positive; the shaped volume
  // weight divides by it.
  RequireWithin(m_dDistortion, input_limits::kDeformation);
}
