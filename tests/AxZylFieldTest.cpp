// Field model and force of the axially multipolar cylinder against closed forms and an
// independent quadrature of the face charges.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "support/CylinderChargeFields.h"
#include "support/NearFieldCheck.h"
#include "support/TestMath.h"

namespace {

constexpr double kMu0 = 4e-7 * std::numbers::pi;  // exact enough for the references

// ---- independent reference: Coulomb field of the face charges ------------------------------

struct Cyl {
  double r = 0, phi = 0, z = 0;  // radial, tangential, axial components
};

// Flux density (T) at (r, phi, z), in the point's cylindrical frame, of a ring centred at
// height zc whose pole 1 is magnetised in direction dir1 (+1 up, -1 down), alternating: the
// charge +-Br/mu0 of each pole face, integrated over the face by panels of Gauss points.
Cyl FaceChargeField(const AxZylGeometry& g, int p, double Br, double zc, double dir1, double r,
                    double phi, double z, int nPanels = 6) {
  const double x = r * std::cos(phi), y = r * std::sin(phi);
  double bx = 0, by = 0, bz = 0;
  const double pitch = 2 * kPi / p;
  for (int m = 0; m < p; ++m) {
    const double dir = (m % 2 == 0) ? dir1 : -dir1;
    for (int top = 0; top < 2; ++top) {
      const double zf = zc + (top ? g.dHeight / 2 : -g.dHeight / 2);
      const double q = Br / (4 * kPi) * dir * (top ? 1.0 : -1.0);
      auto comp = [&](int k) {
        return graded::PanelGauss2(g.dInnerRadius, g.dOuterRadius, nPanels, m * pitch,
                                   (m + 1) * pitch, 2 * nPanels, [&](double R, double ph) {
                                     const double dx = x - R * std::cos(ph),
                                                  dy = y - R * std::sin(ph), dz = z - zf;
                                     const double d2 = dx * dx + dy * dy + dz * dz;
                                     const double d3 = d2 * std::sqrt(d2);
                                     return q * R * (k == 0 ? dx : k == 1 ? dy : dz) / d3;
                                   });
      };
      bx += comp(0);
      by += comp(1);
      bz += comp(2);
    }
  }
  return {bx * std::cos(phi) + by * std::sin(phi), -bx * std::sin(phi) + by * std::cos(phi), bz};
}

// Axial force (N) on the magnet (centre 0, pole 1 up) from the counter-magnet centred at zc
// (pole 1 down): the magnet's face charges in the counter-magnet's face-charge field.
double FaceChargeForce(const AxZylGeometry& g, int p, double Br, double zc, int nPanels) {
  double force = 0;
  const double pitch = 2 * kPi / p;
  for (int m = 0; m < p; ++m) {
    const double dir = (m % 2 == 0) ? 1.0 : -1.0;
    for (int top = 0; top < 2; ++top) {
      const double zf = top ? g.dHeight / 2 : -g.dHeight / 2;
      const double sigma = Br / kMu0 * dir * (top ? 1.0 : -1.0);
      force += sigma * 1e-6 *
               graded::PanelGauss2(
                   g.dInnerRadius, g.dOuterRadius, nPanels, m * pitch, (m + 1) * pitch, 2 * nPanels,
                   [&](double R, double ph) {
                     return R * FaceChargeField(g, p, Br, zc, -1.0, R, ph, zf, nPanels).z;
                   });
    }
  }
  return force;
}

AxZylArrangement Ring(int p, double Br = 1.2) {
  AxZylArrangement a;
  a.geometry = {5.0, 15.0, 10.0};
  a.nPoles = p;
  a.dRemanence = Br;
  return a;
}

// ---- kernels ------------------------------------------------------------------------------

TEST(AxZylKernels, FaceKernelsAreRadialAntiderivativesOfTheChargeIntegrands) {
  struct Case {
    const char* name;
    double r, phi, z, phiSrc, R;
  };
  const Case cases[] = {{"outside, above", 20, 0.4, 9, 0.1, 12},
                        {"in the bore, below", 3, -1.0, -8, 0.7, 7},
                        {"beyond, far angle", 25, 2.5, 1, -0.3, 9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const double dR = 1e-5;
    for (AxZylFace face : {AxZylFace::kTop, AxZylFace::kBottom}) {
      const double zeta = face == AxZylFace::kTop ? c.z - 5.0 : c.z + 5.0;
      const double delta = c.phi - c.phiSrc, co = std::cos(delta), si = std::sin(delta);
      const double W = std::sqrt(c.r * c.r + c.R * c.R - 2 * c.r * c.R * co + zeta * zeta);
      const double integrand[3] = {(c.r - c.R * co) * c.R / std::pow(W, 3),
                                   c.R * c.R * si / std::pow(W, 3), zeta * c.R / std::pow(W, 3)};
      for (int k = 0; k < 3; ++k) {
        // The outer-edge kernel is +-F(Ro): vary Ro to differentiate F.
        auto F = [&](double R) {
          return AxZylFaceKernel({1.0, R, 10.0}, k, AxZylEdge::kOuter, face, c.r, c.phi, c.z,
                                 c.phiSrc);
        };
        const double sign = face == AxZylFace::kTop ? 1.0 : -1.0;
        const double dF = sign * (F(c.R + dR) - F(c.R - dR)) / (2 * dR);
        EXPECT_NEAR(dF, -integrand[k], 1e-6 * (1 + std::fabs(integrand[k]))) << "component " << k;
      }
    }
  }
}

TEST(AxZylKernels, SumsAddTheSingleKernelsInTheirFixedOrder) {
  const AxZylGeometry g{5, 15, 10};
  const double r = 18, phi = 0.4, phiSrc = 0.1;
  const double delta = 5.0 * 1e-6;  // h/2 * 1e-6
  auto K = [&](int k, AxZylEdge e, AxZylFace f, double z) {
    return AxZylFaceKernel(g, k, e, f, r, phi, z, phiSrc);
  };
  const AxZylEdge kOut = AxZylEdge::kOuter, kIn = AxZylEdge::kInner;
  const AxZylFace kTop = AxZylFace::kTop, kBot = AxZylFace::kBottom;
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    // Off the face planes: outer top, inner top, outer bottom, inner bottom.
    double want = 0.0;
    for (double v :
         {K(k, kOut, kTop, 2.5), K(k, kIn, kTop, 2.5), K(k, kOut, kBot, 2.5), K(k, kIn, kBot, 2.5)})
      want += v;
    EXPECT_EQ(AxZylKernelSum(g, k, r, phi, 2.5, phiSrc, true), want);
    // In the plane of the top face: its kernels averaged about the plane, then the bottom's.
    want = 0.0;
    for (double v : {0.5 * K(k, kOut, kTop, 5 - delta), 0.5 * K(k, kOut, kTop, 5 + delta),
                     0.5 * K(k, kIn, kTop, 5 - delta), 0.5 * K(k, kIn, kTop, 5 + delta),
                     K(k, kOut, kBot, 5), K(k, kIn, kBot, 5)})
      want += v;
    EXPECT_EQ(AxZylKernelSum(g, k, r, phi, 5, phiSrc, true), want);
    // In the plane of the bottom face: the bottom's averaged first, then the top's.
    want = 0.0;
    for (double v : {0.5 * K(k, kOut, kBot, -5 - delta), 0.5 * K(k, kOut, kBot, -5 + delta),
                     0.5 * K(k, kIn, kBot, -5 - delta), 0.5 * K(k, kIn, kBot, -5 + delta),
                     K(k, kOut, kTop, -5), K(k, kIn, kTop, -5)})
      want += v;
    EXPECT_EQ(AxZylKernelSum(g, k, r, phi, -5, phiSrc, true), want);
  }
}

TEST(AxZylKernels, FaceGivesNoAxialFieldInItsOwnPlane) {
  const AxZylGeometry g{5, 15, 10};
  // zeta_top = 0 away from the edge singularities: F3 vanishes.
  EXPECT_EQ(AxZylFaceKernel(g, 2, AxZylEdge::kOuter, AxZylFace::kTop, 8, 0.3, 5.0, 1.2), 0.0);
  EXPECT_EQ(AxZylFaceKernel(g, 2, AxZylEdge::kInner, AxZylFace::kTop, 20, 0.3, 5.0, 1.2), 0.0);
}

TEST(AxZylKernels, CurrentModelEqualsFaceChargesOutsideTheMagnet) {
  // Outside the magnet the wall and side-wall currents of a sector magnetised in +z give the
  // axial field of its face charges; with the sign of pole 1 (-1) that is the magnet's field
  // with the reversed sign.
  for (int p : {1, 2, 6}) {
    const AxZylArrangement a = Ring(p);
    struct Pt {
      double r, phi, z;
    };
    for (const Pt& pt : {Pt{3, 0.2, 0}, Pt{20, 1.0, 2}, Pt{10, 2.0, 9}, Pt{0.5, 0.1, -7}}) {
      SCOPED_TRACE(testing::Message() << "p " << p << " at r " << pt.r << " z " << pt.z);
      const double faces = AxZylMagnetField(a, 1e-11, 2, pt.r, pt.phi, pt.z);
      const double currents =
          AxZylCurrentBz(a.geometry, p, a.dRemanence, 1e-11, pt.r, pt.phi, pt.z);
      EXPECT_NEAR(currents, -faces, 1e-7);
    }
  }
}

// ---- field --------------------------------------------------------------------------------

TEST(AxZylField, OnAxisOnePoleMatchesTheClosedFormOfTheRing) {
  const double Br = 1.2, Ri = 5, Ro = 15, h = 10;
  auto a = [&](double u) { return u / std::hypot(u, Ri) - u / std::hypot(u, Ro); };
  const AxZylArrangement ring = Ring(1, Br);
  for (double accuracy : {1e-3, 1e-5, 1e-8}) {
    for (double z : {-40.0, -7.0, -2.5, 0.0, 4.0, 5.5, 12.0, 100.0}) {
      SCOPED_TRACE(testing::Message() << "accuracy " << accuracy << " z " << z);
      const double want = Br / 2 * (a(z - h / 2) - a(z + h / 2));
      EXPECT_NEAR(AxZylField(ring, accuracy, 2, 0.0, 0.0, z), want, accuracy);
      EXPECT_NEAR(AxZylField(ring, accuracy, 0, 0.0, 0.0, z), 0.0, accuracy);
      EXPECT_NEAR(AxZylField(ring, accuracy, 1, 0.0, 0.0, z), 0.0, accuracy);
    }
  }
}

TEST(AxZylField, OffTheAxisSeveralPolesMatchesFaceChargeQuadrature) {
  struct Case {
    int p;
    double r, phi, z;
  };
  for (const Case c : {Case{4, 12, 0.3, 8}, Case{4, 20, 1.9, 0}, Case{6, 3, 0.1, -9},
                       Case{2, 10, 4.0, -12}, Case{8, 17, 0.05, 6}}) {
    SCOPED_TRACE(testing::Message() << "p " << c.p << " r " << c.r << " z " << c.z);
    const AxZylArrangement a = Ring(c.p);
    // The reference is converged far below the tolerances (8 and 12 panels agree to 1e-10 T).
    const Cyl want = FaceChargeField(a.geometry, c.p, a.dRemanence, 0.0, 1.0, c.r, c.phi, c.z, 8);
    // Each of the p pole integrals is refined to the accuracy: within p times the accuracy.
    for (double accuracy : {1e-4, 1e-6, 1e-8}) {
      SCOPED_TRACE(accuracy);
      const double tol = c.p * accuracy;
      EXPECT_NEAR(AxZylField(a, accuracy, 0, c.r, c.phi, c.z), want.r, tol);
      EXPECT_NEAR(AxZylField(a, accuracy, 1, c.r, c.phi, c.z), want.phi, tol);
      EXPECT_NEAR(AxZylField(a, accuracy, 2, c.r, c.phi, c.z), want.z, tol);
    }
    EXPECT_GT(std::hypot(want.r, want.phi, want.z), 1e-3);  // a real field, not a tiny one
  }
}

TEST(AxZylField, CounterMagnetAddsTheReversedRingBeyondTheGap) {
  AxZylArrangement a = Ring(4);
  a.dMutualDistance = 2;
  a.bBearingBottom = true;
  // Counter-magnet centred at -(h + d) = -12, pole 1 magnetised downwards.
  const Cyl magnet = FaceChargeField(a.geometry, 4, a.dRemanence, 0.0, 1.0, 20, 0.4, -6, 8);
  const Cyl counter = FaceChargeField(a.geometry, 4, a.dRemanence, -12.0, -1.0, 20, 0.4, -6, 8);
  EXPECT_NEAR(AxZylField(a, 1e-9, 2, 20, 0.4, -6), magnet.z + counter.z, 2e-6);
  EXPECT_NEAR(AxZylField(a, 1e-9, 0, 20, 0.4, -6), magnet.r + counter.r, 2e-6);
}

TEST(AxZylField, PointsInAFacePlaneStayFinite) {
  // A path outside the radii in the plane of a face meets the kernels' edge singularity at the
  // point's own angle; the field does not jump there, and the face's kernels are taken a hair
  // above and below the plane.
  AxZylArrangement a = Ring(4);
  a.dMutualDistance = 2;
  a.bBearingTop = true;
  const double sample = kPi / 360;  // an angle inside pole 1
  struct Case {
    const char* name;
    double z;
  };
  for (const Case c :
       {Case{"magnet top face", 5.0}, Case{"magnet bottom face", -5.0},
        Case{"counter-magnet lower face", 7.0}, Case{"counter-magnet upper face", 17.0}}) {
    SCOPED_TRACE(c.name);
    for (int k = 0; k < 3; ++k) {
      const double v = AxZylField(a, 1e-8, k, 20, sample, c.z);
      ASSERT_TRUE(std::isfinite(v)) << "component " << k;
      const double mean = 0.5 * (AxZylField(a, 1e-8, k, 20, sample, c.z - 1e-3) +
                                 AxZylField(a, 1e-8, k, 20, sample, c.z + 1e-3));
      EXPECT_NEAR(v, mean, 1e-4) << "component " << k;
    }
  }
}

// ---- force --------------------------------------------------------------------------------

TEST(AxZylForce, BottomCounterMagnetRepelsAsTheFaceChargesDo) {
  AxZylArrangement a = Ring(2);
  a.dMutualDistance = 3;
  a.bBearingBottom = true;
  const double force = AxZylForce(a, 1e-8, 25, 25);
  // The reference is converged (3 and 5 panels agree to 1.5e-4 relative, far below the
  // differences checked); what remains is the midpoint rule of the force cells: it shrinks
  // with the cells (by about 4 from 12 x 12 to the default 25 x 25) and is 0.2 % at 25 x 25.
  const double want = FaceChargeForce(a.geometry, 2, a.dRemanence, -13.0, 3);
  EXPECT_GT(force, 0.0);
  const double coarse = std::fabs(AxZylForce(a, 1e-8, 12, 12) - want);
  const double medium = std::fabs(force - want);
  EXPECT_LT(medium, 0.3 * coarse);
  EXPECT_LT(medium, 0.004 * want);

  a.bBearingBottom = false;
  a.bBearingTop = true;
  EXPECT_NEAR(AxZylForce(a, 1e-8, 25, 25), -force, 1e-9 * force);
}

TEST(AxZylForce, FarApartApproachesTheDipoleForce) {
  // Two coaxial opposed dipoles m = Br V / mu0 at the distance D repel with 3 mu0 m^2/(2 pi D^4).
  AxZylArrangement a = Ring(1, 1.0);
  a.dMutualDistance = 600;
  a.bBearingBottom = true;
  const double V = kPi * (15.0 * 15.0 - 5.0 * 5.0) * 10.0 * 1e-9;  // m^3
  const double m = a.dRemanence * V / kMu0;
  const double D = 610e-3;  // m, centre to centre
  const double want = 3 * kMu0 * m * m / (2 * kPi * std::pow(D, 4));
  EXPECT_NEAR(AxZylForce(a, 1e-13, 10, 4), want, 0.005 * want);
}

TEST(AxZylForce, NoCounterMagnetNoForce) {
  EXPECT_EQ(AxZylForce(Ring(4), 1e-6, 5, 5), 0.0);
  EXPECT_EQ(AxZylForceCellsFor(1, 25, 25).Count(), 25);
  // An even pole count: half the angular divisions (and the middle one), mirrored.
  EXPECT_EQ(AxZylForceCellsFor(4, 25, 25).Count(), 325);
  EXPECT_EQ(AxZylForceCellsFor(4, 25, 24).Count(), 300);
}

TEST(AxZylForce, TheMirroredHalfOfThePoleGivesTheForceOfTheWholePole) {
  // Every cell of the pole computed against half of them standing for their mirror images, for
  // an odd and an even number of angular divisions and for the counter-magnet and the plate.
  for (bool bPlate : {false, true})
    for (int nDivPhi : {7, 8}) {
      AxZylArrangement a = Ring(4);
      a.dMutualDistance = 2, a.dPlateDistance = 1.5;
      (bPlate ? a.bPlateTop : a.bBearingBottom) = true;
      const AxZylForceCells whole{6, nDivPhi, false};
      double want = 0.0;
      for (long c = 0; c < whole.Count(); ++c) want += AxZylForceCell(a, 1e-10, whole, c);
      EXPECT_NEAR(AxZylForce(a, 1e-10, 6, nDivPhi), want, 1e-8 * std::fabs(want))
          << bPlate << " " << nDivPhi;
    }
}

// ---- near the faces and walls, and the soft magnetic plate ----------------------------------

AxZylArrangement NearRing() {
  AxZylArrangement a;
  a.geometry = {5.0, 10.0, 8.0};
  a.nPoles = 4;
  a.dRemanence = 1.25;
  return a;
}

TEST(AxZylField, HoldsTheAccuracyNearEveryFaceAndWall) {
  const AxZylArrangement a = NearRing();
  const double accuracy = 1e-6, bound = 2 * a.nPoles * accuracy;
  const NearPoint points[] = {
      {"0.3 mm above the top face", 7.5, 20, 4.3},
      {"0.3 mm below the bottom face", 6.0, 130, -4.3},
      {"0.3 mm above the top face, 1 degree from a pole boundary", 8.0, 91, 4.3},
      {"0.3 mm outside the outer wall beside the top edge", 10.3, 30, 3.9},
      {"0.3 mm inside the bore beside the bottom edge", 4.7, 200, -3.9},
      {"0.3 mm outside the outer wall at mid-height", 10.3, 10, 0.0},
  };
  ExpectFieldNear(
      points, bound,
      [&](int c, double r, double phi, double z) { return AxZylField(a, accuracy, c, r, phi, z); },
      [&](double r, double phi, double z) {
        return AxZylChargeField(a.geometry, a.nPoles, a.dRemanence, 0, 1, r, phi, z);
      });
}

TEST(AxZylPlate, FieldIsTheMagnetsWithItsImageInThePlatePlane) {
  // Plate 0.5 mm above the top face: the image is the ring mirrored in z = 4.5 with its charges
  // of opposite sign, that is an equal ring centred at 9 with pole 1 up as well.
  AxZylArrangement a = NearRing();
  a.bPlateTop = true;
  a.dPlateDistance = 0.5;
  const double accuracy = 1e-6, bound = 2 * 2 * a.nPoles * accuracy;  // two rings
  const NearPoint points[] = {
      {"between face and plate", 7.5, 20, 4.25},
      {"0.3 mm below the plate, beside the ring", 10.3, 50, 4.2},
      {"beside the ring", 11.0, 70, 0.0},
      {"in the bore", 4.0, 10, 2.0},
  };
  double largest = 0;
  ExpectFieldNear(
      points, bound,
      [&](int c, double r, double phi, double z) { return AxZylField(a, accuracy, c, r, phi, z); },
      [&](double r, double phi, double z) {
        const graded::Vec3 image =
            AxZylChargeField(a.geometry, a.nPoles, a.dRemanence, 9, 1, r, phi, z);
        largest = std::max(largest, std::hypot(image.x, image.y, image.z));
        return AxZylChargeField(a.geometry, a.nPoles, a.dRemanence, 0, 1, r, phi, z) + image;
      });
  EXPECT_GT(largest, 0.1);  // the plate changes the field, and by much near it

  // A plate below mirrors the same way.
  a.bPlateTop = false;
  a.bPlateBottom = true;
  const graded::Vec3 below =
      AxZylChargeField(a.geometry, a.nPoles, a.dRemanence, 0, 1, 7.5, 0.3, -4.25) +
      AxZylChargeField(a.geometry, a.nPoles, a.dRemanence, -9, 1, 7.5, 0.3, -4.25);
  EXPECT_NEAR(AxZylField(a, accuracy, 2, 7.5, 0.3, -4.25), below.z, bound);
}

TEST(AxZylPlate, TangentialFieldVanishesOnThePlatePlane) {
  AxZylArrangement a = NearRing();
  a.bPlateTop = true;
  a.dPlateDistance = 1.5;
  AxZylArrangement alone = NearRing();
  const double accuracy = 1e-7, zp = 4 + 1.5;
  for (double r : {3.0, 7.5, 10.2, 14.0}) {
    for (double phi : {0.1, 0.8, 2.9}) {
      SCOPED_TRACE(r);
      EXPECT_NEAR(AxZylField(a, accuracy, 0, r, phi, zp), 0.0, 4 * a.nPoles * accuracy);
      EXPECT_NEAR(AxZylField(a, accuracy, 1, r, phi, zp), 0.0, 4 * a.nPoles * accuracy);
      // The normal field doubles.
      EXPECT_NEAR(AxZylField(a, accuracy, 2, r, phi, zp),
                  2 * AxZylField(alone, accuracy, 2, r, phi, zp), 4 * a.nPoles * accuracy);
    }
  }
  // Without the plate the tangential field there is not small.
  EXPECT_GT(std::fabs(AxZylField(alone, accuracy, 0, 10.2, 0.1, zp)), 0.01);
}

TEST(AxZylPlate, ForceAttractsAndFallsWithTheDistance) {
  AxZylArrangement a = Ring(4);
  a.bPlateTop = true;
  double previous = HUGE_VAL;
  for (double dp : {0.5, 1.0, 2.0, 4.0}) {
    SCOPED_TRACE(dp);
    a.dPlateDistance = dp;
    const double force = AxZylForce(a, 1e-7, 12, 12);
    EXPECT_GT(force, 0.0);  // pulled up towards the plate
    EXPECT_LT(force, previous);
    previous = force;
    // The image attracts exactly as hard as an equal counter-magnet at twice the distance
    // repels (the same rings, one of them with its poles reversed).
    AxZylArrangement bearing = Ring(4);
    bearing.bBearingTop = true;
    bearing.dMutualDistance = 2 * dp;
    EXPECT_NEAR(force, -AxZylForce(bearing, 1e-7, 12, 12), 1e-9 * force);
  }
  // Below the magnet the plate pulls down with the same strength.
  const double above = AxZylForce(a, 1e-7, 12, 12);
  a.bPlateTop = false;
  a.bPlateBottom = true;
  EXPECT_NEAR(AxZylForce(a, 1e-7, 12, 12), -above, 1e-9 * above);
}

TEST(AxZylPlate, ForceMatchesTheFaceChargesInTheImageField) {
  // The magnet's face charges in the face-charge field of its image (centred at h + 2 dp,
  // pole 1 up as the magnet's): the same sum the counter-magnet reference takes, with the
  // image's poles. Force cells 25 x 25 leave about 0.2 % of midpoint error.
  AxZylArrangement a = Ring(2);
  a.bPlateBottom = true;
  a.dPlateDistance = 1.5;
  const double want = -FaceChargeForce(a.geometry, 2, a.dRemanence, -13.0, 3);
  const double force = AxZylForce(a, 1e-8, 25, 25);
  EXPECT_LT(force, 0.0);
  EXPECT_NEAR(force, want, 0.004 * std::fabs(want));
}

}  // namespace
