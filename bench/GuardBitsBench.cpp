// The bits of the values the guards give: documents whose paths lie on the walls, edge lines,
// seams, sheets and face planes of every ring, segment and sensor type, on the planes at 0 and
// 2 pi, beside the cuboids' edges and inside thin walls, each computed by the document at 1e-4,
// 1e-6 and 1e-8 T on all cores (the same bits as on one). For each document and accuracy one
// line: a hash of every result array (FNV-1a over the bytes of the values) and the number of
// values the message after the computation counts short of the accuracy. Two builds that print
// the same lines gave the same bits and the same counts.
//
// Arguments: words that a case's section, type or path must contain (any of them) to run it;
// "--values" prints each point's three components in hex after its line; "--times" the seconds
// of each computation to the error output; "--threads N" computes on N workers (default: every
// core).
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BitsHash.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "platform/MessageBox.h"
#include "support/ExampleMagnets.h"

namespace {

constexpr double kAccuracies[] = {1e-4, 1e-6, 1e-8};
constexpr double kBr = 1.2;
constexpr double kPi = 3.14159265358979323846;
// Field values of every path: the circle's steps of 22.5 degrees meet the planes at 0, 90, 180,
// 270 and 360 degrees; the line's middle point is its point 8.
constexpr std::uint32_t kValues = 16;

// A path: the circle of radius r at height z, or the line from s to e.
struct Path {
  bool bCircle = true;
  double r = 0, z = 0;
  double s[3] = {0, 0, 0}, e[3] = {0, 0, 0};
};
Path C(double r, double z) {
  Path p;
  p.r = r, p.z = z;
  return p;
}
Path L(double sx, double sy, double sz, double ex, double ey, double ez) {
  Path p;
  p.bCircle = false;
  p.s[0] = sx, p.s[1] = sy, p.s[2] = sz, p.e[0] = ex, p.e[1] = ey, p.e[2] = ez;
  return p;
}

struct Case {
  std::string section, type;
  std::function<CMagnet*()> make;
  int nTypeCode;
  Path path;
};

// The ring Ri .. Ro, height h, p poles, Br kBr.
template <class Magnet>
Magnet* NewRing(double Ri, double Ro, double h, int p) {
  auto* m = new Magnet;
  m->m_dInnerRadius = Ri, m->m_dOuterRadius = Ro, m->m_dHeight = h, m->m_dRemanence = kBr;
  m->m_nPoles = p;
  return m;
}
// The segments of that ring: poles 0..70, 90..160, 180..250, 270..340 degrees, alternating.
template <class Magnet>
Magnet* NewSegments(double Ri, double Ro, double h) {
  Magnet* m = NewRing<Magnet>(Ri, Ro, h, 4);
  for (int k = 1; k <= 4; ++k)
    m->m_aPoleStart[k] = 90.0 * (k - 1), m->m_aPoleEnd[k] = 90.0 * (k - 1) + 70.0,
    m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  return m;
}
// The sensor body R 10, H 8 with its four recesses (radius, depth), Br kBr.
template <class Magnet>
Magnet* NewSensor(const double (&r)[4], const double (&h)[4], double R = 10, double H = 8) {
  auto* m = new Magnet;
  m->m_dOuterRadius = R, m->m_dHeight = H, m->m_dRemanence = kBr, m->m_nPoles = 2;
  for (int k = 0; k < 4; ++k)
    if (r[k] > 0) m->m_bVol[k] = 1, m->m_dVolRadius[k] = r[k], m->m_dVolHeight[k] = h[k];
  return m;
}

// The ring types, each as `make(Ri, Ro, h)`.
struct RingType {
  const char* name;
  int code;
  std::function<CMagnet*(double, double, double)> make;
};
std::vector<RingType> RingTypes() {
  return {
      {"1", 1, [](double a, double b, double h) { return NewRing<CDiZyl>(a, b, h, 2); }},
      {"2", 2, [](double a, double b, double h) { return NewRing<CMuZyl>(a, b, h, 4); }},
      {"3", 3, [](double a, double b, double h) { return NewRing<CAxZyl>(a, b, h, 4); }},
      {"4", 4, [](double a, double b, double h) { return NewRing<CLaZyl>(a, b, h, 4); }},
      {"8", 8, [](double a, double b, double h) { return NewRing<CRadZyl>(a, b, h, 4); }},
      {"9c", 9,
       [](double a, double b, double h) {
         CHalbach* m = NewRing<CHalbach>(a, b, h, 4);
         m->m_bSegmented = 0;
         return m;
       }},
      {"9s", 9,
       [](double a, double b, double h) {
         CHalbach* m = NewRing<CHalbach>(a, b, h, 4);
         m->m_bSegmented = 1, m->m_dSegmentsPerPole = 3;
         return m;
       }},
      {"13", 13, [](double a, double b, double h) { return NewRing<CAlZyl>(a, b, h, 4); }},
      {"10", 10, [](double a, double b, double h) { return NewSegments<CAxSeg>(a, b, h); }},
      {"12", 12, [](double a, double b, double h) { return NewSegments<CRadSeg>(a, b, h); }},
      {"17", 17, [](double a, double b, double h) { return NewSegments<CMSeg>(a, b, h); }},
  };
}

// The paths about the ring Ri 5, Ro 10, h 6.
std::vector<std::pair<std::string, Path>> RingPaths() {
  const double Ri = 5, Ro = 10, h2 = 3, band = 1e-6 * h2;
  const double c = 20 * std::cos(40 * kPi / 180), s = 20 * std::sin(40 * kPi / 180);
  const double c30 = Ri * std::cos(kPi / 6), s30 = Ri * std::sin(kPi / 6);
  return {
      {"walls", C(Ro, 0.5)},
      {"walls", C(Ri, 2.5)},
      {"walls", C(Ro + 1e-9, -1)},
      {"walls", C(Ri - 1e-9, 1)},
      {"walls", C(Ro - 1e-9, -2.99)},
      {"walls", C(Ri + 1e-7, 0)},
      {"walls", C(Ro - 5e-7, 2)},
      {"walls", L(-c, -s, 0.5, c, s, 0.5)},
      {"edges", C(Ro, h2)},
      {"edges", C(Ri, -h2)},
      {"edges", C(Ro + 1e-7, h2 + 1e-7)},
      {"edges", L(Ro, 0, -4, Ro, 0, 4)},
      {"edges", L(c30, s30, -4, c30, s30, 4)},
      {"beyond", C(Ro, h2 + 0.5)},
      {"beyond", C(Ri, -h2 - 1e-4)},
      {"beyond", L(-20, 0, h2 + 1e-3, 20, 0, h2 + 1e-3)},
      {"faces", C(7, h2)},
      {"faces", C(7, h2 + 0.3 * band)},
      {"faces", C(7, -h2 + 0.3 * band)},
      {"faces", C(12, h2)},
      {"faces", C(Ro + 0.5 * band, h2 + 0.5 * band)},
      {"faces", L(-12, 1, h2, 12, 1, h2)},
      {"sheets", C(7, 0.5)},
      {"sheets", C(7.5, -h2 + 5e-8)},
      {"sheets", L(4, 0, 1, 11, 0, 1)},
      {"sheets", L(4, 7e-9, 1, 11, 7e-9, 1)},
      {"sheets", L(-3, 7, 0.5, 3, 7, 0.5)},
      {"sheets", L(7, -3, 0, 7, 3, 0)},
      {"sheets", L(-7, -3, 0, -7, 3, 0)},
      {"sheets", L(0, Ri + 0.5, 1, 0, Ro - 0.5, 1)},
  };
}

// The thin walls: rings of 7.2 mm with walls of 1e-3 and 1e-5 of it and of 72 mm with 1e-7,
// 0.7 times as high as wide; circles inside the wall, in the bore, outside and over the wall.
// And rings of 3 mm, 3 high, with walls of 5e-7, 1e-6, 1.9e-6 and 2.1e-6 mm: circles in the
// middle of the wall and 0.2 of it from its inner side, exactly on each wall, a line along the
// axis in the middle of the wall and lines across it.
struct ThinRing {
  const char* section;
  double Ri, Ro, h;
};
std::vector<ThinRing> ThinRings() {
  return {{"thin", 7.2 * (1 - 1e-3), 7.2, 0.7 * 7.2},
          {"thin", 7.2 * (1 - 1e-5), 7.2, 0.7 * 7.2},
          {"thin", 72 * (1 - 1e-7), 72, 0.7 * 72},
          {"thinner", 3 - 5e-7, 3, 3},
          {"thinner", 3 - 1e-6, 3, 3},
          {"thinner", 3 - 1.9e-6, 3, 3},
          {"thinner", 3 - 2.1e-6, 3, 3}};
}
std::vector<Path> ThinPaths(const ThinRing& ring) {
  const double T = ring.Ro - ring.Ri, z = 0.1 * ring.h;
  if (std::strcmp(ring.section, "thin") == 0)
    return {C(ring.Ri + 0.3 * T, z), C(ring.Ri - T, z), C(ring.Ro + T, z),
            C(ring.Ri + 0.3 * T, ring.h / 2 + std::max(T, 2e-6 * ring.h / 2))};
  const double mid = ring.Ri + 0.5 * T;
  // clang-format off
  return {C(mid, z), C(ring.Ri + 0.2 * T, -z), C(ring.Ri, z), C(ring.Ro, z),
          L(mid, 0, -ring.h, mid, 0, ring.h), L(mid - 2, 0, z, mid + 2, 0, z),
          L(-ring.Ro - 1, 1e-3, z, ring.Ro + 1, 1e-3, z)};
  // clang-format on
}

std::vector<Case> Cases() {
  std::vector<Case> cases;
  for (const RingType& type : RingTypes()) {
    for (const auto& [section, path] : RingPaths())
      cases.push_back(
          {section, type.name, [type] { return type.make(5, 10, 6); }, type.code, path});
    for (const ThinRing& ring : ThinRings())
      for (const Path& path : ThinPaths(ring))
        cases.push_back({ring.section, type.name,
                         [type, ring] { return type.make(ring.Ri, ring.Ro, ring.h); }, type.code,
                         path});
  }
  // The sensors: R 10, H 8; a bore of radius 3, 2 deep and a step 2 wide, 1.5 deep into the top
  // face, a bore of radius 4, 2.5 deep and a step 1.5 wide, 1 deep into the bottom face.
  // clang-format off
  const std::vector<std::pair<std::string, Path>> sensorPaths = {
      {"walls", C(3, 4 + 1e-4)},      {"walls", C(10, 3.25)},    {"walls", C(3 - 1e-7, 3)},
      {"walls", C(8 + 1e-7, 3.25)},   {"walls", C(3 - 1e-9, 3.5)}, {"walls", C(8 + 1e-9, 3)},
      {"walls", C(3, 2.5)},           {"walls", C(8, 3.5)},      {"walls", L(-20, 0, 3, 20, 0, 3)},
      {"edges", C(3, 2)},             {"edges", C(10, -3)},      {"edges", C(8, 2.5)},
      {"faces", C(5, 4)},             {"faces", C(9, 2.5)},
      {"faces", L(-12, 0.5, 2, 12, 0.5, 2)},
      {"sheets", C(6, 0)},            {"sheets", L(1, 0, 0, 12, 0, 0)}};
  const auto sensors = [&](const char* section, const double (&rv)[4], const double (&hv)[4],
                           const std::vector<std::pair<std::string, Path>>& paths) {
    // clang-format on
    for (const auto& [where, path] : paths) {
      const std::string sec = section[0] != 0 ? section : where;
      cases.push_back({sec, "14", [&rv, &hv] { return NewSensor<CSensDi>(rv, hv); }, 14, path});
      cases.push_back({sec, "15", [&rv, &hv] { return NewSensor<CSensAx>(rv, hv); }, 15, path});
      // The axial-lateral sensor's surface integrals near an edge take minutes at 1e-8 T: its
      // walls' guard is the sensors' one; its paths keep off the edges.
      if (where != "edges" && path.r != 8 && path.r != 3 - 1e-9 && path.r != 8 + 1e-9)
        cases.push_back({sec, "16", [&rv, &hv] { return NewSensor<CSensAl>(rv, hv); }, 16, path});
    }
  };
  static const double sr[4] = {3, 2, 4, 1.5}, sh[4] = {2, 1.5, 2.5, 1};
  // A top bore leaving a wall of 1e-6 mm to the step, and one leaving 1e-6 mm to the mantle.
  static const double tr[4] = {8 - 1e-6, 2, 0, 0}, th[4] = {2, 1.5, 0, 0};
  static const double mr[4] = {10 - 1e-6, 0, 0, 0}, mh[4] = {3, 0, 0, 0};
  sensors("", sr, sh, sensorPaths);
  // clang-format off
  const std::vector<std::pair<std::string, Path>> thinSensorPaths = {
      {"", C(8 - 5e-7, 3)}, {"", C(8 - 1e-6, 3.5)}, {"", C(8, 3)},
      {"", L(-12, 1e-3, 3.5, 12, 1e-3, 3.5)}};
  // clang-format on
  sensors("thinner", tr, th, thinSensorPaths);
  // clang-format off
  const std::vector<std::pair<std::string, Path>> mantleSensorPaths = {
      {"", C(10 - 5e-7, 3)}, {"", C(10 - 1e-6, 3.5)}, {"", C(10, 3)},
      {"", L(-12, 1e-3, 3.5, 12, 1e-3, 3.5)}};
  // clang-format on
  sensors("thinner", mr, mh, mantleSensorPaths);

  // The cuboids: beside and on their edge lines, and across their blocks' faces.
  const double d = 1e-7;
  const auto multipolar = [] {
    auto* m = new CLinSys;
    m->m_dLengthX = 20, m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr;
    m->m_nPoles = 2, m->m_nDirection = 3;
    return m;
  };
  for (const Path& path : {L(-20, -5 - d, 3 + d, 20, -5 - d, 3 + d), L(-20, -5, 3, 20, -5, 3),
                           L(-20, -5 + d, 3 - d, 20, -5 + d, 3 - d), L(0, -8, 3, 0, 8, 3),
                           C(5 * std::sqrt(5.0), 3), C(12, 0)})
    cases.push_back({"box", "5", multipolar, 5, path});
  const auto segmented = [] {
    auto* m = new CCubSeg;
    m->m_dLengthY = 10, m->m_dLengthZ = 6, m->m_dRemanence = kBr, m->m_nPoles = 4;
    const double bounds[4][2] = {{-12, -6}, {-5, 1}, {1, 4}, {6.5, 12}};
    for (int i = 1; i <= 4; ++i)
      m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1],
      m->m_aPolarity[i] = i % 2 == 1 ? 1 : -1;
    return m;
  };
  for (const Path& path : {L(-5 - d, -19.5, 3 - d, -5 - d, 20.5, 3 - d),
                           L(-5, -19.5, 3, -5, 20.5, 3), L(1, -8, 3, 1, 8, 3), C(5, 3)})
    cases.push_back({"box", "11", segmented, 11, path});
  // The kit of eight blocks 6 x 5 x 4 (the first -24..-18 x -6..-1 x -2..2): beside, on and
  // across the first block's edge line y = -6, z = 2, and a circle over the blocks' top faces.
  for (const Path& path : {L(-30, -6 - d, 2 + d, -12, -6 - d, 2 + d), L(-30, -6, 2, -12, -6, 2),
                           L(-21, -8, 2, -21, 0, 2), C(20, 2)})
    cases.push_back({"box", "18", [] { return example_magnets::EightBlockKit(); }, 18, path});

