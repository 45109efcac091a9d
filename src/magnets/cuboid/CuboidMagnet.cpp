#include "magnets/cuboid/CuboidMagnet.h"

#include <cmath>
#include <memory>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/DerivedResults.h"
#include "numerics/ImageLattice.h"
#include "magnets/common/MagnetRecord.h"
#include "numerics/PointBudget.h"
#include "platform/CArchive.h"

namespace {

bool IsFlag(int v) { return v == 0 || v == 1; }

}  // namespace

cuboid::Plates CuboidMagnet::PlatesOf() const {
  cuboid::Plates plates;
  plates.bTop = m_bPlateTop == 1;
  plates.bBottom = m_bPlateBottom == 1;
  plates.zTop = 0.5 * m_dLengthZ + m_dPlateDistance;
  plates.zBottom = -0.5 * m_dLengthZ - m_dPlateDistance;
  return plates;
}

namespace {

// The parts' uniformly magnetised blocks (none where the magnetisation is not uniform).
std::vector<cuboid::ChargedBox> UniformParts(const cuboid::MagnetParts& parts) {
  return parts.bUniform ? parts.blocks : std::vector<cuboid::ChargedBox>{};
}

}  // namespace

std::vector<cuboid::ChargedRectangle> CuboidMagnet::PoleFaces() const {
  return cuboid::UniformBlockFaces(UniformParts(Parts()));
}

PlaceField CuboidMagnet::FacesField() const {
  const std::vector<cuboid::ChargedBox> blocks = UniformParts(Parts());
  const std::vector<cuboid::ChargedRectangle> faces = cuboid::UniformBlockFaces(blocks);
  const cuboid::Plates plates = PlatesOf();
  auto images = std::make_shared<const cuboid::PlateImageSeries>(faces, plates);
  auto groups = std::make_shared<const cuboid::FaceGroups>(cuboid::GroupFaces(faces));
  auto sheets = std::make_shared<const cuboid::InnerSheets>(blocks);
  return [groups, sheets, plates, images](const FieldPoint& at, double accuracy, double b[3]) {
    const Vec3 p = cuboid::PlaceOf(at);
    Vec3 own = cuboid::GroupedFacesField(*groups, p);
    // Exactly on a sheet inside the material: the mean of both sides (the images are smooth
    // there).
    if (!sheets->Empty()) sheets->Mean(p, own);
    for (int c = 0; c < 3; ++c) b[c] = own[c];
    if (!plates.Any()) return;
    const cuboid::ImageField image = images->Field(p, accuracy);
    if (!image.bConverged) ReportShortOfAccuracy();  // the image series stopped at its cap
    for (int c = 0; c < 3; ++c) b[c] += image.b[c];
  };
}

ComponentField CuboidMagnet::FieldFunction() const {
  return ComponentFieldOf(PlaceFieldFunction());
}

double CuboidMagnet::ReachRadius() const {
  const double hz = 0.5 * std::fabs(m_dLengthZ);
  // An image lies as far beyond its plate as the block lies before it.
  const double z =
      (m_bPlateTop == 1 || m_bPlateBottom == 1) ? 3.0 * hz + 2.0 * m_dPlateDistance : hz;
  return std::sqrt(0.25 * m_dLengthX * m_dLengthX + 0.25 * m_dLengthY * m_dLengthY + z * z);
}

// ---- computation ----------------------------------------------------------------------------

bool CuboidMagnet::HasForceStage() const {
  const cuboid::Plates plates = PlatesOf();
  return plates.Any() && !(plates.bTop && plates.bBottom);
}

int CuboidMagnet::ProgressUpper() const { return HasForceStage() ? 80 : 60; }

