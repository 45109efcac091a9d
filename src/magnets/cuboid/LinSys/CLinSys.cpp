/*
 * Turns the multipolar cuboid's dimensions, remanence and pole count into blocks and a field
 * function, and reads, writes and range-checks its file record. The kernels forward to the cuboid
 * functions, some with half of Ly or the bow's shape added from the members. The bow's shape
 * members are derived state: both job functions refresh them through SetBowShape before the base
 * class builds its job, and Shape then hands copies to the field code. The record holds the
 * deformation but not these members, so a loaded bow-shaped magnet needs that refresh before its
 * field is computed.
 */
#include "magnets/cuboid/LinSys/CLinSys.h"

#include <cmath>

#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "platform/CArchive.h"

CLinSys::CLinSys() = default;

CLinSys::~CLinSys() = default;

CMagnet* CLinSys::CreateObject() { return new CLinSys; }

// ---- kernels ------------------------------------------------------------------------------

double CLinSys::KernelLogWidthA(double a, double b, double c, double d) const {
  // The block is centred on the origin, so its side faces lie at plus and minus half of Ly: 20 mm
  // gives 10.
  return cuboid::KernelLogWidthA(0.5 * m_dLengthY, a, b, c, d);
}
double CLinSys::KernelLogWidthC(double a, double b, double c, double d) const {
  return cuboid::KernelLogWidthC(0.5 * m_dLengthY, a, b, c, d);
}
double CLinSys::KernelSheetY(double a, double b, double c, double d, double e, double f) {
  return cuboid::KernelSheetY(a, b, c, d, e, f);
}
double CLinSys::KernelSheetX(double a, double b, double c, double d, double e, double f) {
  return cuboid::KernelLineX(a, b, c, d, e, f);
}
double CLinSys::KernelLineX(double a, double b, double c, double d, double e, double f) const {
  return cuboid::KernelLineX(a, b, c, d, e, f);
}
double CLinSys::KernelLineY(double a, double b, double c, double d, double e, double f) const {
  return cuboid::KernelLineY(a, b, c, d, e, f);
}
double CLinSys::KernelLineZ(double a, double b, double c, double d, double e, double f) const {
  return cuboid::KernelLineZ(a, b, c, d, e, f);
}
double CLinSys::KernelLineOffset(double a, double b, double c, double d) const {
  return cuboid::KernelLineOffset(a, b, c, d);
}
// Each use defines a member that builds a fresh BowShape and calls its kernel of the same name, so
// the result follows the shape members as they stand at the call.
#define LINSYS_BOW(name)                                                                   \
  double CLinSys::name(double a, double b, double c, double d, double e, double f) const { \
    return Shape().name(a, b, c, d, e, f);                                                 \
  }
LINSYS_BOW(KernelBowCosX)
LINSYS_BOW(KernelBowSinX)
LINSYS_BOW(KernelBowCosY)
LINSYS_BOW(KernelBowSinY)
LINSYS_BOW(KernelBowCosZ)
LINSYS_BOW(KernelBowSinZ)
#undef LINSYS_BOW
double CLinSys::KernelBowVolume(double x, double z) const { return Shape().KernelBowVolume(x, z); }

// Copies the four derived members without recomputing them. Until SetBowShape has run they hold
// their defaults (factors 1 and 1, wave number and offset 0).
cuboid::BowShape CLinSys::Shape() const {
  cuboid::BowShape s;
  s.dRemanence = m_dRemanence;
  s.dLengthX = m_dLengthX;
  s.dLengthY = m_dLengthY;
  s.dLengthZ = m_dLengthZ;
  s.dPoles = m_nPoles;
  s.dA = m_dShapeA;
  s.dB = m_dShapeB;
  s.dWaveNumber = m_dShapeWaveNumber;
  s.dOffset = m_dShapeOffset;
  return s;
}

// The results depend on the remanence, the three lengths, the pole count and the deformation. A
// change to one of these leaves the members stale until this runs again.
void CLinSys::SetBowShape() {
  const cuboid::BowShape s = cuboid::BowShape::Of(m_dRemanence, m_dLengthX, m_dLengthY, m_dLengthZ,
                                                  m_nPoles, m_dDeformation);
  m_dShapeA = s.dA;
  m_dShapeB = s.dB;
  m_dShapeWaveNumber = s.dWaveNumber;
  m_dShapeOffset = s.dOffset;
}

// The refresh has to come first, because PlaceFieldFunction copies the shape into the function it
// returns and would keep the values of an earlier deformation.
CircularPathJob CLinSys::CircularJob(const CQuelix2EDoc& doc) {
  if (IsBowShaped()) SetBowShape();
  return CuboidMagnet::CircularJob(doc);
}

StraightPathJob CLinSys::StraightJob(const CQuelix2EDoc& doc) {
  if (IsBowShaped()) SetBowShape();
  return CuboidMagnet::StraightJob(doc);
}

// ---- field ----------------------------------------------------------------------------------

