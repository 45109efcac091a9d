// An exact reference for the air-gap field of the two-dimensional machines, written from the
// boundary-value problem and independent of the program's closed forms: the subdomain solution
// of the magnetic scalar potential, harmonic by harmonic, summed in long double until every
// remaining term is below 1e-15 T (so the sum is settled far below 1e-13 T).
//
// Per odd harmonic n (t = n p / 2 periods), with the potential Psi = R(r) cos(t phi) (B = -grad
// Psi in air, B = -mur grad Psi + mu0 M in the magnet, Psi = 0 on the ideal iron):
//   magnet: R'' + R'/r - t^2 R / r^2 = (m_r + t m_t) / (mur r), m_r cos(t phi), m_t sin(t phi)
//           the harmonics of mu0 M (T); particular solution Q r / (1 - t^2), or Q/2 r ln r for
//           t = 1; homogeneous r^t and r^-t, written as ratios that stay at most 1;
//   air:    R = C (r / R1)^t + D (R2 / r)^t;
//   R = 0 on the rotor body and on the armature, R and the normal flux density continuous on
//   the magnet surface. Without a rotor body (Rr = 0) or an armature (Rs = 0) the solution stays
//   finite on the axis instead. Then Br = -R'(r) cos(t phi), Bphi = t R(r) / r sin(t phi).
//
// The magnetisation harmonics come from the poles as drawn: pole k centred at k 2 pi / p with
// the sign (-1)^k over the arc fraction alpha of its pitch, magnetised along its centre line
// (parallel) or along the radius (radial), Br in tesla.
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

class MachineSubdomainReference {
 public:
  // clang-format off
  MachineSubdomainReference(int nPoles, double rr, double rm, double rs, double br, double mur,
                            double alpha, bool bRadialPoles)
      : m_nPoles(nPoles), m_rr(rr), m_rm(rm), m_rs(rs), m_br(br), m_mur(mur), m_alpha(alpha),
        m_bRadial(bRadialPoles), m_bInner(rs > rr) {}

  // clang-format on
  // Br and Bphi (T) at the point (r mm, phi rad) in the air gap.
  void Field(double r, double phi, double& dRadial, double& dTangential) {
    using L = long double;
    const L rl = r, p = m_nPoles, h = p / 2;
    // The magnet's part falls by rho, its reflection in the armature by sigma per unit of t.
    const L lnRho = m_bInner ? std::log(m_rm / rl) : std::log(rl / m_rm);
    const L lnSigma = m_rs == 0  ? -INFINITY
                      : m_bInner ? std::log(m_rm * rl / (L(m_rs) * m_rs))
                                 : std::log(L(m_rs) * m_rs / (rl * m_rm));
    const L stepRho = std::exp(p * lnRho), stepSigma = std::exp(p * lnSigma);
    const L sign = m_bInner ? 1 : -1;
    const L cosStep = std::cos(p * phi), sinStep = std::sin(p * phi);
    L sumR = 0, sumT = 0, powRho = 0, powSigma = 0, c = 0, s = 0;
    for (std::size_t j = 0;; ++j) {
      if (j >= m_aCoeff.size()) Grow(m_aCoeff.size() + 4096);
      const L t = h * static_cast<L>(2 * j + 1);
      if (j % 512 == 0) {
        powRho = std::exp(t * lnRho);
        powSigma = std::exp(t * lnSigma);
        c = std::cos(t * phi);
        s = std::sin(t * phi);
      }
      sumR += m_aCoeff[j] * (powRho + powSigma) * c;
      sumT += sign * m_aCoeff[j] * (powRho - powSigma) * s;
      powRho *= stepRho;
      powSigma *= stepSigma;
      const L next = c * cosStep - s * sinStep;
      s = s * cosStep + c * sinStep;
      c = next;
      if (m_dLargest * (powRho / (1 - stepRho) + powSigma / (1 - stepSigma)) / rl < 1e-15L) break;
    }
    dRadial = static_cast<double>(sumR / rl);
    dTangential = static_cast<double>(sumT / rl);
  }

