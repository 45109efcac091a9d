// The air-gap field of the two-dimensional machines: the terms of the series against worked
// values, their limits at the walls, the summed series against an independent finite-volume
// solution of the magnetic scalar potential on a polar grid (inner and outer rotor, parallel
// and radial poles, two and more poles) and against the exact subdomain series (near the
// magnet surface, and two poles without rotor body or armature), the asymptotic amplitudes
// that sum the slow part of the series (with the odd-index polylogarithms of
// tests/OddPolylogTest.cpp), and the stopping rule.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "magnets/machine2d/Mu2D/Mu2DField.h"
#include "magnets/machine2d/Rad2D/Rad2DField.h"
#include "magnets/machine2d/MachineField.h"
#include "support/MachineSubdomainReference.h"
#include "support/TestMath.h"

namespace {

MachineGeometry Machine(int p, double rr, double rm, double rs, double br = 1.2, double mur = 1.05,
                        double alpha = 0.8) {
  MachineGeometry g;
  g.nPoles = p;
  g.dRemanence = br;
  g.dPermeability = mur;
  g.dFillingFactor = alpha;
  g.dRotorRadius = rr;
  g.dMagnetRadius = rm;
  g.dArmatureRadius = rs;
  return g;
}

void ExpectRel(double actual, double expected, double rel, const char* what) {
  EXPECT_NEAR(actual, expected, std::fabs(expected) * rel) << what;
}

const PoleShape kParallelPoles{&Mu2DMagnetisation, &Mu2DAsymptote};
const PoleShape kRadialPoles{&Rad2DMagnetisation, &Rad2DAsymptote};

// A machine with parallel or radial poles, checked against the exact subdomain series.
struct SubdomainCase {
  const char* name;
  MachineGeometry g;
  bool bRadial;
};

MachineSubdomainReference SubdomainReferenceOf(const SubdomainCase& c) {
  const MachineGeometry& g = c.g;
  return MachineSubdomainReference(g.nPoles, g.dRotorRadius, g.dMagnetRadius, g.dArmatureRadius,
                                   g.dRemanence, g.dPermeability, g.dFillingFactor, c.bRadial);
}

MachineHarmonics HarmonicsOf(const SubdomainCase& c) {
  return MachineHarmonics(c.g, c.bRadial ? kRadialPoles : kParallelPoles);
}

// ---- terms against worked values --------------------------------------------------------
//
// The pole-arc factors and the radial magnetisation take pi itself: for p = 4 and alpha = 0.8
// the argument of S-(3) is pi, so S-(3) is 0 (to rounding) and A(3) is 1.

TEST(MachineFieldTerms, ParallelPolesInnerRotorWorkedValues) {
  const MachineGeometry g = Machine(4, 20, 25, 26);
  struct Row {
    int n;
    double sp, sm, mr, mt, m, a, k, fp, fm;
  };
  const Row rows[] = {
      {1, 0.504551, 0.935489, 1.09979e6, -3.29117e5, 4.41557e5, 4.23607, 0.597523, 1.81422,
       0.0704221},
      {3, -0.216236, 0.0, -1.65145e5, -1.65145e5, -1.15601e6, 1.0, -0.0363172, 1.56017, 0.180955},
  };
  for (const Row& w : rows) {
    SCOPED_TRACE(w.n);
    ExpectRel(Mu2DPoleArcSincUpper(g, w.n), w.sp, 1e-5, "S+");
    EXPECT_NEAR(Mu2DPoleArcSincLower(g, w.n), w.sm, 1e-6 * std::fabs(w.sm) + 1e-15) << "S-";
    ExpectRel(Mu2DRadialMagnetization(g, w.n), w.mr, 1e-5, "Mr");
    ExpectRel(Mu2DTangentialMagnetization(g, w.n), w.mt, 1e-5, "Mt");
    ExpectRel(Mu2DMagnetizationAmplitude(g, w.n), w.m, 1e-4, "M");
    ExpectRel(Mu2DMagnetizationRatio(g, w.n), w.a, 1e-5, "A");
    ExpectRel(HarmonicAmplitude(g, Mu2DMagnetisation(g, w.n), w.n), w.k, 1e-5, "K");
    ExpectRel(RadialProfileSum(g, w.n, 25.5), w.fp, 1e-5, "F+");
    ExpectRel(RadialProfileDifference(g, w.n, 25.5), w.fm, 1e-5, "F-");
  }
}

TEST(MachineFieldTerms, OuterRotorAndTwoPoleWorkedValues) {
  const MachineGeometry outer = Machine(4, 30, 25, 24);
  ExpectRel(HarmonicAmplitude(outer, Mu2DMagnetisation(outer, 1), 1), 0.623597, 1e-5, "K1 mu");
  ExpectRel(HarmonicAmplitude(outer, Mu2DMagnetisation(outer, 3), 3), -0.15816, 1e-5, "K3 mu");
  ExpectRel(RadialProfileSum(outer, 1, 24.5), 1.88242, 1e-5, "F+ outer");
  ExpectRel(RadialProfileDifference(outer, 1, 24.5), -0.0775842, 1e-5, "F- outer");
  ExpectRel(HarmonicAmplitude(outer, Rad2DMagnetisation(outer, 1), 1), 0.691693, 1e-5, "K1 rad");
  ExpectRel(HarmonicAmplitude(outer, Rad2DMagnetisation(outer, 3), 3), -0.153496, 1e-5, "K3 rad");

  // p = 2, n = 1: the logarithmic forms (t = 1) for both pole shapes.
  const MachineGeometry two = Machine(2, 20, 25, 26);
  ExpectRel(Mu2DPoleArcSincUpper(two, 1), 0.233872, 1e-5, "S+ p2");
  EXPECT_EQ(Mu2DPoleArcSincLower(two, 1), 1.0);
  ExpectRel(Mu2DMagnetizationRatio(two, 1), 4.27584, 1e-5, "A p2");
  ExpectRel(HarmonicAmplitude(two, Mu2DMagnetisation(two, 1), 1), 0.460424, 1e-5, "K p2 mu");
  ExpectRel(RadialProfileSum(two, 1, 25.5), 2.0396, 1e-5, "F+ p2");
  ExpectRel(RadialProfileDifference(two, 1, 25.5), 0.0396002, 1e-4, "F- p2");
  EXPECT_EQ(Rad2DMagnetizationRatio(two, 1), 1.0);
  ExpectRel(HarmonicAmplitude(two, Rad2DMagnetisation(two, 1), 1), 0.527121, 1e-5, "K p2 rad");
}

TEST(MachineFieldTerms, RadialPolesWorkedValues) {
  const MachineGeometry g = Machine(4, 20, 25, 26);
  struct Row {
    int n;
    double m, a, k;
  };
  for (const Row& w : {Row{1, 1.15601e6, 2, 0.588056}, Row{3, -2.38152e5, 6, -0.131025}}) {
    SCOPED_TRACE(w.n);
    EXPECT_EQ(Rad2DTangentialMagnetization(g, w.n), 0.0);
    EXPECT_EQ(Rad2DMagnetizationAmplitude(g, w.n), Rad2DRadialMagnetization(g, w.n));
    ExpectRel(Rad2DRadialMagnetization(g, w.n), w.m, 1e-5, "Mr");
    EXPECT_EQ(Rad2DMagnetizationRatio(g, w.n), w.a);
    ExpectRel(HarmonicAmplitude(g, Rad2DMagnetisation(g, w.n), w.n), w.k, 1e-5, "K");
  }
  // alpha = 1, n = 1: 2 Br/mu0 sin(pi/2)/(pi/2) = 4/pi Br/mu0.
  const MachineGeometry full = Machine(4, 20, 25, 26, 1.0, 1.05, 1.0);
  ExpectRel(Rad2DRadialMagnetization(full, 1), 4 / kPi / 1.257e-6, 1e-14, "Mr alpha 1");
}

TEST(MachineFieldTerms, ProfilesAtTheArmatureAndDegenerateMachines) {
  for (const MachineGeometry& g : {Machine(4, 20, 25, 26), Machine(4, 30, 25, 24),
                                   Machine(2, 20, 25, 26), Machine(2, 30, 25, 24)}) {
    const double rs = g.dArmatureRadius, rm = g.dMagnetRadius;
    for (int n : {1, 3, 5, 9}) {
      SCOPED_TRACE(testing::Message()
                   << "p " << g.nPoles << " Rr " << g.dRotorRadius << " n " << n);
      const double t = HarmonicPeriods(g, n);
      EXPECT_NEAR(RadialProfileDifference(g, n, rs), 0.0, 1e-12);
      double expected = 2.0;
      if (static_cast<long>(t) != 1)
        expected = g.dArmatureRadius > g.dRotorRadius ? 2 * std::pow(rm / rs, t + 1)
                                                      : 2 * std::pow(rs / rm, t - 1);
      EXPECT_NEAR(RadialProfileSum(g, n, rs), expected, 1e-12);
    }
  }
  // Equal rotor and armature radii (never accepted as input) and t below 1: every term is 1.
  const MachineGeometry equal = Machine(4, 25, 24, 25);
  EXPECT_EQ(HarmonicAmplitude(equal, Mu2DMagnetisation(equal, 3), 3), 1.0);
  EXPECT_EQ(RadialProfileSum(equal, 3, 24.5), 1.0);
  EXPECT_EQ(RadialProfileDifference(equal, 3, 24.5), 1.0);
  const MachineGeometry g = Machine(4, 20, 25, 26);
  EXPECT_EQ(HarmonicAmplitude(g, Rad2DMagnetisation(g, 1), 0), 1.0);
  EXPECT_EQ(RadialProfileSum(g, 0, 25.5), 1.0);
  EXPECT_EQ(RadialProfileDifference(g, 0, 25.5), 1.0);
}

// ---- independent reference: finite volumes on a polar grid -----------------------------
//
// The cross-section between the two iron surfaces (scalar potential 0 on both, ideal iron),
// the magnet annulus with permeability mur, the poles' magnetisation (as mu0 M, in T) zero
// between the poles. Unknown: the scalar potential u at the nodes (r_i, theta_j) of a grid over
// two pole pitches (the period of the pattern). Each node's cell balances the flux of
// mu grad u - M through its four faces (face averages of M over sub-samples); the magnet
// surface is a row of nodes, whose cells are half magnet, half air. The linear system is
// solved exactly: a discrete Fourier series in theta (the coefficients do not depend on
// theta) turns it into one tridiagonal system in r per mode. B = -mu grad u + M.

enum class Poles { kParallel, kRadial };

struct Reference {
  double r0 = 0, h = 0, dTheta = 0;
  int nR = 0, nTheta = 0;
  std::vector<double> u;  // (nR + 1) x nTheta, row i = radius r0 + i h
  double At(int i, int j) const {
    const int jj = ((j % nTheta) + nTheta) % nTheta;
    return u[static_cast<std::size_t>(i) * nTheta + jj];
  }
  // B in the air gap at node (i, j), central differences.
  double Br(int i, int j) const { return -(At(i + 1, j) - At(i - 1, j)) / (2 * h); }
  double Bphi(int i, int j) const {
    return -(At(i, j + 1) - At(i, j - 1)) / (2 * (r0 + i * h) * dTheta);
  }
};

// mu0 M (r and theta components, T) at angle theta inside the magnet annulus; pole k centred
// at k 2 pi / p with sign (-1)^k, covering the fraction alpha of its pitch.
void Magnetisation(const MachineGeometry& g, Poles poles, double theta, double& mr, double& mt) {
  const double pitch = 2 * kPi / g.nPoles;
  const double k = std::round(theta / pitch);
  const double off = theta - k * pitch;
  mr = mt = 0;
  if (std::fabs(off) > g.dFillingFactor * pitch / 2) return;
  const double s = (static_cast<long>(k) % 2 == 0 ? 1.0 : -1.0) * g.dRemanence;
  if (poles == Poles::kRadial) {
    mr = s;
  } else {
    mr = s * std::cos(off);
    mt = -s * std::sin(off);
  }
}

Reference SolveReference(const MachineGeometry& g, Poles poles, double h, int nTheta) {
  Reference ref;
  const double rr = g.dRotorRadius, rm = g.dMagnetRadius, rs = g.dArmatureRadius;
  ref.r0 = std::min(rr, rs);
  ref.h = h;
  ref.nR = static_cast<int>(std::lround((std::max(rr, rs) - ref.r0) / h));
  ref.nTheta = nTheta;
  ref.dTheta = 4 * kPi / g.nPoles / nTheta;
  const int iMagnet = static_cast<int>(std::lround((rm - ref.r0) / h));
  const double magLo = std::min(rr, rm), magHi = std::max(rr, rm);
  auto inMagnet = [&](double r) { return r > magLo && r < magHi; };
  auto mu = [&](double r) { return inMagnet(r) ? g.dPermeability : 1.0; };
  const int nSub = 16;
  // Face average over theta of Mr, and Mt at a theta face.
  auto meanMr = [&](double theta) {
    double s = 0, mr = 0, mt = 0;
    for (int q = 0; q < nSub; ++q) {
      Magnetisation(g, poles, theta + ref.dTheta * ((q + 0.5) / nSub - 0.5), mr, mt);
      s += mr;
    }
    return s / nSub;
  };
  auto mtAt = [&](double theta) {
    double mr = 0, mt = 0;
    Magnetisation(g, poles, theta, mr, mt);
    return mt;
  };
  const int nI = ref.nR - 1;  // interior rows 1 .. nR - 1
  std::vector<double> a(nI), b(nI), c(nI), src(static_cast<std::size_t>(nI) * nTheta);
  for (int i = 1; i <= nI; ++i) {
    const double r = ref.r0 + i * h, rp = r + h / 2, rn = r - h / 2;
    a[i - 1] = rp * ref.dTheta * mu(rp) / h;
    b[i - 1] = rn * ref.dTheta * mu(rn) / h;
    // The theta faces of the magnet-surface row are half in the magnet.
    const double wMag = i == iMagnet ? 0.5 : (inMagnet(r) ? 1.0 : 0.0);
    c[i - 1] = h * (wMag * g.dPermeability + (1 - wMag)) / (r * ref.dTheta);
    for (int j = 0; j < nTheta; ++j) {
      const double th = j * ref.dTheta;
      double s = 0;
      if (inMagnet(rp)) s += rp * ref.dTheta * meanMr(th);
      if (inMagnet(rn)) s -= rn * ref.dTheta * meanMr(th);
      s += h * wMag * (mtAt(th + ref.dTheta / 2) - mtAt(th - ref.dTheta / 2));
      src[static_cast<std::size_t>(i - 1) * nTheta + j] = s;
    }
  }
  // Modes k = 0 .. nTheta/2: cos and sin parts of the source, one tridiagonal solve each.
  ref.u.assign(static_cast<std::size_t>(ref.nR + 1) * nTheta, 0.0);
  std::vector<double> cosT(nTheta), sinT(nTheta), rhsC(nI), rhsS(nI), cp(nI), dC(nI), dS(nI);
  for (int k = 0; k <= nTheta / 2; ++k) {
    for (int j = 0; j < nTheta; ++j) {
      cosT[j] = std::cos(2 * kPi * k * j / nTheta);
      sinT[j] = std::sin(2 * kPi * k * j / nTheta);
    }
    const double w = (k == 0 || 2 * k == nTheta) ? 1.0 / nTheta : 2.0 / nTheta;
    for (int i = 0; i < nI; ++i) {
      double sc = 0, ss = 0;
      const double* row = &src[static_cast<std::size_t>(i) * nTheta];
      for (int j = 0; j < nTheta; ++j) {
        sc += row[j] * cosT[j];
        ss += row[j] * sinT[j];
      }
      rhsC[i] = sc * w;
      rhsS[i] = ss * w;
    }
    const double lambda = 2 - 2 * std::cos(2 * kPi * k / nTheta);
    // a_i U_{i+1} - (a_i + b_i + c_i lambda) U_i + b_i U_{i-1} = S_i, U_0 = U_nR = 0 (Thomas).
    for (int i = 0; i < nI; ++i) {
      const double diag = -(a[i] + b[i] + c[i] * lambda);
      const double lower = i > 0 ? b[i] : 0.0;
      const double denom = diag - lower * (i > 0 ? cp[i - 1] : 0.0);
      cp[i] = a[i] / denom;
      dC[i] = (rhsC[i] - lower * (i > 0 ? dC[i - 1] : 0.0)) / denom;
      dS[i] = (rhsS[i] - lower * (i > 0 ? dS[i - 1] : 0.0)) / denom;
    }
    for (int i = nI - 2; i >= 0; --i) {
      dC[i] -= cp[i] * dC[i + 1];
      dS[i] -= cp[i] * dS[i + 1];
    }
    for (int i = 0; i < nI; ++i) {
      double* row = &ref.u[static_cast<std::size_t>(i + 1) * nTheta];
      for (int j = 0; j < nTheta; ++j) row[j] += dC[i] * cosT[j] + dS[i] * sinT[j];
    }
  }
  return ref;
}

struct ReferenceCase {
  const char* name;
  MachineGeometry g;
  Poles poles;
};

// Worst difference between the series and the reference over the nodes of radius r, and the
// largest |Br| of the reference there.
struct Deviation {
  double dRadial = 0, dTangential = 0, dPeak = 0;
};
Deviation DeviationAt(const Reference& ref, const MachineHarmonics& harmonics, double r) {
  const int i = static_cast<int>(std::lround((r - ref.r0) / ref.h));
  Deviation d;
  for (int j = 0; j < ref.nTheta; ++j) d.dPeak = std::max(d.dPeak, std::fabs(ref.Br(i, j)));
  for (int j = 0; j < ref.nTheta; j += 3) {
    const MachineFieldValue v = MachineField(harmonics, r, j * ref.dTheta, 1e-7);
    EXPECT_TRUE(v.bConverged);
    d.dRadial = std::max(d.dRadial, std::fabs(v.dRadial - ref.Br(i, j)));
    d.dTangential = std::max(d.dTangential, std::fabs(v.dTangential - ref.Bphi(i, j)));
  }
  return d;
}

PoleShape PoleShapeFor(Poles poles) {
  return poles == Poles::kParallel ? kParallelPoles : kRadialPoles;
}

// The summed series equals the reference (grid 0.1 mm by 0.25 degree or finer) within
// 1 % of the largest |Br| at that radius: at mid-gap, one and two grid steps from the armature
// and four from the magnet surface (closer to the magnet the pole corners limit the grid, see
// below); and the amplitude of harmonics 1 and 3 of the reference's Br at mid-gap equals
// K(n) F+(n, r) within 0.5 %.
TEST(MachineFieldReference, SeriesEqualsFiniteVolumeSolution) {
  const ReferenceCase cases[] = {
      {"parallel, inner rotor, 4 poles", Machine(4, 20, 25, 30), Poles::kParallel},
      {"parallel, outer rotor, 4 poles", Machine(4, 30, 25, 20), Poles::kParallel},
      {"radial, inner rotor, 6 poles", Machine(6, 20, 25, 30, 1.0, 1.3, 0.7), Poles::kRadial},
      {"radial, outer rotor, 4 poles", Machine(4, 30, 25, 20, -1.1, 1.1, 0.9), Poles::kRadial},
      {"parallel, inner rotor, 2 poles", Machine(2, 20, 25, 30), Poles::kParallel},
      {"radial, outer rotor, 2 poles", Machine(2, 30, 25, 20), Poles::kRadial},
  };
  const double h = 0.1;
  for (const ReferenceCase& rc : cases) {
    SCOPED_TRACE(rc.name);
    const MachineGeometry& g = rc.g;
    // The same angular step (at most 0.25 degree) for every pole number.
    const Reference ref = SolveReference(g, rc.poles, h, std::max(720, 2880 / g.nPoles));
    const MachineHarmonics harmonics(g, PoleShapeFor(rc.poles));
    const double rm = g.dMagnetRadius, rs = g.dArmatureRadius;
    const double toGap = rs > rm ? 1.0 : -1.0;  // direction from the magnet into the gap
    for (double r : {rm + toGap * 4 * h, (rm + rs) / 2, rs - toGap * 2 * h, rs - toGap * h}) {
      const Deviation d = DeviationAt(ref, harmonics, r);
      ASSERT_GT(d.dPeak, 0.05);
      EXPECT_LT(d.dRadial, 0.01 * d.dPeak) << "r " << r << " peak " << d.dPeak;
      EXPECT_LT(d.dTangential, 0.01 * d.dPeak) << "r " << r << " peak " << d.dPeak;
    }
    // Harmonic n has n periods over the reference's two pole pitches.
    const double rMid = (rm + rs) / 2;
    const int iMid = static_cast<int>(std::lround((rMid - ref.r0) / h));
    for (int n : {1, 3}) {
      double a = 0;
      for (int j = 0; j < ref.nTheta; ++j)
        a += ref.Br(iMid, j) * std::cos(2 * kPi * n * j / ref.nTheta);
      a *= 2.0 / ref.nTheta;
      const double k = harmonics.Amplitude((n - 1) / 2);
      EXPECT_NEAR(a, k * RadialProfileSum(g, n, rMid), 0.005 * std::fabs(k) + 1e-4) << "n " << n;
    }
  }
}

// 0.1 mm from the magnet surface the field is steep beside the pole corners: there the
// reference's distance from the series falls by more than half when the grid is halved, and
// is below 2 % of the peak on the finer grid.
TEST(MachineFieldReference, ReferenceConvergesToTheSeriesAtTheMagnetSurface) {
  const MachineGeometry g = Machine(4, 20, 25, 30);
  const MachineHarmonics harmonics(g, kParallelPoles);
  const Deviation coarse =
      DeviationAt(SolveReference(g, Poles::kParallel, 0.1, 720), harmonics, 25.1);
  const Deviation fine =
      DeviationAt(SolveReference(g, Poles::kParallel, 0.05, 1440), harmonics, 25.1);
  EXPECT_LT(fine.dRadial, 0.5 * coarse.dRadial);
  EXPECT_LT(fine.dTangential, 0.5 * coarse.dTangential);
  EXPECT_LT(fine.dRadial, 0.02 * fine.dPeak);
  EXPECT_LT(fine.dTangential, 0.02 * fine.dPeak);
}

// ---- the sum ---------------------------------------------------------------------------

TEST(MachineFieldSeries, SymmetriesAndStoppingRule) {
  const MachineGeometry g = Machine(4, 20, 25, 26);
  const MachineHarmonics h(g, kParallelPoles);
  const double pitch = 2 * kPi / 4;
  for (double phi : {0.0, 0.1, 0.3, 0.7}) {
    const MachineFieldValue a = MachineField(h, 25.5, phi, 1e-8);
    const MachineFieldValue mirrored = MachineField(h, 25.5, -phi, 1e-8);
    const MachineFieldValue next = MachineField(h, 25.5, phi + pitch, 1e-8);
    const MachineFieldValue turn = MachineField(h, 25.5, phi + 2 * kPi, 1e-8);
    EXPECT_TRUE(a.bConverged);
    EXPECT_NEAR(mirrored.dRadial, a.dRadial, 1e-12);
    EXPECT_NEAR(mirrored.dTangential, -a.dTangential, 1e-12);
    EXPECT_NEAR(next.dRadial, -a.dRadial, 1e-9);
    EXPECT_NEAR(next.dTangential, -a.dTangential, 1e-9);
    EXPECT_NEAR(turn.dRadial, a.dRadial, 1e-9);
  }
  // The sum stops within its accuracy: a finer accuracy changes the value by less than the
  // coarser one.
  for (double acc : {1e-3, 1e-5}) {
    const MachineFieldValue coarse = MachineField(h, 25.1, 0.35, acc);
    const MachineFieldValue fine = MachineField(h, 25.1, 0.35, 1e-12);
    EXPECT_TRUE(coarse.bConverged);
    EXPECT_LT(std::fabs(coarse.dRadial - fine.dRadial), acc);
    EXPECT_LT(std::fabs(coarse.dTangential - fine.dTangential), acc);
  }
  // On the magnet surface and beyond the armature the profiles do not fall: the sum runs to
  // its largest index and is not converged, but stays finite.
  for (double r : {25.0, 24.9}) {
    const MachineFieldValue v = MachineField(h, r, 0.2, 1e-6);
    EXPECT_FALSE(v.bConverged) << r;
    EXPECT_TRUE(std::isfinite(v.dRadial)) << r;
  }
  // A point outside the gap: no geometric fall, not converged.
  const MachineFieldValue nan = MachineField(h, 25.5, 0.2, std::nan(""));
  EXPECT_FALSE(nan.bConverged);
}

}  // namespace

