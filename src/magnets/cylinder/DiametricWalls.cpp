#include "magnets/cylinder/DiametricWalls.h"

#include <atomic>
#include <cmath>
#include <numbers>
#include <utility>

#include "magnets/common/KronrodIntegrator.h"
#include "magnets/cylinder/RingGeometry.h"

namespace {

// Widest first panel of the half turn (rad).
constexpr double kDiametricFirstPanel = std::numbers::pi / 4.0;

std::atomic<std::uint64_t> g_nNextDiametricWallsId{1};

// The profile last computed on this thread, for the walls numbered nId.
struct DiametricProfileMemo {
  std::uint64_t nId = 0;
  double r = 0.0, z = 0.0, dAccuracy = 0.0;
  DiametricProfile profile;
};
thread_local DiametricProfileMemo t_diametricMemo;

}  // namespace

namespace {

// The cosines and sines of the node offsets half * kNodes[j] of the panels of one width, kept
// per thread for the last few widths (the panels of a refinement have a few widths only).
struct DiametricNodeOffsets {
  double half = -1.0;
  double c[7], s[7];
};
thread_local DiametricNodeOffsets t_diametricOffsets[6];
thread_local int t_nNextDiametricOffsets = 0;

const DiametricNodeOffsets& OffsetsOf(double half) {
  for (const DiametricNodeOffsets& o : t_diametricOffsets)
    if (o.half == half) return o;
  DiametricNodeOffsets& o = t_diametricOffsets[t_nNextDiametricOffsets];
  t_nNextDiametricOffsets = (t_nNextDiametricOffsets + 1) % 6;
  o.half = half;
  for (int j = 0; j < 7; ++j) {
    o.c[j] = std::cos(half * gauss_kronrod::kNodes[j]);
    o.s[j] = std::sin(half * gauss_kronrod::kNodes[j]);
  }
  return o;
}

// The walls' terms at the fifteen nodes (cosine c, sine s and 1 - cos of each) added to f[0..2]
// (radial, tangential, axial): plain loops over the nodes, which the compiler turns into vector
// instructions (built once more for processors with wider ones, chosen when the program starts).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
__attribute__((target_clones("arch=x86-64-v3", "default")))
#endif
void AddWallTerms(const DiametricWall& w, double r, double z, double scale, const double* c,
                  const double* s, const double* omc, double (*f)[15]) {
  const double a = w.a, sa = w.s * a * scale;
  const double uLow = z - w.z1, uUp = z - w.z2;  // z1 <= z2: uLow >= uUp
  // The height integral of the line, (z - z2)/(Sd W2) - (z - z1)/(Sd W1), in the form of
  // HeightInverseCube that the point's height asks for (the same at every node).
  const double lo = w.z1 <= w.z2 ? uLow : uUp, up = w.z1 <= w.z2 ? uUp : uLow;
  const double sign = w.z1 <= w.z2 ? -1.0 : 1.0;
  const int form = up >= 0.0 ? 0 : (lo <= 0.0 ? 1 : 2);
  double sd[15], sLow[15], sUp[15], T[15];
  for (int k = 0; k < 15; ++k) {
    sd[k] = (r - a) * (r - a) + 2.0 * r * a * omc[k];
    sLow[k] = std::sqrt(sd[k] + uLow * uLow);
    sUp[k] = std::sqrt(sd[k] + uUp * uUp);
  }
  // The roots of the lower and the upper end as HeightInverseCube takes them.
  const double* rl = w.z1 <= w.z2 ? sLow : sUp;
  const double* ru = w.z1 <= w.z2 ? sUp : sLow;
  if (form == 0)
    for (int k = 0; k < 15; ++k) T[k] = sign * (1.0 / (ru[k] * (ru[k] + up)) - 1.0 / (rl[k] * (rl[k] + lo)));
  else if (form == 1)
    for (int k = 0; k < 15; ++k) T[k] = sign * (1.0 / (rl[k] * (rl[k] - lo)) - 1.0 / (ru[k] * (ru[k] - up)));
  else
    for (int k = 0; k < 15; ++k) T[k] = sign * ((lo / rl[k] - up / ru[k]) / sd[k]);
  for (int k = 0; k < 15; ++k) {
    const double along = (a - r) - a * omc[k];  // a cos t - r, without cancellation
    f[0][k] += sa * c[k] * along * T[k];
    f[1][k] += sa * a * s[k] * s[k] * T[k];
    f[2][k] += sa * c[k] * ((uLow - uUp) * (uLow + uUp) / (sUp[k] * sLow[k] * (sUp[k] + sLow[k])));
  }
}

// The integrand of the profile, a panel at a time: the nodes' cosines and sines by the angle
// addition from the panel's centre (one sine and cosine a panel).
struct DiametricPanel {
  const std::vector<DiametricWall>& walls;
  double r, z, scale;

