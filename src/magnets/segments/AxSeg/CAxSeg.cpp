/*
 * Packs the magnet's members into an AxSegArrangement and computes from that: the kernel methods,
 * the field function and the force stage all start at Arrangement(). The scalar field function is
 * derived from the vector one, so both follow the same model. The force stage prepares a plan
 * once, evaluates it cell by cell and writes the sum back to m_dForce. The plate members and that
 * force are also what this class adds to the record and checks against limits.
 */
#include "magnets/segments/AxSeg/CAxSeg.h"

#include <cmath>
#include <memory>

#include "document/CQuelix2EDoc.h"
#include "magnets/common/FarField.h"
#include "numerics/ImageLattice.h"
#include "magnets/common/MagnetRecord.h"
#include "platform/CArchive.h"

using namespace axial_face_names;

CAxSeg::CAxSeg() = default;

CAxSeg::~CAxSeg() = default;

CMagnet* CAxSeg::CreateObject() { return new CAxSeg; }

// ---- kernels ------------------------------------------------------------------------------

#define AXSEG_FACE(name, comp, edge, face)                                               \
  double CAxSeg::name(double r, double phi, double z, double phiSrc) const {             \
    return AxZylFaceKernel(Arrangement().geometry, comp, edge, face, r, phi, z, phiSrc); \
  }
// Each call builds an arrangement from the current members but passes on only its geometry, so
// poles, remanence and plates have no influence on a kernel's value. The component index is 0 for
// Br, 1 for Bphi and 2 for Bz.
AXSEG_FACE(BrTopOuter, 0, kOut, kTop)
AXSEG_FACE(BrTopInner, 0, kIn, kTop)
AXSEG_FACE(BrBottomOuter, 0, kOut, kBot)
AXSEG_FACE(BrBottomInner, 0, kIn, kBot)
AXSEG_FACE(BphiTopOuter, 1, kOut, kTop)
AXSEG_FACE(BphiTopInner, 1, kIn, kTop)
AXSEG_FACE(BphiBottomOuter, 1, kOut, kBot)
AXSEG_FACE(BphiBottomInner, 1, kIn, kBot)
AXSEG_FACE(BzTopOuter, 2, kOut, kTop)
AXSEG_FACE(BzTopInner, 2, kIn, kTop)
AXSEG_FACE(BzBottomOuter, 2, kOut, kBot)
AXSEG_FACE(BzBottomInner, 2, kIn, kBot)
#undef AXSEG_FACE

#define AXSEG_WALL(name, edge, face)                                               \
  double CAxSeg::name(double r, double phi, double z, double phiSrc) const {       \
    return AxZylWallKernel(Arrangement().geometry, edge, face, r, phi, z, phiSrc); \
  }
AXSEG_WALL(BzWallInnerBottom, kIn, kBot)
AXSEG_WALL(BzWallInnerTop, kIn, kTop)
AXSEG_WALL(BzWallOuterBottom, kOut, kBot)
AXSEG_WALL(BzWallOuterTop, kOut, kTop)
#undef AXSEG_WALL

#define AXSEG_SIDE(name, bEnd, face)                                                       \
  double CAxSeg::name(double r, double rSrc, double phi, double phiSide, double z) const { \
    return AxZylSideKernel(Arrangement().geometry, bEnd, face, r, rSrc, phi, phiSide, z);  \
  }
AXSEG_SIDE(BzSideStartBottom, false, kBot)
AXSEG_SIDE(BzSideStartTop, false, kTop)
AXSEG_SIDE(BzSideEndBottom, true, kBot)
AXSEG_SIDE(BzSideEndTop, true, kTop)
#undef AXSEG_SIDE

// ---- computation ----------------------------------------------------------------------------

AxSegArrangement CAxSeg::Arrangement() const {
  // The flags are stored as int and only the value 1 counts as set. The field model works in this
  // struct alone, so a new member that affects the field has to be copied here too.
  AxSegArrangement a;
  a.geometry = {m_dInnerRadius, m_dOuterRadius, m_dHeight};
  a.poles = Poles();
  a.dRemanence = m_dRemanence;
  a.dPlateDistance = m_dPlateDistance;
  a.bPlateTop = m_bPlateTop == 1;
  a.bPlateBottom = m_bPlateBottom == 1;
  return a;
}