  // The 2D machines: circles in the gap beside its walls.
  for (double rm : {25 + 1e-3, 26 - 1e-3, 25.5}) {
    for (bool bRadial : {false, true}) {
      const auto make = [bRadial]() -> CMagnet* {
        CMachine2D* m = bRadial ? static_cast<CMachine2D*>(new CRad2D) : new CMu2D;
        m->m_nPoles = 4, m->m_dRemanence = 1.2, m->m_dPermeability = 1.05;
        m->m_dFillingFactor = 0.8;
        m->m_dRotorRadius = 20, m->m_dMagnetRadius = 25, m->m_dArmatureRadius = 26;
        return m;
      };
      cases.push_back({"machine", bRadial ? "7" : "6", make, bRadial ? 7 : 6, C(rm, 0)});
    }
  }
  return cases;
}

// Puts the path into the magnet.
void SetPath(CMagnet& magnet, const Path& path);
template <class Magnet>
bool SetPathOf(CMagnet& magnet, const Path& path) {
  auto* m = dynamic_cast<Magnet*>(&magnet);
  if (m == nullptr) return false;
  example_magnets::PutPath(*m, path.bCircle, path.r, path.z, path.s, path.e);
  return true;
}
void SetPath(CMagnet& magnet, const Path& path) {
  if (SetPathOf<CDiZyl>(magnet, path) || SetPathOf<CMuZyl>(magnet, path) ||
      SetPathOf<CAxZyl>(magnet, path) || SetPathOf<CLaZyl>(magnet, path) ||
      SetPathOf<CRadZyl>(magnet, path) || SetPathOf<CHalbach>(magnet, path) ||
      SetPathOf<CAlZyl>(magnet, path) || SetPathOf<CAxSeg>(magnet, path) ||
      SetPathOf<CRadSeg>(magnet, path) || SetPathOf<CMSeg>(magnet, path) ||
      SetPathOf<CSensDi>(magnet, path) || SetPathOf<CSensAx>(magnet, path) ||
      SetPathOf<CSensAl>(magnet, path) || SetPathOf<CLinSys>(magnet, path) ||
      SetPathOf<CCubSeg>(magnet, path) || SetPathOf<CCubKit>(magnet, path) ||
      SetPathOf<CMu2D>(magnet, path) || SetPathOf<CRad2D>(magnet, path))
    return;
  std::fprintf(stderr, "no path members\n");
  std::exit(1);
}