CellStage CuboidMagnet::ForceStage(const CQuelix2EDoc& doc) {
  CellStage stage;
  const cuboid::Plates plates = PlatesOf();
  // Both plates: the pulls cancel (the plates lie at one distance from the centred magnet).
  if (plates.bTop && plates.bBottom) m_dAttractingForce = image_lattice::kBothPlatesPull;
  if (!HasForceStage()) return stage;
  const std::vector<cuboid::ChargedRectangle> faces = PoleFaces();
  const double dAccuracy = doc.m_dAccuracy;
  stage.nCells = static_cast<long>(faces.size());
  // A face integrates the plate's image field over its area: the time of some 300 path points.
  stage.dCellWork = 300.0;
  stage.cellValue = [faces, plates, dAccuracy](long nCell) {
    return cuboid::PlateForceOnFace(faces, static_cast<std::size_t>(nCell), plates, dAccuracy)
        .dForce;
  };
  // Set only when every cell is done, so a cancelled computation leaves no partial force.
  stage.takeSum = [this, plates](double dSum) {
    m_dAttractingForce = cuboid::AttractingForce(plates, dSum);
  };
  return stage;
}

std::vector<GuardBlock> CuboidMagnet::GuardBlocks() const {
  std::vector<GuardBlock> guard;
  for (const cuboid::ChargedBox& part : Parts().blocks)
    guard.push_back(GuardBlockOf(part.box, part.sigma));
  return guard;
}

BoxGuard CuboidMagnet::EdgeGuard() const { return BoxGuard{GuardBlocks()}; }

GuardBlock CuboidMagnet::GuardBlockOf(const cuboid::Block& block, const Vec3& charge) {
  constexpr double kNegligible = 1e-12;
  const double whole = std::hypot(charge.x, charge.y, charge.z);
  GuardBlock g;
  for (int a = 0; a < 3; ++a) {
    g.lo[a] = std::fmin(block.lo[a], block.hi[a]);
    g.hi[a] = std::fmax(block.lo[a], block.hi[a]);
    const double c = std::fabs(charge[a]);
    g.charge[a] = c > kNegligible * whole ? c : 0.0;
  }
  return g;
}

CircularPathJob CuboidMagnet::CircularJob(const CQuelix2EDoc& doc) {
  CircularPathJob job;
  job.layout = kCircleLayout;
  job.frame = FieldFrame::kCartesian;
  // Every cuboid type lays its circle out on the whole turn.
  job.nPerPole =
      CircularPointsFromFieldValues(LayoutOf<CuboidMagnet>(), doc.m_nPathPoints, m_nPoles);
  job.nPoles = m_nPoles;
  job.dRadius[0] = job.dRadius[1] = job.dRadius[2] = m_dMeasRadius;
  job.dHeight = m_dMeasHeight;
  job.guards.box = EdgeGuard();
  job.afterPasses = ForceStage(doc);
  job.nProgressUpper = ProgressUpper();
  return job;
}

StraightPathJob CuboidMagnet::StraightJob(const CQuelix2EDoc& doc) {
  StraightPathJob job;
  job.nIntervals = doc.m_nPathPoints;
  job.dStart[0] = m_dStartX;
  job.dStart[1] = m_dStartY;
  job.dStart[2] = m_dStartZ;
  job.dEnd[0] = m_dEndX;
  job.dEnd[1] = m_dEndY;
  job.dEnd[2] = m_dEndZ;
  job.dPathLength = m_dPathLength;
  job.frame = FieldFrame::kCartesian;
  // A point on an edge line or a corner of a block is moved off it (the closed forms are
  // singular there, finite on the faces); the radius is not guarded.
  job.guards.radius = RadiusGuard::kNone;
  job.guards.box = EdgeGuard();
  job.afterPasses = ForceStage(doc);
  job.nProgressUpper = ProgressUpper();
  return job;
}

DerivedResultTargets CuboidMagnet::Results() {
  return {m_dIv, m_dBmax, m_aFourier, &m_aWaveNumbers, m_dHarmDistortion, &m_dAttractingForce};
}

// ---- file record ----------------------------------------------------------------------------