ComponentField CAxSeg::FieldFunction() const { return ComponentFieldOf(VectorFieldFunction()); }

VectorField CAxSeg::VectorFieldFunction() const {
  // Captured by value below, so the returned function does not refer back to the magnet and keeps
  // the values of this moment.
  const AxSegArrangement arrangement = Arrangement();
  const int images = (arrangement.bPlateTop ? 1 : 0) + (arrangement.bPlateBottom ? 1 : 0);
  double reach = 0.5 * m_dHeight;
  // The far face of a plate's first image lies at h + 2 dp + h/2. With h = 10 and dp = 2 the ring
  // ends at 5, the image spans 9 to 19 and the reach becomes 19.
  if (images > 0) reach = std::fmax(reach, 1.5 * m_dHeight + 2.0 * m_dPlateDistance);
  return WithFarFieldZero(
      RingFarFieldBody(m_dInnerRadius, m_dOuterRadius, m_dHeight, m_dRemanence, 1 + images,
                       std::fabs(reach)),
      [arrangement](double r, double phi, double z, double accuracy, double b[3]) {
        AxSegField3(arrangement, accuracy, r, phi, z, b);
      });
}

// True for exactly one plate: with none or with both the two sides are equal.
bool CAxSeg::HasForce() const { return (m_bPlateTop == 1) != (m_bPlateBottom == 1); }

int CAxSeg::ProgressUpper() const { return HasForce() ? 80 : 60; }

CellStage CAxSeg::ForceStage(const CQuelix2EDoc& doc) {
  CellStage stage;
  // Both plates pull the ring, symmetric about its mid-plane, equally: no stage.
  if (m_bPlateTop == 1 && m_bPlateBottom == 1) m_dForce = image_lattice::kBothPlatesPull;
  // Without any plate the default stage is returned and m_dForce keeps its value.
  if (!HasForce()) return stage;
  const AxSegArrangement arrangement = Arrangement();
  const double dAccuracy = doc.m_dAccuracy;
  const AxSegForceCells cells{arrangement.poles.nPoles, static_cast<int>(doc.m_nForceDivR),
                              static_cast<int>(doc.m_nForceDivPhi)};
  // One cell per pole, radial and angular division: 4 poles with 10 by 20 divisions give 800
  // cells.
  stage.nCells = cells.Count();
  // A cell sums the plan's series: a few thousandths of the time of a path point's field.
  stage.dCellWork = 0.003;
  // Built once before the cells run, since all of them read the same series. The shared pointer
  // keeps the plan alive as long as any copy of cellValue exists; takeSum, in contrast, holds the
  // bare this pointer, so the magnet must outlive the stage.
  auto plan = std::make_shared<const AxSegForcePlan>(arrangement, dAccuracy, cells);
  stage.cellValue = [plan](long nCell) { return plan->Cell(nCell); };
  // Set only when every cell is done, so a cancelled computation leaves no partial force.
  stage.takeSum = [this](double dSum) { m_dForce = dSum; };
  return stage;
}

// ---- hooks of the shared operations ------------------------------------------------------

void CAxSeg::ArchiveOwnFields(CArchive& ar, int nVersion) {
  // Storing and loading must list the four values in the same order, as the record carries no
  // names for them here.
  if (ar.IsStoring()) {
    ar << m_bPlateTop << m_bPlateBottom << m_dPlateDistance << m_dForce;
    return;
  }
  // Records of format 23 and 24 end up here: nothing is read and the plate members keep the values
  // they had, which are 0 in a newly created magnet.
  if (nVersion < 25) return;  // the oldest layouts hold no plate
  ar >> m_bPlateTop >> m_bPlateBottom >> m_dPlateDistance >> m_dForce;
}

void CAxSeg::RequireOwnLimits() const {
  RequireFlag(m_bPlateTop);
  RequireFlag(m_bPlateBottom);
  // The range has to admit 0, the distance stored when no plate is set.
  RequireWithin(m_dPlateDistance, input_limits::kLengthOrZero);
  RequirePlausibleRingForce(*this, m_dForce);
}