// ---- the slowly falling part in closed form ----------------------------------------------

// K(n) minus its asymptotic form dies away once the reflections in rotor body and armature
// have: from t of 1000 on it is rounding only, for both pole shapes and rotor kinds, thin
// magnets and many poles.
TEST(MachineFieldClosedForm, AmplitudesTendToTheirAsymptote) {
  struct Case {
    MachineGeometry g;
    PoleShape poles;
  };
  const Case cases[] = {
      {Machine(4, 20, 25, 26), kParallelPoles},
      {Machine(4, 30, 25, 24), kParallelPoles},
      {Machine(4, 20, 25, 26), kRadialPoles},
      {Machine(4, 30, 25, 24), kRadialPoles},
      {Machine(2, 24, 25, 27, 1, 3, 0.5), kParallelPoles},
      {Machine(16, 30, 29, 28, -1, 1.3, 1), kRadialPoles},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "p " << c.g.nPoles << " Rr " << c.g.dRotorRadius);
    const MachineHarmonics h(c.g, c.poles);
    ASSERT_TRUE(h.HasAsymptote());
    const double scale = std::fabs(h.Asymptote().dScale);
    for (int j = 0; j < h.Count(); ++j) {
      if (HarmonicPeriods(c.g, 2 * j + 1) < 1000) continue;
      ASSERT_LT(std::fabs(h.Remainder(j)), 1e-13 * scale) << j;
      ASSERT_LT(std::fabs(h.Amplitude(j)), 2 * scale / HarmonicPeriods(c.g, 2 * j + 1)) << j;
    }
    EXPECT_LT(h.RemainderSum(h.Count() - 1), 1e-12 * scale);
  }
}

