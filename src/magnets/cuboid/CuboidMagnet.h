// CuboidMagnet: what the cuboid magnet types share (the multipolar cuboid, type 5, and the
// segmented cuboid, type 11).
//
// A block with its edges along the axes, centred on the z axis (x along the poles, y across,
// z the height), measured on the circle of radius m_dMeasRadius about the z axis at the height
// m_dMeasHeight (N points over the whole turn) or on the straight path S..E (N intervals), with
// optional ideal soft-magnetic plates above and/or below at m_dPlateDistance from its faces.
// The field comes from the charges of its faces (cuboid/CuboidKernels.h) plus their images in
// the plates; it is computed in the magnet's Cartesian frame, at each point's place. With a
// plate the computation ends with a force stage: the attracting force of the plates
// (m_dAttractingForce).
//
// The record head (remanence, direction, poles, lengths, both paths, N, description, plates,
// force) is the same for both types; each type adds its own values.
//
// A type derives from MagnetPlumbing<Type, CuboidMagnet> (magnets/common/MagnetPlumbing.h):
// reset, both computations, both evaluations, the record tail and the pages run there, with the
// hooks below that every cuboid shares (the whole turn in the Cartesian frame, the plates' force
// stage, the derived-result members). A reset leaves the harmonic distortions of the last
// circular evaluation and clears the attracting force with the other derived values (a loaded
// force stays until an input changes or a new computation).
#pragma once

#include <vector>

#include "magnet/CMagnet.h"
#include "magnets/cuboid/CuboidLimits.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CuboidKernels.h"
#include "platform/CArray.h"

class CQuelix2EDoc;

namespace cuboid {

// The place of a field point as the kernels take it (PlaceOf of PathGeometry.h): where the path
// placed it (the straight path, and the circle on the blocks' planes), there; else at
// (r cos phi, r sin phi, z), at whole quarter turns exactly on the planes x = 0 and y = 0.
inline Vec3 PlaceOf(const FieldPoint& p) {
  double q[3];
  ::PlaceOf(p, q);
  return {q[0], q[1], q[2]};
}

}  // namespace cuboid

class CuboidMagnet : public CMagnet {
 public:
  // Hooks of the shared operations (MagnetPlumbing.h) every cuboid type takes.
  static constexpr CircleLayout kCircleLayout = CircleLayout::kWholeTurn;
  static constexpr bool kResetKeepsDistortions = true;
  CircularPathJob CircularJob(const CQuelix2EDoc& doc);
  StraightPathJob StraightJob(const CQuelix2EDoc& doc);
  DerivedResultTargets Results();

  // The type code of the class (5, 11 or 18).
  virtual int TypeCode() const = 0;
  // The magnet's poles or blocks, each with its extent and polarisation, as the type states
  // them once; its guard blocks, charged faces and the pages' extents read them.
  virtual cuboid::MagnetParts Parts() const = 0;
  // The charged faces of the parts (for the field, the plates' images and force); empty when
  // the magnetisation is not uniform over each part.
  std::vector<cuboid::ChargedRectangle> PoleFaces() const;
  // The field of this magnet as the compute skeleton takes it: Bx, By, Bz (Cartesian frame),
  // all three at once at the point's place (the straight path's points where they are laid
  // out), and one at a time at (r cos phi, r sin phi, z) from it.
  virtual PlaceField PlaceFieldFunction() const = 0;
  ComponentField FieldFunction() const;
  // The parts as blocks whose faces carry charges, each pole or block on its own, with the
  // charges on their faces (GuardBlockOf): the closed forms are singular on the edge lines where
  // a charged face meets.
  std::vector<GuardBlock> GuardBlocks() const;
  // The guard of the field points: the edges and corners of every guard block.
  BoxGuard EdgeGuard() const;
  // The guard block `block` (either corner first along an axis: a length entered negative spans
  // it the other way) whose faces normal to each axis carry the charge per area `charge` (T; a
  // uniform polarisation, or a bound of the charges where the magnetisation varies). A
  // component below 1e-12 of the whole counts as none: the field of such a face's edge stays
  // below 1e-10 of the charge at any distance a double holds, so its edge lines are not
  // guarded. Only a kit block's direction gives one: entered within 1e-12 rad of a plane of
  // two axes but not in it (an angle within about 6e-11 degrees of a quarter turn; a whole
  // number of quarter turns gives 0 exactly).
  static GuardBlock GuardBlockOf(const cuboid::Block& block, const Vec3& charge);