  void Panel(double centre, double half, Triple (&v)[15]) const {
    const DiametricNodeOffsets& o = OffsetsOf(half);
    const double cc = std::cos(centre), sc = std::sin(centre);
    double c[15], s[15], omc[15];
    c[7] = cc, s[7] = sc;
    for (int j = 0; j < 7; ++j) {
      c[j] = cc * o.c[j] + sc * o.s[j], s[j] = sc * o.c[j] - cc * o.s[j];
      c[14 - j] = cc * o.c[j] - sc * o.s[j], s[14 - j] = sc * o.c[j] + cc * o.s[j];
    }
    for (int k = 0; k < 15; ++k) omc[k] = OneMinusCos(c[k], s[k]);
    double f[3][15] = {};
    for (const DiametricWall& w : walls) AddWallTerms(w, r, z, scale, c, s, omc, f);
    for (int k = 0; k < 15; ++k) v[k] = Triple{{f[0][k], f[1][k], f[2][k]}};
  }
};

}  // namespace

DiametricProfile DiametricWallProfile(const std::vector<DiametricWall>& walls, double dRemanence,
                                      double dAccuracy, double r, double z) {
  // Twice the half turn: the integrands are even in t.
  const double scale = 2.0 * dRemanence / (4.0 * std::numbers::pi);
  const AdaptiveIntegral3 integral = IntegrateKronrod3(0.0, std::numbers::pi, dAccuracy,
                                                       kDiametricFirstPanel, {},
                                                       DiametricPanel{walls, r, z, scale});
  DiametricProfile p;
  for (int k = 0; k < 3; ++k) p.f[k] = integral.value[k];
  p.bConverged = integral.bConverged;
  return p;
}

void DiametricWallField(const DiametricProfile& profile, double phi, double b[3]) {
  const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
  b[0] = sinPhi * profile.f[0];
  b[1] = cosPhi * profile.f[1];
  b[2] = sinPhi * profile.f[2];
}

DiametricWallsField::DiametricWallsField(std::vector<DiametricWall> walls, double dRemanence)
    : m_pWalls(std::make_shared<const std::vector<DiametricWall>>(std::move(walls))),
      m_dRemanence(dRemanence),
      m_nId(g_nNextDiametricWallsId.fetch_add(1)) {}

void DiametricWallsField::operator()(double r, double phi, double z, double dAccuracy,
                                     double b[3]) const {
  DiametricProfileMemo& memo = t_diametricMemo;
  if (memo.nId != m_nId || memo.r != r || memo.z != z || memo.dAccuracy != dAccuracy) {
    const DiametricProfile profile = DiametricWallProfile(*m_pWalls, m_dRemanence, dAccuracy, r, z);
    if (!profile.bConverged) {
      DiametricWallField(profile, phi, b);
      return;
    }
    memo = {m_nId, r, z, dAccuracy, profile};
  }
  DiametricWallField(memo.profile, phi, b);
}