std::string Describe(const Path& p) {
  char text[200];
  if (p.bCircle)
    std::snprintf(text, sizeof text, "circle r %.10g z %.10g", p.r, p.z);
  else
    std::snprintf(text, sizeof text, "line (%.10g %.10g %.10g)..(%.10g %.10g %.10g)", p.s[0],
                  p.s[1], p.s[2], p.e[0], p.e[1], p.e[2]);
  return text;
}

std::uint64_t Bits(double v) {
  std::uint64_t u;
  std::memcpy(&u, &v, sizeof v);
  return u;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> words;
  bool bValues = false, bTimes = false;
  int nThreads = 0;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--values") == 0)
      bValues = true;
    else if (std::strcmp(argv[i], "--times") == 0)
      bTimes = true;
    else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc)
      nThreads = std::atoi(argv[++i]);
    else
      words.push_back(argv[i]);
  }
  long nShort = 0;
  SetMessageBoxHandler([&nShort](const CMessageText& text, unsigned) {
    long n = 0;
    // clang-format off
    if (std::sscanf(text.Utf8().c_str(), "Attention, %ld field value", &n) == 1) nShort = n;
    else std::printf("message: %s\n", text.Utf8().c_str());
    // clang-format on
    return IDOK;
  });
  SetComputeThreads(nThreads);
  for (const Case& c : Cases()) {
    const std::string what = c.section + " " + c.type + " " + Describe(c.path);
    bool bSelected = words.empty();
    for (const std::string& w : words) bSelected = bSelected || what.find(w) != std::string::npos;
    if (!bSelected) continue;
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    CMagnet* m = c.make();
    SetPath(*m, c.path);
    doc.m_pMagnet = m;
    doc.m_nMagnetType = c.nTypeCode;
    doc.m_nPathType = c.path.bCircle ? 1 : 0;
    doc.m_nPathPoints = kValues;
    doc.m_nResultCsys = 1;
    m->m_nPoints = kValues;
    for (double accuracy : kAccuracies) {
      doc.m_dAccuracy = accuracy;
      m->ResetResults();
      nShort = 0;
      const auto started = std::chrono::steady_clock::now();
      doc.m_bIdle = 0;
      if (c.path.bCircle)
        m->ComputeCircular();
      else
        m->ComputeLinear();
      doc.m_bIdle = 1;
      BitsHash hash;
      for (const CDoubleArray& a : m->m_aResults) hash.Add(a);
      std::printf("%-8s %-3s %-62s %5.0e %016llx short %ld\n", c.section.c_str(), c.type.c_str(),
                  Describe(c.path).c_str(), accuracy, static_cast<unsigned long long>(hash.h),
                  nShort);
      if (bTimes)
        std::fprintf(
            stderr, "%8.3f s  %s %g\n",
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count(),
            what.c_str(), accuracy);
      if (bValues)
        for (long i = 0; i < m->m_aResults[0].GetSize(); ++i)
          std::printf("    %3ld %016llx %016llx %016llx  %.12g %.12g %.12g\n", i,
                      static_cast<unsigned long long>(Bits(m->m_aResults[1][i])),
                      static_cast<unsigned long long>(Bits(m->m_aResults[2][i])),
                      static_cast<unsigned long long>(Bits(m->m_aResults[3][i])),
                      m->m_aResults[1][i], m->m_aResults[2][i], m->m_aResults[3][i]);
      std::fflush(stdout);
    }
  }
  return 0;
}
