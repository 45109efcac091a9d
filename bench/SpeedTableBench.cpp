// The speed table of every magnet type: for each type, configuration and path (the circle of
// 360 field values, 361 points, or the line of 100 intervals, 101 points) the points per second
// of Start Computation at 1e-6 T on one core and on all cores, whether both gave the same bits,
// and the worst deviation of the 1e-6 T field values (any component, any point) from the type's
// reference: the same computation at 1e-9 T, a thousand times tighter, unless a row names a
// closed form.
//
// One core: the process's CPU time of the computation on one worker thread (on a shared machine
// the CPU time does not count the other loads; it includes the main thread's short waits). All
// cores: wall time with one worker per core. Each is the best of three samples of at least
// 0.2 s (a slow configuration: of one computation each). Note the machine's load with the
// figures; on a busy machine the all-core figures fall short of the cores.
//
// The last column compares the one-core figure with the points per second that the reference
// library of vectorised closed forms reached on this kind of machine (quoted figures: it cannot
// be installed here), where it computes the same body exactly. For the cuboids the quoted
// figure is derived: about 200k points/s were 0.76-0.89 of it, so it is taken as 263k, the
// higher end.
//
// Arguments: words that a row's type or configuration must contain (any of them) to run it, or
// "type:configuration" for the rows of exactly that type and configuration. With "--bits" no
// table: each row's computation runs once at 1e-6 T on one worker, and a hash of its eleven
// result arrays and of the Fourier sums of its field (by the transform of equally spaced samples
// and by the sums order by order) is printed, so that two builds can be shown to give the same
// bits row by row.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "BitsHash.h"
#include "StartComputationBench.h"
#include "support/ExampleMagnets.h"
#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "magnets/common/DerivedResults.h"
#include "magnets/common/PathComputation.h"

