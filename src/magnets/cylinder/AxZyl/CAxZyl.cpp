/*
 * Turns the magnet's stored members into a plain AxZylArrangement and lets the free field and
 * force functions compute with it. The kernels, the field functions and the force stage each build
 * it afresh, so they use the members as they stand at that call. The closures handed out for the
 * field and the force cells carry their own copy, while the summed force is written back into the
 * object. One test of the four plate and counter-magnet flags decides both the force stage and the
 * progress range. The record code at the end reads older layouts and refuses combinations the
 * field model does not cover.
 */
#include "magnets/cylinder/AxZyl/CAxZyl.h"

#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "magnets/cylinder/CylinderRecord.h"
#include "platform/CArchive.h"

using namespace axial_face_names;

CAxZyl::CAxZyl() = default;

CAxZyl::~CAxZyl() = default;

// ---- kernels ------------------------------------------------------------------------------

double CAxZyl::KernelB1OuterTop(double r, double phi, double z, double s) const {
  // The second argument counts the components from 0, so the B1, B2 and B3 kernels pass 0, 1 and
  // 2. Each call rebuilds the arrangement for its geometry alone.
  return AxZylFaceKernel(Arrangement().geometry, 0, kOut, kTop, r, phi, z, s);
}
double CAxZyl::KernelB1InnerTop(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 0, kIn, kTop, r, phi, z, s);
}
double CAxZyl::KernelB1OuterBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 0, kOut, kBot, r, phi, z, s);
}
double CAxZyl::KernelB1InnerBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 0, kIn, kBot, r, phi, z, s);
}
double CAxZyl::KernelB2OuterTop(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 1, kOut, kTop, r, phi, z, s);
}
double CAxZyl::KernelB2InnerTop(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 1, kIn, kTop, r, phi, z, s);
}
double CAxZyl::KernelB2OuterBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 1, kOut, kBot, r, phi, z, s);
}
double CAxZyl::KernelB2InnerBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 1, kIn, kBot, r, phi, z, s);
}
double CAxZyl::KernelB3OuterTop(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 2, kOut, kTop, r, phi, z, s);
}
double CAxZyl::KernelB3InnerTop(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 2, kIn, kTop, r, phi, z, s);
}
double CAxZyl::KernelB3OuterBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 2, kOut, kBot, r, phi, z, s);
}
double CAxZyl::KernelB3InnerBottom(double r, double phi, double z, double s) const {
  return AxZylFaceKernel(Arrangement().geometry, 2, kIn, kBot, r, phi, z, s);
}
double CAxZyl::KernelWallInnerBottom(double r, double phi, double z, double s) const {
  // The wall kernels take no component index, unlike the face kernels above.
  return AxZylWallKernel(Arrangement().geometry, kIn, kBot, r, phi, z, s);
}
double CAxZyl::KernelWallInnerTop(double r, double phi, double z, double s) const {
  return AxZylWallKernel(Arrangement().geometry, kIn, kTop, r, phi, z, s);
}
double CAxZyl::KernelWallOuterBottom(double r, double phi, double z, double s) const {
  return AxZylWallKernel(Arrangement().geometry, kOut, kBot, r, phi, z, s);
}
double CAxZyl::KernelWallOuterTop(double r, double phi, double z, double s) const {
  return AxZylWallKernel(Arrangement().geometry, kOut, kTop, r, phi, z, s);
}
double CAxZyl::KernelSideStartBottom(double r, double rs, double phi, double w, double z) const {
  // The flag picks the edge of the pole: false its start, true its end. In AxZylCurrentBz2 the
  // side terms of the two edges enter with opposite signs.
  return AxZylSideKernel(Arrangement().geometry, false, kBot, r, rs, phi, w, z);
}
double CAxZyl::KernelSideStartTop(double r, double rs, double phi, double w, double z) const {
  return AxZylSideKernel(Arrangement().geometry, false, kTop, r, rs, phi, w, z);
}
double CAxZyl::KernelSideEndBottom(double r, double rs, double phi, double w, double z) const {
  return AxZylSideKernel(Arrangement().geometry, true, kBot, r, rs, phi, w, z);
}
double CAxZyl::KernelSideEndTop(double r, double rs, double phi, double w, double z) const {
  return AxZylSideKernel(Arrangement().geometry, true, kTop, r, rs, phi, w, z);
}

// ---- computation ----------------------------------------------------------------------------

AxZylArrangement CAxZyl::Arrangement() const {
  AxZylArrangement a;
  // The order is inner radius, outer radius, height; swapping two of them would still compile.
  a.geometry = {m_dInnerRadius, m_dOuterRadius, m_dHeight};
  a.nPoles = m_nPoles;
  a.dRemanence = m_dRemanence;
  a.dMutualDistance = m_dMutualDistance;
  a.bBearingTop = m_bBearingTop == 1;
  a.bBearingBottom = m_bBearingBottom == 1;
  a.dPlateDistance = m_dPlateDistance;
  a.bPlateTop = m_bPlateTop == 1;
  a.bPlateBottom = m_bPlateBottom == 1;
  return a;
}

ComponentField CAxZyl::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

