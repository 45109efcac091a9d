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

DiametricProfile DiametricWallProfile(const std::vector<DiametricWall>& walls, double dRemanence,
                                      double dAccuracy, double r, double z) {
  // Twice the half turn: the integrands are even in t.
  const double scale = 2.0 * dRemanence / (4.0 * std::numbers::pi);
  const AdaptiveIntegral3 integral =
      IntegrateKronrod3(0.0, std::numbers::pi, dAccuracy, kDiametricFirstPanel, {}, [&](double t) {
        const double c = std::cos(t), s = std::sin(t);
        const double omc = OneMinusCos(c, s);
        Triple v{};
        for (const DiametricWall& w : walls) {
          const double a = w.a;
          const double sd = (r - a) * (r - a) + 2.0 * r * a * omc;
          const double uLow = z - w.z1, uUp = z - w.z2;  // z1 <= z2: uLow >= uUp
          const double sLow = std::sqrt(sd + uLow * uLow), sUp = std::sqrt(sd + uUp * uUp);
          // The height integral of the line, (z - z2)/(Sd W2) - (z - z1)/(Sd W1).
          const double T = w.z1 <= w.z2 ? -HeightInverseCube(sd, uLow, uUp, sLow, sUp)
                                        : HeightInverseCube(sd, uUp, uLow, sUp, sLow);
          const double sa = w.s * a * scale;
          const double along = (a - r) - a * omc;  // a cos t - r, without cancellation
          v[0] += sa * c * along * T;
          v[1] += sa * a * s * s * T;
          v[2] += sa * c * HeightAxialInverseCube(uLow, uUp, sLow, sUp);
        }
        return v;
      });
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