namespace {

constexpr double kAccuracy = 1e-6;
constexpr double kReferenceAccuracy = 1e-9;

// ---- the magnets --------------------------------------------------------------------------

using namespace example_magnets;

// The axial-lateral sensor: R 5, H 4 mm with four recesses, circle r 6 mm 1 mm above the top.
CSensAl* SensorAl() {
  CSensAl* m = Ring<CSensAl>(2);
  m->m_dInnerRadius = 0, m->m_dOuterRadius = 5, m->m_dHeight = 4, m->m_nPoles = 2;
  m->m_dMeasRadius = 6, m->m_dMeasHeight = 3;
  const double rv[4] = {1.5, 1.0, 2.0, 0.7}, hv[4] = {1.0, 0.8, 1.2, 0.4};
  for (int i = 0; i < 4; ++i)
    m->m_bVol[i] = 1, m->m_dVolRadius[i] = rv[i], m->m_dVolHeight[i] = hv[i];
  return m;
}

// The cuboids: 40 x 10 x 8 mm, Br 1.2 T; circle r 24 mm at z 4.5 mm, line (-30, 2, 4.6) ..
// (30, -2, 4.5). The multipolar cuboid with 4 poles; the segmented one with three poles and gaps.
void CuboidPaths(CuboidMagnet* m) {
  m->m_dLengthY = 10, m->m_dLengthZ = 8, m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 24, m->m_dMeasHeight = 4.5;
  m->m_dStartX = -30, m->m_dStartY = 2, m->m_dStartZ = 4.6;
  m->m_dEndX = 30, m->m_dEndY = -2, m->m_dEndZ = 4.5;
}
CLinSys* Multipolar(bool bBow, int nPlates) {
  auto* m = new CLinSys;
  m->m_nPoles = 4, m->m_dLengthX = 40;
  if (bBow) m->m_bBowShaped = 1, m->m_dDeformation = 0.5;
  CuboidPaths(m);
  if (nPlates > 0) m->m_bPlateTop = 1, m->m_dPlateDistance = 1;
  if (nPlates > 1) m->m_bPlateBottom = 1;
  return m;
}
CCubSeg* Segmented(int nPlates) {
  auto* m = new CCubSeg;
  m->m_nPoles = 3;
  const double bounds[3][2] = {{-20, -8}, {-8, 6}, {9, 20}};
  for (int i = 1; i <= 3; ++i)
    m->m_aPoleStart[i] = bounds[i - 1][0], m->m_aPoleEnd[i] = bounds[i - 1][1];
  CuboidPaths(m);
  if (nPlates > 0) m->m_bPlateTop = 1, m->m_dPlateDistance = 1;
  if (nPlates > 1) m->m_bPlateBottom = 1;
  return m;
}

// A ring's line in pole planes: along x through the axis at z 1 mm, (-12, 0, 1) .. (12, 0, 1),
// whose points in the material (|x| 5 .. 10 mm, none on a wall) lie exactly on the sheets at 0
// and 180 degrees: where two poles or segments meet (the mean of both sides) or, on the
// segments with gaps, on a pole's face (the side of larger angles).
template <class Magnet>
Magnet* InPolePlanes(Magnet* m) {
  PutPath(*m, false, 0, 0, {-12, 0, 1}, {12, 0, 1});
  return m;
}
// The ring segments as p whole poles of alternating sign, meeting at 0, 360/p, ... degrees.
template <class Magnet>
Magnet* WholePoles(int nPoles) {
  Magnet* m = Ring<Magnet>(nPoles);
  for (int k = 1; k <= nPoles; ++k)
    m->m_aPoleStart[k] = 360.0 * (k - 1) / nPoles, m->m_aPoleEnd[k] = 360.0 * k / nPoles;
  return m;
}

// ---- the table ----------------------------------------------------------------------------

struct Row {
  const char* type;
  const char* configuration;
  int nPathType;  // 1 circle, 0 line
  std::function<CMagnet*()> make;
  double dLibraryRate = 0.0;  // the reference library's points/s (quoted), 0: none
};

std::vector<Row> Rows() {
  const auto both = [](std::vector<Row>& rows, const char* type, const char* config,
                       std::function<CMagnet*()> make, double lib = 0.0) {
    rows.push_back({type, config, 1, make, lib});
    rows.push_back({type, config, 0, make, 0.0});
  };
  std::vector<Row> rows;
  // clang-format off
  both(rows, "1", "diametrical ring", [] { return Ring<CDiZyl>(2); }, 194e3);
  // clang-format on
  both(rows, "2", "8 poles", [] { return Ring<CMuZyl>(8); });
  both(rows, "3", "8 poles", [] { return Ring<CAxZyl>(8); });
  both(rows, "3", "top plate 2 mm", [] {
    return With(Ring<CAxZyl>(8), [](CAxZyl& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  both(rows, "3", "counter-magnet 2 mm", [] {
    return With(Ring<CAxZyl>(8),
                [](CAxZyl& m) { m.m_bBearingBottom = 1, m.m_dMutualDistance = 2; });
  });
  both(rows, "4", "8 poles", [] { return Ring<CLaZyl>(8); });
  both(rows, "4", "distortion 0.5",
       [] { return With(Ring<CLaZyl>(8), [](CLaZyl& m) { m.m_dDistortion = 0.5; }); });
  both(
      rows, "5", "4 poles", [] { return Multipolar(false, 0); }, 263e3);
  both(rows, "5", "4 poles, top plate", [] { return Multipolar(false, 1); });
  both(rows, "5", "4 poles, two plates", [] { return Multipolar(false, 2); });
  both(rows, "5", "bow-shaped 0.5", [] { return Multipolar(true, 0); });
  rows.push_back({"6", "inner rotor, 4 poles", 1, [] { return Machine2D<CMu2D>(4); }});
  rows.push_back({"7", "inner rotor, 4 poles", 1, [] { return Machine2D<CRad2D>(4); }});
  both(rows, "8", "8 poles", [] { return Ring<CRadZyl>(8); });
  rows.push_back({"8", "8 poles, pole planes", 0, [] { return InPolePlanes(Ring<CRadZyl>(8)); }});
  both(rows, "9", "continuous, 4 poles", [] {
    return With(Ring<CHalbach>(4),
                [](CHalbach& m) { m.m_bSegmented = 0, m.m_dSegmentsPerPole = 0; });
  });
  both(rows, "9", "4 segments per pole", [] {
    return With(Ring<CHalbach>(4),
                [](CHalbach& m) { m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4; });
  });
  rows.push_back({"9", "4 seg./pole, pole planes", 0, [] {
                    return InPolePlanes(With(Ring<CHalbach>(4), [](CHalbach& m) {
                      m.m_bSegmented = 1, m.m_dSegmentsPerPole = 4;
                    }));
                  }});
  both(rows, "10", "8 segments", [] { return Segments<CAxSeg>(8); });
  both(rows, "10", "8 segments, top plate", [] {
    return With(Segments<CAxSeg>(8), [](CAxSeg& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  // Two plates only on the line (the circle takes one plate): 2.5 mm from the faces, just
  // beyond the line's ends at z -+6.
  rows.push_back({"10", "8 segments, two plates", 0, [] {
                    return With(Segments<CAxSeg>(8), [](CAxSeg& m) {
                      m.m_bPlateTop = m.m_bPlateBottom = 1, m.m_dPlateDistance = 2.5;
                    });
                  }});
  // clang-format off
  both(rows, "11", "3 segments", [] { return Segmented(0); }, 263e3);
  // clang-format on
  both(rows, "11", "3 segments, two plates", [] { return Segmented(2); });
  both(rows, "12", "8 segments", [] { return Segments<CRadSeg>(8); });
  rows.push_back(
      {"12", "8 segments, face planes", 0, [] { return InPolePlanes(Segments<CRadSeg>(8)); }});
  rows.push_back(
      {"12", "4 poles, pole planes", 0, [] { return InPolePlanes(WholePoles<CRadSeg>(4)); }});
  both(rows, "13", "8 poles", [] { return Ring<CAlZyl>(8); });
  both(rows, "13", "distortion 0.5",
       [] { return With(Ring<CAlZyl>(8), [](CAlZyl& m) { m.m_dDistortion = 0.5; }); });
  both(
      rows, "14", "solid", [] { return Sensor<CSensDi>(false); }, 110e3);
  both(rows, "14", "four recesses", [] { return Sensor<CSensDi>(true); });
  both(rows, "15", "four recesses", [] { return Sensor<CSensAx>(true); });
  both(rows, "16", "four recesses", [] { return SensorAl(); });
  both(rows, "17", "8 segments", [] { return Segments<CMSeg>(8); });
  rows.push_back(
      {"17", "8 segments, face planes", 0, [] { return InPolePlanes(Segments<CMSeg>(8)); }});
  rows.push_back(
      {"17", "4 poles, pole planes", 0, [] { return InPolePlanes(WholePoles<CMSeg>(4)); }});
  // clang-format off
  both(rows, "18", "8 blocks", [] { return EightBlockKit(); }, 182e3);
  // clang-format on
  return rows;
}

double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}
double WallSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The best of three samples of computations per second (each at least 0.2 s of `clock`).
double BestRate(CQuelix2EDoc& doc, double (*clock)()) {
  double best = 0.0;
  for (int sample = 0; sample < 3; ++sample) {
    const double start = clock();
    int runs = 0;
    double spent = 0.0;
    do {
      doc.OnStartComputation();
      ++runs;
      spent = clock() - start;
    } while (spent < 0.2);
    best = std::max(best, runs / spent);
  }
  return best;
}

std::vector<double> Results(const CMagnet& m) {
  std::vector<double> v;
  for (int a = CMagnet::kB1; a <= CMagnet::kB3; ++a)
    for (long i = 0; i < m.m_aResults[a].GetSize(); ++i) v.push_back(m.m_aResults[a][i]);
  return v;
}

// The hash of the result arrays of a computed magnet and of the Fourier sums of its field:
// over the path's length from its equally spaced abscissa (one transform), and over 2 pi with
// the abscissa taken as radians (a line's abscissa in mm spans no whole number of steps there:
// the sums order by order; a circle's in degrees does, so its rows hash the transform twice).
std::uint64_t ResultBits(const CMagnet& m) {
  BitsHash hash;
  for (const CDoubleArray& a : m.m_aResults) hash.Add(a);
  const long n = m.m_aResults[CMagnet::kAbscissa].GetSize();
  if (n < 2) return hash.h;
  CDoubleArray fourier[8], waves;
  const CDoubleArray& x = m.m_aResults[CMagnet::kAbscissa];
  EvaluateLinearFourier(m.m_aResults, n, n / 2 + 1, x[n - 1] - x[0], fourier, &waves);
  for (const CDoubleArray& a : fourier) hash.Add(a);
  EvaluateCircularFourier(m.m_aResults, n, n / 2 + 1, 2.0 * 3.141592653589793, 1.0, fourier);
  for (const CDoubleArray& a : fourier) hash.Add(a);
  return hash.h;
}

bool Selected(const Row& row, int argc, char** argv) {
  int nWords = 0;
  for (int i = 1; i < argc; ++i) nWords += std::strcmp(argv[i], "--bits") != 0;
  if (nWords == 0) return true;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == row.type || std::strstr(row.configuration, argv[i]) != nullptr) return true;
    if (word == std::string(row.type) + ":" + row.configuration) return true;
  }
  return false;
}

// The result bits of every selected row (see --bits above).
int PrintBits(int argc, char** argv) {
  for (const Row& row : Rows()) {
    if (!Selected(row, argc, argv)) continue;
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    const std::uint32_t n = row.nPathType != 0 ? 360 : 100;
    PutBenchMagnet(doc, row.make(), std::atoi(row.type), row.nPathType, kAccuracy, n, n);
    const int previous = SetComputeThreads(1);
    doc.OnStartComputation();
    SetComputeThreads(previous);
    std::printf("%-4s %-24s %-6s %016llx\n", row.type, row.configuration,
                row.nPathType != 0 ? "circle" : "line",
                static_cast<unsigned long long>(ResultBits(*doc.m_pMagnet)));
    std::fflush(stdout);
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--bits") == 0) return PrintBits(argc, argv);
  std::printf(
      "Start Computation at %g T; one core: CPU time on one worker; all cores: wall time on %d "
      "workers; error: worst |B - B(%g T)|, T\n",
      kAccuracy, ComputeThreadCount(), kReferenceAccuracy);
  std::printf(
      "reference library: quoted points/s on this machine kind (it cannot be installed here)\n\n");
  std::printf("%-4s %-24s %-6s %12s %12s %7s %5s %10s %8s\n", "type", "configuration", "path",
              "1 core p/s", "all p/s", "speedup", "same", "error", "x lib");
  for (const Row& row : Rows()) {
    if (!Selected(row, argc, argv)) continue;
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&doc);
    CMagnet* m = row.make();
    const std::uint32_t n = row.nPathType != 0 ? 360 : 100;
    PutBenchMagnet(doc, m, std::atoi(row.type), row.nPathType, kAccuracy, n, n);
    // The per-pole layouts count N per pole: the number of points the document lays out.
    const int previous = SetComputeThreads(1);
    doc.OnStartComputation();
    const double points = static_cast<double>(doc.m_pMagnet->m_aResults[0].GetSize());
    const std::vector<double> one = Results(*doc.m_pMagnet);
    const double oneRate = points * BestRate(doc, &ProcessSeconds);
    SetComputeThreads(0);
    doc.OnStartComputation();
    const bool bSame = Results(*doc.m_pMagnet) == one;
    const double allRate = points * BestRate(doc, &WallSeconds);
    doc.m_dAccuracy = kReferenceAccuracy;
    doc.OnStartComputation();
    const std::vector<double> reference = Results(*doc.m_pMagnet);
    SetComputeThreads(previous);
    double error = 0.0;
    for (std::size_t i = 0; i < one.size() && i < reference.size(); ++i)
      error = std::max(error, std::fabs(one[i] - reference[i]));
    if (one.size() != reference.size() || one.empty()) error = NAN;
    char lib[16] = "";
    if (row.dLibraryRate > 0) std::snprintf(lib, sizeof lib, "%.2f", oneRate / row.dLibraryRate);
    std::printf("%-4s %-24s %-6s %12.0f %12.0f %7.2f %5s %10.2e %8s\n", row.type, row.configuration,
                row.nPathType != 0 ? "circle" : "line", oneRate, allRate, allRate / oneRate,
                bSame ? "yes" : "NO", error, lib);
    std::fflush(stdout);
  }
  return 0;
}
