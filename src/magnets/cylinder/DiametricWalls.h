// The field of coaxial cylindrical walls charged with s sin(phi'): the walls of a body of
// revolution about the z axis magnetised uniformly along +y (the diametrical cylinder, the
// diametrical sensor magnet). Wall k, radius a between the heights z1 and z2, carries the
// charge s Br sin(phi') (s = +1 on a wall facing away from the axis, -1 on one facing it).
//
// Such a field has one azimuthal harmonic: with t = phi' - phi the source's sin(phi') is
// sin(phi) cos t + cos(phi) sin t, and every geometric factor of a charge line depends on t only
// through cos t (even in t) or carries one sin t (odd). The odd parts integrate to 0 over the
// turn, so
//   B_r = sin(phi) F_r(r, z),  B_phi = cos(phi) F_phi(r, z),  B_z = sin(phi) F_z(r, z),
//   F_r   = Br/(4 pi) 2 integral_0^pi  sum_k s a cos t (a cos t - r) T dt
//   F_phi = Br/(4 pi) 2 integral_0^pi  sum_k s a^2 sin^2 t T dt
//   F_z   = Br/(4 pi) 2 integral_0^pi  sum_k s a cos t (1/W2 - 1/W1) dt
// with Sd = a^2 + r^2 - 2 a r cos t, W_i = sqrt(Sd + (z - z_i)^2) and T the height integral of
// the charge line, (z - z2)/(Sd W2) - (z - z1)/(Sd W1), formed without cancellation
// (RingGeometry.h). The integrand peaks at t = 0 when the point is near a wall: an end of the
// interval. A point's F is a half-turn integral (in closed form, DiametricWallProfile), and
// the points of a circle about the axis share it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One charged wall: radius a (mm) between the heights z1 and z2 (mm), sign s of its charge.
struct DiametricWall {
  double a = 0.0, z1 = 0.0, z2 = 0.0;
  int s = 1;
};

// F_r, F_phi, F_z (T) at (r, z) for the remanence dRemanence (T), each to dAccuracy (T), and
// whether the integral met its tolerance (a shortfall is reported to the point's budget).
// The half-turn integrals are complete elliptic integrals of the first, second and third kind:
// the profile is their closed form (Bulirsch's general complete integral, exact to rounding)
// except where that does not serve, on a wall's radius and within a thousandth of a wall's
// radius from the axis, where it is the integral.
struct DiametricProfile {
  double f[3] = {0.0, 0.0, 0.0};
  bool bConverged = true;
};
DiametricProfile DiametricWallProfile(const std::vector<DiametricWall>& walls, double dRemanence,
                                      double dAccuracy, double r, double z);
// The same by the adaptive half-turn integral alone.
DiametricProfile DiametricWallIntegral(const std::vector<DiametricWall>& walls, double dRemanence,
                                       double dAccuracy, double r, double z);

// B_r, B_phi, B_z (T) at (r mm, phi rad, z mm) from the profile.
void DiametricWallField(const DiametricProfile& profile, double phi, double b[3]);

// The walls' field as a vector field function (thread-safe): every thread keeps the profile of
// the last (r, z) it computed for this set of walls, so the points of a circle, which share r
// and z, cost one profile per thread and a sine and a cosine each. A profile that fell short of
// its accuracy is not kept (every point that needs it computes it again and is counted short).
class DiametricWallsField {
 public:
  DiametricWallsField(std::vector<DiametricWall> walls, double dRemanence);
  void operator()(double r, double phi, double z, double dAccuracy, double b[3]) const;

 private:
  std::shared_ptr<const std::vector<DiametricWall>> m_pWalls;
  double m_dRemanence;
  std::uint64_t m_nId;  // the walls and remanence: copies share it
};
