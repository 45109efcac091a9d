/*
 * Holds a magnet built from up to eight axis-parallel blocks and supplies its field function, its
 * file record and the checks on that record. The block data live in nine parallel tables indexed
 * from 1, and Blocks() gathers the entries in use into one struct per block, from which both the
 * parts and the far-field bounds are made. Loading goes in two stages: ArchiveFields reads the
 * whole record and sets the members, then RequireRecordLimits tests those members against the
 * input ranges, so it needs them filled first.
 */
#include "magnets/cuboid/CubKit/CCubKit.h"

#include <algorithm>
#include <cmath>

#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/FarField.h"
#include "magnets/common/MagnetRecord.h"
#include "platform/CArchive.h"

CCubKit::CCubKit() {
  // Nine entries let the block number itself serve as index 1..8; every loop over the tables here
  // relies on that size.
  for (CDoubleArray* t : {&m_aBlockX, &m_aBlockY, &m_aBlockZ, &m_aBlockLx, &m_aBlockLy, &m_aBlockLz,
                          &m_aBlockBr, &m_aBlockAlpha, &m_aBlockGamma})
    t->SetSize(kMaxBlocks + 1);
}

CCubKit::~CCubKit() = default;

CMagnet* CCubKit::CreateObject() { return new CCubKit; }

// ---- kernels --------------------------------------------------------------------------------

double CCubKit::AtanKernelX(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::AtanKernelX(x, y, z, xs, ys, zs);
}
double CCubKit::AtanKernelY(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::AtanKernelY(x, y, z, xs, ys, zs);
}
double CCubKit::AtanKernelZ(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::AtanKernelZ(x, y, z, xs, ys, zs);
}
double CCubKit::LogKernelX(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::LogKernelX(x, y, z, xs, ys, zs);
}
double CCubKit::LogKernelY(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::LogKernelY(x, y, z, xs, ys, zs);
}
double CCubKit::LogKernelZ(double x, double y, double z, double xs, double ys, double zs) {
  return cubkit::LogKernelZ(x, y, z, xs, ys, zs);
}

// ---- field ----------------------------------------------------------------------------------

int CCubKit::BlockCount() const { return std::clamp<int>(m_nPoles, 0, kMaxBlocks); }

std::vector<cubkit::KitBlock> CCubKit::Blocks() const {
  std::vector<cubkit::KitBlock> blocks;
  // BlockCount() clamps the stored count, so a count of 12 yields eight blocks and a count of 0 or
  // less an empty vector.
  for (int i = 1; i <= BlockCount(); ++i)
    blocks.push_back({m_aBlockX[i], m_aBlockY[i], m_aBlockZ[i], m_aBlockLx[i], m_aBlockLy[i],
                      m_aBlockLz[i], m_aBlockBr[i], m_aBlockAlpha[i], m_aBlockGamma[i]});
  return blocks;
}

cuboid::MagnetParts CCubKit::Parts() const { return {cubkit::KitParts(Blocks()), true}; }

PlaceField CCubKit::PlaceFieldFunction() const {
  // Far away the closed forms lose every digit (and overflow): the field there is zero.
  FarFieldBody body;
  for (const cubkit::KitBlock& b : Blocks()) {
    // The larger magnitude of the two faces is the reach along this axis: a block from x = -10
    // with lx = 30 ends at 20, so x becomes 20.
    const double x = std::fmax(std::fabs(b.x), std::fabs(b.x + b.lx));
    const double y = std::fmax(std::fabs(b.y), std::fabs(b.y + b.ly));
    const double z = std::fmax(std::fabs(b.z), std::fabs(b.z + b.lz));
    // The three reaches together give the block's farthest corner, so the largest distance bounds
    // a sphere about the origin that encloses every block in use.
    body.dRadius = std::fmax(body.dRadius, std::hypot(x, y, z));
    // Magnitudes are summed so that opposed blocks cannot cancel: 1.2 T and -1.2 T on 1000 mm³
    // each give 2400, not 0.
    body.dMoment += std::fabs(b.dRemanence * b.lx * b.ly * b.lz);
  }
  // No plate: the field of the blocks' charged faces alone.
  return WithFarFieldZero(body, FacesField());
}

// ---- file record ----------------------------------------------------------------------------