  // The plates as the kernels take them.
  cuboid::Plates PlatesOf() const;
  // The field of the parts' charged faces (PoleFaces) and of their images in the plates
  // (Cartesian frame); exactly on a sheet inside the material, where two parts meet with a
  // charge between them, the mean of both sides (cuboid::InnerSheets), on an outer face the
  // limit from the side of larger coordinates.
  PlaceField FacesField() const;
  // A sphere about the origin that holds the block and its images (for the far-field test).
  double ReachRadius() const;

  // Parameters (mm unless stated).
  double m_dLengthX = 0.0, m_dLengthY = 0.0, m_dLengthZ = 0.0;
  double m_dStartX = 0.0, m_dStartY = 0.0, m_dStartZ = 0.0;  // start of the straight path
  double m_dEndX = 0.0, m_dEndY = 0.0, m_dEndZ = 0.0;        // end of the straight path
  double m_dMeasRadius = 0.0;                                // radius of the circular path
  double m_dMeasHeight = 0.0;                                // height of the circular path
  int m_nDirection = 3;                                      // magnetisation along 1 x, 2 y, 3 z
  double m_dPlateDistance = 0.0;    // distance of the plates from the faces; 0 without a plate
  int m_bPlateBottom = 0;           // 1: a plate fills z <= -Lz/2 - distance
  int m_bPlateTop = 0;              // 1: a plate fills z >= Lz/2 + distance
  double m_dAttractingForce = 0.0;  // N, positive when the plates attract the magnet

  // Derived results of the last computation or load.
  double m_dIv[4] = {};         // integrals of |B1|, |B2|, |B3|, Bsum: T*deg (circle), T*mm (line)
  double m_dBmax[4] = {};       // maxima of |B1|, |B2|, |B3|, Bsum, T
  CDoubleArray m_aWaveNumbers;  // straight path, 1/mm
  CDoubleArray m_aFourier[8];   // a/Re and b/Im of B1, B2, B3, Bsum
  double m_dHarmDistortion[4] = {};  // circular path, percent

 protected:
  CuboidMagnet() = default;

  // Both directions of the shared record head. bFull: every value through the attracting
  // force (formats from 25 on); otherwise the oldest layout (remanence, poles, lengths,
  // straight path, N, description). Loading refuses values no input can produce (a pole count
  // outside 1..nMaxPoles, a direction outside 1..3, a length of the width or height that is not
  // positive, a plate flag other than 0 or 1, a negative or not finite plate distance).
  void ArchiveRecordHead(CArchive& ar, bool bFull, int nMaxPoles);
  // The lengths and the straight path (start x, y, z, end x, y, z) of a record that passed its
  // checks.
  void TakeLengthsAndPath(double lx, double ly, double lz, const double path[6]);
  // Loading, after the head's checks: the remanence, the plates and the path (of the path type
  // nPathType, the circle within `circle`) within their dialogs' ranges, and the stored force
  // within what the magnet can pull over its face of dFaceArea mm^2 (RequirePlausibleForce).
  void RequireCuboidLimits(int nPathType, const CirclePathLimits& circle, double dFaceArea) const;

 private:
  // The force stage for the document's accuracy: one cell per charged face.
  CellStage ForceStage(const CQuelix2EDoc& doc);
  // One plate: the force stage runs (two plates pull the centred magnet equally).
  bool HasForceStage() const;
  int ProgressUpper() const;
};