void CuboidMagnet::TakeLengthsAndPath(double lx, double ly, double lz, const double path[6]) {
  m_dLengthX = lx;
  m_dLengthY = ly;
  m_dLengthZ = lz;
  m_dStartX = path[0];
  m_dStartY = path[1];
  m_dStartZ = path[2];
  m_dEndX = path[3];
  m_dEndY = path[4];
  m_dEndZ = path[5];
}

void CuboidMagnet::RequireCuboidLimits(int nPathType, const CirclePathLimits& circle,
                                       double dFaceArea) const {
  RequireRemanence(m_dRemanence);
  RequireWithin(m_dPlateDistance, input_limits::kLengthOrZero);
  const double start[3] = {m_dStartX, m_dStartY, m_dStartZ};
  const double end[3] = {m_dEndX, m_dEndY, m_dEndZ};
  RequirePathLimits(nPathType, m_dMeasRadius, m_dMeasHeight, start, end, circle);
  RequirePlausibleForce(m_dAttractingForce, m_dRemanence, dFaceArea);
}

void CuboidMagnet::ArchiveRecordHead(CArchive& ar, bool bFull, int nMaxPoles) {
  std::uint32_t direction = static_cast<std::uint32_t>(m_nDirection);
  std::uint32_t points = m_nPoints;
  std::int32_t poles = m_nPoles;
  if (ar.IsStoring()) {
    ar << m_dRemanence;
    if (bFull) ar << direction;
    ar << poles << m_dLengthX << m_dLengthY << m_dLengthZ;
    ar << m_dStartX << m_dStartY << m_dStartZ << m_dEndX << m_dEndY << m_dEndZ;
    if (bFull) ar << m_dMeasRadius << m_dMeasHeight;
    ar << points;
    ArchiveDescription(ar, m_strDescription);
    if (bFull) {
      ar << static_cast<std::int32_t>(m_bPlateTop) << static_cast<std::int32_t>(m_bPlateBottom);
      ar << m_dPlateDistance << m_dAttractingForce;
    }
    return;
  }
  // Loading: into locals first, so a refused record leaves the magnet's counts as they were.
  double remanence = 0.0, lx = 0.0, ly = 0.0, lz = 0.0;
  double path[6] = {0, 0, 0, 0, 0, 0}, measRadius = m_dMeasRadius, measHeight = m_dMeasHeight;
  std::int32_t top = m_bPlateTop, bottom = m_bPlateBottom;
  double distance = m_dPlateDistance, force = m_dAttractingForce;
  ar >> remanence;
  if (bFull) ar >> direction;
  ar >> poles >> lx >> ly >> lz;
  for (double& v : path) ar >> v;
  if (bFull) ar >> measRadius >> measHeight;
  ar >> points;
  CString description;
  ArchiveDescription(ar, description);
  if (bFull) ar >> top >> bottom >> distance >> force;
  const bool lengthsValid =
      std::isfinite(lx) && ly > 0.0 && lz > 0.0 && std::isfinite(ly) && std::isfinite(lz);
  bool finite = std::isfinite(remanence) && std::isfinite(measRadius) &&
                std::isfinite(measHeight) && std::isfinite(force);
  for (double v : path) finite = finite && std::isfinite(v);
  if (poles < 1 || poles > nMaxPoles || direction < 1 || direction > 3 || !lengthsValid ||
      !finite || !IsFlag(top) || !IsFlag(bottom) || !(distance >= 0.0) ||
      !std::isfinite(distance) || points == 0)
    RefuseRecord();
  m_dRemanence = remanence;
  m_nDirection = static_cast<int>(direction);
  m_nPoles = poles;
  TakeLengthsAndPath(lx, ly, lz, path);
  m_dMeasRadius = measRadius;
  m_dMeasHeight = measHeight;
  m_nPoints = points;
  m_strDescription = description;
  m_bPlateTop = top;
  m_bPlateBottom = bottom;
  m_dPlateDistance = distance;
  m_dAttractingForce = force;
}