cuboid::MagnetParts CLinSys::Parts() const {
  cuboid::MagnetParts parts;
  parts.blocks = cuboid::MultipolarBlocks(m_dLengthX, m_dLengthY, m_dLengthZ, m_nPoles,
                                          IsBowShaped() ? 3 : m_nDirection, m_dRemanence);
  if (IsBowShaped()) {
    parts.bUniform = false;
    for (cuboid::ChargedBox& pole : parts.blocks) pole.sigma = {m_dRemanence, 0, m_dRemanence};
  }
  return parts;
}

PlaceField CLinSys::PlaceFieldFunction() const {
  // Volume times remanence scales the far-field bound: 10 x 20 x 5 mm at 1.2 T gives 1200, and
  // 2400 with one plate, whose image counts as a second magnet.
  const double volume = std::fabs(m_dLengthX * m_dLengthY * m_dLengthZ);
  const cuboid::Plates plates = PlatesOf();
  // The magnet and, with one plate, its image; the images of two plates have no such bound.
  FarFieldBody body{ReachRadius(), (plates.Any() ? 2.0 : 1.0) * std::fabs(m_dRemanence) * volume};
  PlaceField field;
  if (IsBowShaped()) {
    // Captured by value, so the returned function does not depend on later changes to this magnet
    // or on its lifetime.
    const cuboid::BowShape shape = Shape();
    field = [shape](const FieldPoint& p, double accuracy, double b[3]) {
      const Vec3 v = cuboid::BowField3(shape, cuboid::PlaceOf(p), accuracy);
      b[0] = v.x, b[1] = v.y, b[2] = v.z;
    };
  } else {
    field = FacesField();
  }
  // With both plates the bound in `body` does not hold, so the field is returned without the
  // far-field cut.
  if (plates.bTop && plates.bBottom) return field;
  return WithFarFieldZero(body, field);
}

// ---- file record ----------------------------------------------------------------------------

namespace {

// Accepts 23 to 28 and 30 to 33.
bool IsLinSysRecordFormat(int nVersion) {
  return nVersion >= 23 && nVersion <= 33 && nVersion != 29;
}

}  // namespace

void CLinSys::ArchiveFields(CArchive& ar, int nVersion) {
  // Storing ignores the version passed in and writes layout 33, so the branches below must keep
  // their write order in step with the reading of 33.
  if (ar.IsStoring()) nVersion = 33;
  RequireKnownRecordFormat(IsLinSysRecordFormat(nVersion));
  if (nVersion == 23) {
    // The oldest layout: the straight path with the integrals, maxima and path length of its
    // time, all of which the evaluation after loading replaces.
    double remanence = 0.0, values[9];
    // Everything is read into locals and checked before the first member is set. Of the nine
    // values the first three are the lengths and the other six go on as the path.
    std::int32_t poles = 0;
    std::uint32_t points = 0;
    double integrals[3], maxima[3], length = 0.0;
    ar >> remanence >> poles;
    for (double& v : values) ar >> v;
    for (double& v : integrals) ar >> v;
    for (double& v : maxima) ar >> v;
    ar >> points >> length;
    CString description;
    ArchiveDescription(ar, description);
    bool finite = std::isfinite(remanence);
    for (double v : values) finite = finite && std::isfinite(v);
    if (poles < 1 || poles > kMaxPoles || points == 0 || !finite || !(values[0] > 0.0) ||
        !(values[1] > 0.0) || !(values[2] > 0.0))
      RefuseRecord();
    m_dRemanence = remanence;
    m_nPoles = poles;
    TakeLengthsAndPath(values[0], values[1], values[2], values + 3);
    m_nPoints = points;
    m_strDescription = description;
  } else {
    ArchiveRecordHead(ar, nVersion >= 25, kMaxPoles);
    // Written as a negation so that NaN is refused along with zero and negative lengths.
    if (!ar.IsStoring() && !(m_dLengthX > 0.0)) RefuseRecord();
  }
  // Earlier layouts carry no bow; the two members then keep what they had, which is 0 for a new
  // object.
  if (nVersion == 33) {
    if (ar.IsStoring()) {
      ar << m_dDeformation << static_cast<std::int32_t>(m_bBowShaped);
    } else {
      std::int32_t bow = 0;
      ar >> m_dDeformation >> bow;
      m_bBowShaped = bow;
    }
  }
}

void CLinSys::RequireRecordLimits(int nPathType) const {
  using namespace cuboid_limits;
  RequireWithin(m_nPoles, kLinSysPoles);
  for (double length : {m_dLengthX, m_dLengthY, m_dLengthZ})
    RequireWithin(length, input_limits::kLength);
  RequireCuboidLimits(nPathType, kLinSysCircle, m_dLengthX * m_dLengthY);
  RequireWithin(m_dDeformation, input_limits::kDeformation);
  RequireFlag(m_bBowShaped);
  // The bow-shaped magnetisation turns about y from a magnetisation along z and has no images:
  // the input takes it neither along x or y nor with a plate, where it would compute another
  // magnet than the one shown.
  if (m_bBowShaped == 1 && (m_nDirection != 3 || m_bPlateTop == 1 || m_bPlateBottom == 1))
    RefuseRecord();
}