// Near the magnet surface, where the series falls slowest (1e-3 mm from it about 2.5e5
// harmonics before the terms are below 1e-13 T), at mid-gap and on the armature, the sum holds
// the accuracy against the exact subdomain series and stops converged: at every angle, the
// pole edges (where the field peaks) included, at 1e-6 and 1e-8 T.
TEST(MachineFieldReference, NearTheMagnetTheSumHoldsTheAccuracy) {
  const SubdomainCase cases[] = {
      {"parallel, inner rotor", Machine(4, 20, 25, 26), false},
      {"parallel, outer rotor", Machine(4, 30, 25, 24), false},
      {"radial, inner rotor", Machine(4, 20, 25, 26), true},
      {"radial, outer rotor", Machine(4, 30, 25, 24), true},
  };
  for (const SubdomainCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MachineGeometry& g = c.g;
    MachineSubdomainReference reference = SubdomainReferenceOf(c);
    const MachineHarmonics h = HarmonicsOf(c);
    const double toGap = g.dArmatureRadius > g.dMagnetRadius ? 1.0 : -1.0;
    const double edge = g.dFillingFactor * kPi / g.nPoles;  // half the pole arc
    for (double d : {1e-3, 0.01, 0.06, 0.5, 1.0}) {
      const double r = g.dMagnetRadius + toGap * d;
      for (double phi : {0.0, edge - 0.01, edge, edge + 0.003, kPi / g.nPoles, 1.0}) {
        double br = 0, bphi = 0;
        reference.Field(r, phi, br, bphi);
        for (double acc : {1e-6, 1e-8}) {
          const MachineFieldValue v = MachineField(h, r, phi, acc);
          EXPECT_TRUE(v.bConverged) << d << " mm, " << phi << " rad, " << acc;
          EXPECT_NEAR(v.dRadial, br, acc) << d << " mm, " << phi << " rad";
          EXPECT_NEAR(v.dTangential, bphi, acc) << d << " mm, " << phi << " rad";
        }
      }
    }
  }
}