// The record is the same for every format: blocks, straight path, circle, N, description and
// all eight blocks' nine values (remanence, alpha, gamma, corner, lengths).
void CCubKit::ArchiveFields(CArchive& ar, int) {
  // This order is the file order of a block's nine values, for storing and loading alike; changing
  // it would make existing records load into the wrong tables.
  CDoubleArray* const tables[9] = {&m_aBlockBr, &m_aBlockAlpha, &m_aBlockGamma,
                                   &m_aBlockX,  &m_aBlockY,     &m_aBlockZ,
                                   &m_aBlockLx, &m_aBlockLy,    &m_aBlockLz};
  std::int32_t poles = m_nPoles;
  std::uint32_t points = m_nPoints;
  if (ar.IsStoring()) {
    ar << poles << m_dStartX << m_dStartY << m_dStartZ << m_dEndX << m_dEndY << m_dEndZ;
    ar << m_dMeasRadius << m_dMeasHeight << points;
    ArchiveDescription(ar, m_strDescription);
    // Unused blocks are written too, so this part of the record has the same length for any block
    // count.
    for (int i = 1; i <= kMaxBlocks; ++i)
      for (CDoubleArray* t : tables) ar << (*t)[i];
    return;
  }
  // Loading: into locals first, so a refused record leaves the kit as it was.
  double path[8] = {};
  ar >> poles;
  for (double& v : path) ar >> v;
  ar >> points;
  CString description;
  ArchiveDescription(ar, description);
  double blocks[kMaxBlocks + 1][9] = {};
  for (int i = 1; i <= kMaxBlocks; ++i)
    for (double& v : blocks[i]) ar >> v;
  // What no input produces: a block count outside 1..8, no points (the values follow in
  // RequireRecordLimits).
  RequireLoadedCounts(poles, points, /*bEven=*/false);
  if (poles > kMaxBlocks) RefuseRecord();
  m_nPoles = poles;
  m_dStartX = path[0], m_dStartY = path[1], m_dStartZ = path[2];
  m_dEndX = path[3], m_dEndY = path[4], m_dEndZ = path[5];
  m_dMeasRadius = path[6], m_dMeasHeight = path[7];
  m_nPoints = points;
  m_strDescription = description;
  for (int i = 1; i <= kMaxBlocks; ++i)
    for (int k = 0; k < 9; ++k) (*tables[k])[i] = blocks[i][k];
}

void CCubKit::RequireRecordLimits(int nPathType) const {
  using namespace cuboid_limits;
  RequireWithin(m_nPoles, kKitBlocks);
  // The dialogs hold all eight blocks to their ranges; the blocks in use have a remanence and
  // a volume.
  for (int i = 1; i <= kMaxBlocks; ++i) {
    RequireWithin(m_aBlockBr[i], kKitRemanence);
    RequireWithin(m_aBlockAlpha[i], kKitAlpha);
    RequireWithin(m_aBlockGamma[i], kKitGamma);
    for (const CDoubleArray* place :
         {&m_aBlockX, &m_aBlockY, &m_aBlockZ, &m_aBlockLx, &m_aBlockLy, &m_aBlockLz})
      RequireWithin((*place)[i], kKitPlace);
    // Blocks beyond the count need only lie within the ranges; with three in use, blocks 4 to 8
    // may have zero lengths.
    if (i > BlockCount()) continue;
    RequireRemanence(m_aBlockBr[i], kKitRemanence);
    // The negated comparison also refuses NaN, which a plain "less than" test would let through.
    for (const CDoubleArray* length : {&m_aBlockLx, &m_aBlockLy, &m_aBlockLz})
      if (!((*length)[i] >= input_limits::kMinLength)) RefuseRecord();
  }
  const double start[3] = {m_dStartX, m_dStartY, m_dStartZ};
  const double end[3] = {m_dEndX, m_dEndY, m_dEndZ};
  RequirePathLimits(nPathType, m_dMeasRadius, m_dMeasHeight, start, end, kKitCircle);
}

// Magnitudes are compared, so -1.3 T outweighs 1.2 T; with no block in use the result is 0.
double CCubKit::LargestRemanence() const {
  double largest = 0.0;
  for (int i = 1; i <= BlockCount(); ++i) largest = std::fmax(largest, std::fabs(m_aBlockBr[i]));
  return largest;
}