 private:
  // Coefficients c_n of Br = (1/r) sum c_n (rho^t + sigma^t) cos(t phi) and
  // Bphi = +-(1/r) sum c_n (rho^t - sigma^t) sin(t phi) for the next harmonics.
  void Grow(std::size_t nCount) {
    using L = long double;
    const L pi = std::numbers::pi_v<L>;
    const L p = m_nPoles, beta = m_alpha * pi / p, h = p / 2;
    const L mur = m_mur, rm = m_rm;
    // The ratios whose powers the solution takes: magnet thickness and gap.
    const L lnThick = m_rr == 0 ? -INFINITY : std::log(m_bInner ? m_rr / rm : rm / m_rr);
    const L lnGap = m_rs == 0 ? -INFINITY : std::log(m_bInner ? rm / m_rs : m_rs / rm);
    L thick = 0, gap = 0, sinT = 0, cosT = 0;  // powers and sin, cos of t beta, stepped
    const L thickStep = std::exp(p * lnThick), gapStep = std::exp(p * lnGap);
    const L cosStep = std::cos(p * beta), sinStep = std::sin(p * beta);
    const L sb = std::sin(beta), cb = std::cos(beta);
    while (m_aCoeff.size() < nCount) {
      const std::size_t j = m_aCoeff.size();
      const L t = h * static_cast<L>(2 * j + 1);
      if (j % 256 == 0) {
        thick = std::exp(t * lnThick);
        gap = std::exp(t * lnGap);
        sinT = std::sin(t * beta);
        cosT = std::cos(t * beta);
      }
      // Fourier coefficients over two pole pitches of the magnetisation (T).
      L mr = 0, mt = 0;
      if (m_bRadial) {
        mr = 2 * p / pi * m_br * sinT / t;
      } else {
        const L lo = t == 1 ? beta : (sinT * cb - cosT * sb) / (t - 1);
        const L hi = (sinT * cb + cosT * sb) / (t + 1);
        mr = p / pi * m_br * (lo + hi);
        mt = -p / pi * m_br * (lo - hi);
      }
      const L q = (mr + t * mt) / mur;
      // The particular solution at the magnet surface, its slope there, and its value where
      // the magnet meets the rotor body.
      L pm = 0, pdm = 0, pr = 0;
      if (t == 1) {
        pdm = q / 2;
        pr = m_rr == 0 ? 0 : q / 2 * m_rr * std::log(m_rr / rm);
      } else {
        pm = q * rm / (1 - t * t);
        pdm = q / (1 - t * t);
        pr = q * m_rr / (1 - t * t);
      }
      const L tr = t / rm;
      const L l1 = thick, l2 = gap;
      const L a1 = 1 - l1 * l1, b1 = 1 + l1 * l1, a2 = 1 - l2 * l2, b2 = 1 + l2 * l2;
      L coeff = 0;
      if (m_bInner) {
        // magnet Rr..Rm: A (r/Rm)^t + B (Rr/r)^t + P; air Rm..Rs: C (r/Rs)^t + D (Rm/r)^t.
        const L rhs = -mur * tr * (b1 * (pr * l1 - pm) / a1 + pr * l1) - mur * pdm + mr;
        const L d = rhs / (tr * b2 + mur * tr * b1 * a2 / a1);
        coeff = d * t;
      } else {
        // air Rs..Rm: C (r/Rm)^t + D (Rs/r)^t; magnet Rm..Rr: A (r/Rr)^t + B (Rm/r)^t + P.
        const L rhs = -mur * tr * b1 * (pr * l1 - pm) / a1 - mur * tr * pr * l1 + mur * pdm - mr;
        const L cc = rhs / (mur * tr * b1 * a2 / a1 + tr * b2);
        coeff = -cc * t;
      }
      m_aCoeff.push_back(coeff);
      m_dLargest = std::max(m_dLargest, std::fabs(coeff));
      thick *= thickStep;
      gap *= gapStep;
      const L next = sinT * cosStep + cosT * sinStep;
      cosT = cosT * cosStep - sinT * sinStep;
      sinT = next;
    }
  }

  int m_nPoles;
  double m_rr, m_rm, m_rs, m_br, m_mur, m_alpha;
  bool m_bRadial, m_bInner;
  std::vector<long double> m_aCoeff;
  long double m_dLargest = 0;
};
