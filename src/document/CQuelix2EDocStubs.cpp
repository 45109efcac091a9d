// Placeholder bodies of document operations that other parts of the program implement in
// their own files. Each owner deletes the lines of the operations it implements; when the
// file is empty it is removed.
#include "document/CQuelix2EDoc.h"

// Magnet input commands.
void CQuelix2EDoc::OnCylinderDiametrical() {}
void CQuelix2EDoc::OnCylinderDiametricalStraight() {}
void CQuelix2EDoc::OnCylinderLaterallyMultipolar() {}
void CQuelix2EDoc::OnCylinderLaterallyMultipolarStraight() {}
void CQuelix2EDoc::OnCuboidMultipolar() {}
void CQuelix2EDoc::OnCuboidMultipolarCircular() {}
void CQuelix2EDoc::On2DMachineCircumferentiallyMultipolar() {}
void CQuelix2EDoc::On2DMachineCircumferentiallyMultipolarStraight() {}
void CQuelix2EDoc::On2DMachineRadiallyMultipolar() {}
void CQuelix2EDoc::On2DMachineRadiallyMultipolarStraight() {}
void CQuelix2EDoc::OnCylinderRadiallyMultipolar() {}
void CQuelix2EDoc::OnCylinderRadiallyMultipolarStraight() {}
void CQuelix2EDoc::OnHalbachCylinder() {}
void CQuelix2EDoc::OnHalbachCylinderStraight() {}
void CQuelix2EDoc::OnSegmentsAxiallyMultipolar() {}
void CQuelix2EDoc::OnSegmentsAxiallyMultipolarStraight() {}
void CQuelix2EDoc::OnSegmentedCuboidMultipolar() {}
void CQuelix2EDoc::OnSegmentedCuboidMultipolarCircular() {}
void CQuelix2EDoc::OnSegmentsRadiallyMultipolar() {}
void CQuelix2EDoc::OnSegmentsRadiallyMultipolarStraight() {}
void CQuelix2EDoc::OnCylinderAxiallyLateral() {}
void CQuelix2EDoc::OnCylinderAxiallyLateralStraight() {}
void CQuelix2EDoc::OnSensormagnetDiametrical() {}
void CQuelix2EDoc::OnSensormagnetDiametricalStraight() {}
void CQuelix2EDoc::OnSensormagnetTwoPoleAxial() {}
void CQuelix2EDoc::OnSensormagnetTwoPoleAxialStraight() {}
void CQuelix2EDoc::OnSensormagnetTwoPoleAxialLateral() {}
void CQuelix2EDoc::OnSensormagnetTwoPoleAxialLateralStraight() {}
void CQuelix2EDoc::OnSegmentsHomogenouslyMultipolar() {}
void CQuelix2EDoc::OnSegmentsHomogenouslyMultipolarStraight() {}
void CQuelix2EDoc::OnCuboidKit() {}
void CQuelix2EDoc::OnCuboidKitCircular() {}


// Geometric checks of the segmented cuboid and the cuboid kit.
bool CQuelix2EDoc::PathCutsSegmentedCuboid(double, double, double, double, double, double,
                                           double, double, double, const double*,
                                           const double*) {
  return false;
}
bool CQuelix2EDoc::CircleCutsSegmentedCuboid(double, double, double, double, double,
                                             const double*, const double*) {
  return false;
}
bool CQuelix2EDoc::BlocksOverlap(double, double, double, double, double, double, double, double,
                                 double, double, double, double) {
  return false;
}
bool CQuelix2EDoc::PathCutsBlock(double, double, double, double, double, double, double, double,
                                 double, double, double, double) {
  return false;
}
bool CQuelix2EDoc::CircleCutsBlock(double, double, double, double, double, double, double,
                                   double) {
  return false;
}
