// The magnet types' record values with the ranges their dialogs accept, as the record tests of
// the document file take them: for every type a valid analysis (values inside every range, on
// both paths), each ranged value with its range on the path whose dialog holds it, and the
// values and combinations the input refuses. The ranges are written here as the dialogs state
// them (their messages "Enter a number between %1 and %2." and the checks after OK), not taken
// from the program.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "magnet/CMagnet.h"

class CQuelix2EDoc;

namespace record_limits {

using Change = std::function<void(CMagnet&)>;
using Set = std::function<void(CMagnet&, double)>;

// The document's path types.
inline constexpr int kCircle = 1, kLine = 0;

// One value of a record with the range its dialog accepts on the path type nPathType. A count
// (step not 0) lies beyond its range one step off; a number the next double off. A bound that
// other values of the record make unreachable (an inner radius at the largest outer radius) is
// left out (NaN).
struct Limit {
  std::string name;
  Set set;
  double lo, hi;
  int nPathType = kCircle;
  double step = 0.0;
};

// A record the input cannot make, on the path type nPathType.
struct Refusal {
  std::string name;
  Change change;
  int nPathType = kCircle;
};

// Every length of a record (mm): the magnet's sizes and places and its field path; no angle,
// count or motor value. Multiplying each scales the magnet and its path as a whole.
using Lengths = std::function<std::vector<double*>(CMagnet&)>;

struct TypeCase {
  int nType;
  std::function<CMagnet*()> make;
  Change valid;  // values inside every range: the file opens on both paths
  std::vector<Limit> limits;
  std::vector<Refusal> refused;  // values and combinations the input refuses
  Lengths lengths = {};
  double dMaxLength = 1e6;  // the largest length the type's dialogs take, mm
};

// Every type's case, types 1 to 18 in order.
std::vector<TypeCase> RecordLimitCases();

// The factors that scale the valid record as a whole to the ends of the dialogs' lengths: its
// largest length to t.dMaxLength (first) and its smallest (by magnitude, 0 left out) to 1e-6 mm.
std::pair<double, double> EndFactors(const TypeCase& t);
// Multiplies every length of `m` by k, scaling the magnet and its path as a whole; a length whose
// product rounds past the dialogs' range (1e-6 mm .. t.dMaxLength) is held to its end.
void ScaleLengths(const TypeCase& t, CMagnet& m, double k);

// Puts a new magnet of the case's type into `doc` on the path type nPathType, its results in
// that path's system (cylindrical on the circle, Cartesian on the line), and returns it.
CMagnet& PutNewMagnet(CQuelix2EDoc& doc, const TypeCase& t, int nPathType);

}  // namespace record_limits
