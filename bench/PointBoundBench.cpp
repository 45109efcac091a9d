// The work of one field point at the finest accuracy, for the hardest points of each magnet
// type (near a wall or a face, near a pole boundary): one field component under a PointScope
// with the default bound. Every case must finish or stop at the bound in well under a second.
// Counters: the kernel evaluations the point charged and whether it hit the bound (1) or not.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "magnets/cylinder/AlZyl/AlZylField.h"
#include "magnets/cylinder/AxZyl/AxZylField.h"
#include "magnets/cylinder/DiZyl/DiZylField.h"
#include "magnets/cylinder/Halbach/HalbachField.h"
#include "magnets/cylinder/LaZyl/LaZylField.h"
#include "magnets/cylinder/MuZyl/MuZylField.h"
#include "magnets/cylinder/RadZyl/RadZylField.h"
#include "numerics/PointBudget.h"

namespace {

constexpr double kAccuracy = 1e-8;  // T, the finest accuracy of the dialogs
constexpr double kDeg = std::numbers::pi / 180.0;

// One component at one point: component c at (r, phi, z).
using PointField = std::function<double(int c, double r, double phi, double z)>;

void RunPoint(benchmark::State& state, const PointField& field, int c, double r, double phi,
              double z) {
  long evaluations = 0;
  bool exhausted = false;
  for (auto _ : state) {
    PointScope scope;
    benchmark::DoNotOptimize(field(c, r, phi, z));
    evaluations = scope.Evaluations();
    exhausted = scope.Exhausted();
  }
  state.counters["evaluations"] = static_cast<double>(evaluations);
  state.counters["exhausted"] = exhausted ? 1.0 : 0.0;
}

// Ri 5, Ro 10, h 8 mm and 4 poles where a type has them; points 1e-3 mm outside the outer
// wall, 0.3 mm above the top face, 1e-6 mm off the outer top edge (where the compute loop's wall
// guard leaves a point), 1 degree from a pole boundary; the axially multipolar ring also 5e-6 mm
// above its top face (just outside the face rule's band), where its face kernels peak.
const PointField kLaZyl = [](int c, double r, double phi, double z) {
  const LaZylMagnet m{5, 10, 8, 4, 1.0, 1.0, 1.2};
  return LaZylField(m, kAccuracy, c, r, phi, z);
};
const PointField kAlZyl = [](int c, double r, double phi, double z) {
  return AlZylField(AlZylGeometry{5, 10, 8, 4, 1.0, 1.0}, 1.2, kAccuracy, c, r, phi, z);
};
const PointField kMuZyl = [](int c, double r, double phi, double z) {
  return MuZylField(MuZylGeometry{5, 10, 8}, 4, 1.2, kAccuracy, c, r, phi, z);
};
const PointField kAxZyl = [](int c, double r, double phi, double z) {
  AxZylArrangement a;
  a.geometry = {5, 10, 8};
  a.nPoles = 4;
  a.dRemanence = 1.2;
  return AxZylField(a, kAccuracy, c, r, phi, z);
};
const PointField kRadZyl = [](int c, double r, double phi, double z) {
  return RadZylField(RadZylMagnet{{5, 10, 8}, 4, 1.2}, kAccuracy, c, r, phi, z);
};
const PointField kDiZyl = [](int c, double r, double phi, double z) {
  return DiZylField(DiZylGeometry{5, 10, 8}, 1.2, kAccuracy, c, r, phi, z);
};
const PointField kHalbach = [](int c, double r, double phi, double z) {
  HalbachGeometry g{5, 10, 8, 4, 0, 1.25, true};  // continuously magnetised
  return HalbachField(g, kAccuracy, c, r, phi, z);
};

struct Case {
  const char* name;
  const PointField* field;
  double r, phi, z;
};

const Case kCases[] = {
    {"LaZyl/beside_outer_wall", &kLaZyl, 10.001, 1 * kDeg, 0.0},
    {"LaZyl/on_the_wall_guard", &kLaZyl, 10.000001, 1 * kDeg, 0.0},
    {"LaZyl/at_the_top_edge", &kLaZyl, 10.000001, 1 * kDeg, 4.000001},
    {"LaZyl/above_top_face", &kLaZyl, 9.0, 1 * kDeg, 4.3},
    {"AlZyl/beside_outer_wall", &kAlZyl, 10.001, 1 * kDeg, 0.0},
    {"AlZyl/at_the_top_edge", &kAlZyl, 10.000001, 1 * kDeg, 4.000001},
    {"AlZyl/above_top_face", &kAlZyl, 9.0, 1 * kDeg, 4.3},
    {"MuZyl/beside_outer_wall", &kMuZyl, 10.001, 1 * kDeg, 0.0},
    {"MuZyl/at_the_top_edge", &kMuZyl, 10.000001, 1 * kDeg, 4.000001},
    {"MuZyl/above_top_face", &kMuZyl, 9.0, 1 * kDeg, 4.3},
    {"AxZyl/beside_outer_wall", &kAxZyl, 10.001, 1 * kDeg, 0.0},
    {"AxZyl/at_the_top_edge", &kAxZyl, 10.000001, 1 * kDeg, 4.000001},
    {"AxZyl/above_top_face", &kAxZyl, 9.0, 1 * kDeg, 4.3},
    {"AxZyl/5um_above_top_face", &kAxZyl, 7.5, 45 * kDeg, 4.000005},
    {"AxZyl/5um_above_a_pole_boundary", &kAxZyl, 7.5, 90 * kDeg, 4.000005},
    {"RadZyl/beside_outer_wall", &kRadZyl, 10.001, 1 * kDeg, 0.0},
    {"RadZyl/at_the_top_edge", &kRadZyl, 10.000001, 1 * kDeg, 4.000001},
    {"RadZyl/above_top_face", &kRadZyl, 9.0, 1 * kDeg, 4.4},
    {"DiZyl/beside_outer_wall", &kDiZyl, 10.001, 1 * kDeg, 0.0},
    {"DiZyl/at_the_top_edge", &kDiZyl, 10.000001, 1 * kDeg, 4.000001},
    {"DiZyl/above_top_face", &kDiZyl, 9.0, 1 * kDeg, 4.3},
    {"Halbach/in_the_bore", &kHalbach, 4.6, 47 * kDeg, 0.7},
    {"Halbach/beside_outer_wall", &kHalbach, 10.001, 1 * kDeg, 0.0},
    {"Halbach/at_the_top_edge", &kHalbach, 10.000001, 1 * kDeg, 4.000001},
};

const bool kRegistered = [] {
  for (const Case& k : kCases)
    for (int c = 0; c < 3; ++c)
      benchmark::RegisterBenchmark(
          (std::string(k.name) + "/B" + std::to_string(c + 1)).c_str(),
          [k, c](benchmark::State& s) { RunPoint(s, *k.field, c, k.r, k.phi, k.z); })
          ->Unit(benchmark::kMillisecond)
          ->Iterations(1);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