// The returned function holds the arrangement by value, so later changes to the magnet do not
// reach it; a new one must be fetched after the input changes.
VectorField CAxZyl::VectorFieldFunction() const {
  const AxZylArrangement arrangement = Arrangement();
  // The counter-magnets sit h + d above and below the magnet, the plate's images h + 2 dp.
  const int counters = (arrangement.bBearingTop ? 1 : 0) + (arrangement.bBearingBottom ? 1 : 0);
  const int images = (arrangement.bPlateTop ? 1 : 0) + (arrangement.bPlateBottom ? 1 : 0);
  // The largest height any of the summed rings reaches from the magnet's centre. With h = 10 and d
  // = 4 the counter-magnet ends at 15 + 4 = 19; with dp = 3 the image ends at 15 + 6 = 21. The
  // far-field body has to span these rings as well, since their fields are part of the sum.
  double reach = 0.5 * m_dHeight;
  if (counters > 0) reach = std::fmax(reach, 1.5 * m_dHeight + m_dMutualDistance);
  if (images > 0) reach = std::fmax(reach, 1.5 * m_dHeight + 2.0 * m_dPlateDistance);
  return WithFarFieldZero(
      RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence,
                       1 + counters + images, std::fabs(reach)),
      [arrangement](double r, double phi, double z, double accuracy, double b[3]) {
        AxZylField3(arrangement, accuracy, r, phi, z, b);
      });
}

// Depends on the same test as ForceStage, so the range changes exactly when there are force cells
// to compute.
int CAxZyl::ProgressUpper() const { return HasForce() ? 80 : 60; }

bool CAxZyl::HasForce() const {
  return m_bBearingTop == 1 || m_bBearingBottom == 1 || m_bPlateTop == 1 || m_bPlateBottom == 1;
}

CellStage CAxZyl::ForceStage(const CQuelix2EDoc& doc) {
  CellStage stage;
  const AxZylArrangement arrangement = Arrangement();
  // The stage goes back as constructed, with no cell function and no target for the sum. m_dForce
  // is left as it is, and the pages show "-" in this case.
  if (!HasForce()) return stage;
  const double dAccuracy = doc.m_dAccuracy;
  // For an even pole number only half of the sector is computed: nDivR = 10 and nDivPhi = 9 give 5
  // columns and 50 cells. Columns 0 to 3 count twice and the middle one once, which makes up the 9
  // divisions.
  const AxZylForceCells cells = AxZylForceCellsFor(m_nPoles, static_cast<int>(doc.m_nForceDivR),
                                                   static_cast<int>(doc.m_nForceDivPhi));
  stage.nCells = cells.Count();
  // A cell's field at its centre takes about half the time of a path point's field.
  stage.dCellWork = 0.5;
  // Captures copies and not the object, and each cell depends on its index alone. The closure for
  // the sum does hold this, so the magnet must outlive the stage.
  stage.cellValue = [arrangement, cells, dAccuracy](long nCell) {
    return AxZylForceCell(arrangement, dAccuracy, cells, nCell);
  };
  // Set only when every cell is done, so a cancelled computation leaves no partial force.
  stage.takeSum = [this](double dSum) { m_dForce = dSum; };
  return stage;
}

// ---- hooks of the shared operations ------------------------------------------------------

DerivedResultTargets CAxZyl::Results() {
  // The wave numbers and the force are passed by address, so whoever holds the targets writes into
  // this magnet; they are valid only as long as it lives.
  return {m_dIv, m_dBmax, m_aFourier, &m_aWaveNumbers, m_dDistortion, &m_dForce};
}

void CAxZyl::ArchiveFields(CArchive& ar, int nVersion) {
  ArchiveCylinderRecordHead(ar, *this, nVersion, m_dIv, m_dBmax);
  if (ar.IsStoring()) {
    // This order is the file format and must match the reading branch for version 32 and above,
    // value for value; a field inserted on one side only would shift everything read after it.
    ar << m_bPlateTop << m_bPlateBottom << m_dPlateDistance << m_bBearingTop << m_bBearingBottom
       << m_dMutualDistance << m_dForce;
    return;
  }
  // Versions 25 to 31 hold four values here instead of seven, and older ones none. Members that a
  // version lacks keep the values they had before loading.
  if (nVersion >= 32) {
    ar >> m_bPlateTop >> m_bPlateBottom >> m_dPlateDistance >> m_bBearingTop >> m_bBearingBottom >>
        m_dMutualDistance >> m_dForce;
  } else if (nVersion >= 25) {
    // Before the counter-magnet: the force follows the plate distance directly.
    ar >> m_bPlateTop >> m_bPlateBottom >> m_dPlateDistance >> m_dForce;
  }
  // Reached only on loading, since storing has returned. Evenness is not demanded because a single
  // pole is a valid magnet of this type.
  RequireLoadedCounts(m_nPoles, m_nPoints, /*bEven=*/false);
}

void CAxZyl::RequireRecordLimits(int nPathType) const {
  RequireCylinderLimits(*this, nPathType, cylinder_limits::kAxZylPoles);
  // The flags are checked before they are added up below: the sums count choices only if each flag
  // is 0 or 1.
  for (int bChosen : {m_bPlateTop, m_bPlateBottom, m_bBearingTop, m_bBearingBottom})
    RequireFlag(bChosen);
  // Zero must be allowed, because the input stores 0 for a distance whose choice is not set.
  RequireWithin(m_dPlateDistance, input_limits::kLengthOrZero);
  RequireWithin(m_dMutualDistance, input_limits::kLengthOrZero);
  // One plate at most and no counter-magnet beside it, as the input allows: the field adds the
  // one image of the magnet in a plate, which neither a second plate (a series of images) nor
  // a counter-magnet (its own image) would leave true. Two counter-magnets, which the input
  // refuses as well, are summed as they are.
  const int nPlates = m_bPlateTop + m_bPlateBottom;
  // A top plate with one counter-magnet gives 1 and 1 and is refused; two counter-magnets without
  // a plate give 0 and 2 and pass.
  if (nPlates > 1 || (nPlates == 1 && m_bBearingTop + m_bBearingBottom > 0)) RefuseRecord();
  RequirePlausibleRingForce(*this, m_dForce);
}