// Two poles without a rotor body (inner rotor, Rr = 0: magnets down to the axis) or without
// an armature (outer rotor, Rs = 0: air down to the axis) are the limits of the logarithmic
// form, finite everywhere: the field equals the subdomain series whose solution stays finite on
// the axis. The reference itself is checked against the closed form of a uniformly magnetised
// cylinder in an iron ring (parallel poles filling the pitch: B = Br (1 + (Rs/r)^2) cos(phi) /
// ((1 + s) + mur (s - 1)), s = (Rs/Rm)^2, radially).
TEST(MachineFieldReference, TwoPolesWithoutRotorBodyOrArmature) {
  {
    MachineSubdomainReference cylinder(2, 0, 25, 26, 1.2, 1.05, 1.0, false);
    const double s = std::pow(26.0 / 25, 2), r = 25.5;
    const double amplitude = 1.2 / ((1 + s) + 1.05 * (s - 1));
    double br = 0, bphi = 0;
    cylinder.Field(r, 0.3, br, bphi);
    EXPECT_NEAR(br, amplitude * (1 + std::pow(26 / r, 2)) * std::cos(0.3), 1e-13);
    EXPECT_NEAR(bphi, amplitude * (std::pow(26 / r, 2) - 1) * std::sin(0.3), 1e-13);
  }
  const SubdomainCase cases[] = {
      {"parallel, inner rotor, Rr 0", Machine(2, 0, 25, 26), false},
      {"radial, inner rotor, Rr 0", Machine(2, 0, 25, 26), true},
      {"parallel, outer rotor, Rs 0", Machine(2, 30, 25, 0), false},
      {"radial, outer rotor, Rs 0", Machine(2, 30, 25, 0), true},
      {"parallel filling the pitch, inner rotor, Rr 0", Machine(2, 0, 25, 26, 1.2, 1.05, 1.0),
       false},
  };
  for (const SubdomainCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MachineGeometry& g = c.g;
    MachineSubdomainReference reference = SubdomainReferenceOf(c);
    const MachineHarmonics h = HarmonicsOf(c);
    EXPECT_TRUE(std::isfinite(h.Amplitude(0)));
    const double toGap = g.dArmatureRadius > g.dRotorRadius ? 1.0 : -1.0;
    for (double d : {0.01, 0.5, 5.0}) {
      const double r = g.dMagnetRadius + toGap * d;
      if (r >= std::max(g.dMagnetRadius, g.dArmatureRadius) ||
          r <= std::min(g.dMagnetRadius, g.dArmatureRadius))
        continue;
      for (double phi : {0.0, 0.7, 1.2566, 2.0}) {
        double br = 0, bphi = 0;
        reference.Field(r, phi, br, bphi);
        const MachineFieldValue v = MachineField(h, r, phi, 1e-8);
        EXPECT_TRUE(v.bConverged) << r << " mm, " << phi << " rad";
        EXPECT_NEAR(v.dRadial, br, 1e-8) << r << " mm, " << phi << " rad";
        EXPECT_NEAR(v.dTangential, bphi, 1e-8) << r << " mm, " << phi << " rad";
      }
    }
  }
}
