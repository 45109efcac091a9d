// The accuracy of a computed path against a reference field, as the user meets it: a magnet put
// into a document on a circle or a straight line, computed at 1e-4, 1e-6 and 1e-8 T (or the
// accuracies a test names); each time the points whose field is not within twice the accuracy
// (or the multiple a test names) of the reference are counted, with the points where the field
// has no finite value, and either none missed and no message came, or the one message after the
// computation tells at least as many values short of their accuracy and at most the path's
// points.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "support/ComputingDocTest.h"
#include "support/CylinderTestSupport.h"
#include "support/ExampleMagnets.h"
#include "support/SectorReference.h"
#include "support/TestMath.h"

// A path to check: the circle of radius r at height z (40 field values), or the straight line
// from `start` to `end` in 40 intervals (or nIntervals); the results in cylindrical components
// (nResultCsys 1, the rings) or Cartesian ones (0, the cuboids).
struct CheckedPath {
  bool bCircle = true;
  double r = 0.0, z = 0.0;
  double start[3] = {0, 0, 0}, end[3] = {0, 0, 0};
  int nResultCsys = 1;
  long nIntervals = 40;

  static CheckedPath Circle(double r, double z, int nResultCsys = 1) {
    CheckedPath p;
    p.r = r, p.z = z, p.nResultCsys = nResultCsys;
    return p;
  }
  static CheckedPath Line(const double (&s)[3], const double (&e)[3], int nResultCsys = 1) {
    CheckedPath p;
    p.bCircle = false;
    for (int a = 0; a < 3; ++a) p.start[a] = s[a], p.end[a] = e[a];
    p.nResultCsys = nResultCsys;
    return p;
  }
};

// The reference field at a path's point in the components of the path's result frame
// (cylindrical at phi, or Cartesian): of the point's distance from the axis, angle and height
// (r mm, phi rad, z mm), or (AtPlace) of its place (x, y, z mm), for a body written in the
// Cartesian frame (the cuboids), which takes a line's point where the path lays it out, not
// through its r and phi (a few roundings off it), and the circle's at (r cos phi, r sin phi).
class PathReference {
 public:
  using Field3 = sector_reference::Field3;
  using Place = std::function<Field3(double x, double y, double z)>;

  PathReference() = default;
  // Of (r, phi, z).
  template <class F>
  requires(!std::is_same_v<std::decay_t<F>, PathReference> &&
           std::is_invocable_r_v<Field3, const F&, double, double, double>) PathReference(F field)
      : m_polar(std::move(field)) {}
  // Of the place (x, y, z).
  static PathReference AtPlace(Place field) {
    PathReference reference;
    reference.m_place = std::move(field);
    return reference;
  }

  // At (r, phi, z) (a reference of places at r cos phi, r sin phi).
  Field3 operator()(double r, double phi, double z) const {
    return m_place ? m_place(r * std::cos(phi), r * std::sin(phi), z) : m_polar(r, phi, z);
  }
  // At a path's point laid out at (r, phi, z), its place (x, y, z).
  Field3 At(double r, double phi, double x, double y, double z) const {
    return m_place ? m_place(x, y, z) : m_polar(r, phi, z);
  }

 private:
  std::function<Field3(double r, double phi, double z)> m_polar;
  Place m_place;
};

// The accuracies a path is computed at (T) and the bound of each value's deviation from the
// reference: dBoundFactor times the accuracy. The points where bNoValue(i) holds (none when not
// given) lie where the field has no finite value (on an edge line of a body): each must be told.
struct PathChecks {
  std::vector<double> accuracies = {1e-4, 1e-6, 1e-8};
  double dBoundFactor = 2.0;
  std::function<bool(long)> bNoValue = nullptr;
};

class PathAccuracyTest : public ComputingDocTest {
 protected:
  // `m` (taken over by the document) on `path`, computed at the accuracies of `checks` against
  // `reference`; the points where bSkip(i) holds are not compared (none when not given). Returns
  // the number of values told at each accuracy (0 without a message).
  template <class Magnet>
  std::vector<long> ExpectPathRightOrTold(Magnet* m, const PathReference& reference,
                                          const CheckedPath& path,
                                          const std::function<bool(long)>& bSkip = nullptr,
                                          const PathChecks& checks = {}) {
    SCOPED_TRACE(Where(path));
    const long nIntervals = path.nIntervals;
    std::vector<long> told;
    std::vector<sector_reference::Field3> want;
    for (long i = 0; i <= nIntervals; ++i) {
      double r, phi, z, x, y;
      PointOf(path, i, r, phi, z, x, y);
      want.push_back(bSkip && bSkip(i) ? sector_reference::Field3{}
                                       : reference.At(r, phi, x, y, z));
    }
    example_magnets::PutPath(*m, path.bCircle, path.r, path.z, path.start, path.end);
    PutOnPath(doc, m, path.bCircle ? 1 : 0, nIntervals);
    doc.m_nResultCsys = path.nResultCsys;
    for (double accuracy : checks.accuracies) {
      SCOPED_TRACE(::testing::Message() << "at " << accuracy);
      told.push_back(0);
      doc.m_dAccuracy = accuracy;
      m->ResetResults();
      const std::size_t nMessages = ui.MessageTexts().size();
      ComputeOnDocumentPath(doc);
      EXPECT_EQ(m->m_aResults[0].GetSize(), nIntervals + 1);
      if (m->m_aResults[0].GetSize() != nIntervals + 1) continue;
      const double bound = checks.dBoundFactor * accuracy;
      long nMissed = 0;
      ::testing::Message missed;  // the values of the points that missed
      for (long i = 0; i <= nIntervals; ++i) {
        if (bSkip && bSkip(i)) continue;
        if (checks.bNoValue && checks.bNoValue(i)) {
          missed << "\n  point " << i << ": no finite value";
          ++nMissed;
          continue;
        }
        bool bMissed = false;
        for (int c = 0; c < 3; ++c)
          bMissed = bMissed || !(std::fabs(m->m_aResults[1 + c][i] - want[i][c]) <= bound);
        if (bMissed)
          for (int c = 0; c < 3; ++c)
            missed << "\n  point " << i << " component " << c << ": " << m->m_aResults[1 + c][i]
                   << ", reference " << want[i][c];
        nMissed += bMissed;
      }
      const std::vector<CString> messages = ui.MessageTexts();
      EXPECT_GE(messages.size(), nMessages);
      if (nMissed == 0 && messages.size() == nMessages) continue;
      EXPECT_EQ(messages.size(), nMessages + 1) << nMissed << " points missed, untold:" << missed;
      if (messages.size() != nMessages + 1) continue;
      long nTold = 0;
      EXPECT_EQ(std::sscanf(messages.back().c_str(), "Attention, %ld field value", &nTold), 1);
      EXPECT_GE(nTold, nMissed) << "missed:" << missed;
      EXPECT_LE(nTold, nIntervals + 1);
      told.back() = nTold;
    }
    return told;
  }

  // Point i of the path as laid out, and its place (x, y): on the circle at i 360/40 degrees (at
  // r cos phi, r sin phi; at a whole number of quarter turns, 4 i a multiple of the intervals,
  // exactly on the axes' planes), on the line at i/40 of the way (or i/nIntervals; its angle
  // atan2(y, x); the checked lines keep off the axis).
  static void PointOf(const CheckedPath& path, long i, double& r, double& phi, double& z, double& x,
                      double& y) {
    const double t = static_cast<double>(i) / path.nIntervals;
    if (path.bCircle) {
      r = path.r, phi = 2 * kPi * t, z = path.z;
      x = r * std::cos(phi), y = r * std::sin(phi);
      if (4 * i % path.nIntervals == 0) {
        const long quarter = 4 * i / path.nIntervals % 4;
        x = quarter == 0 ? r : quarter == 2 ? -r : 0.0;
        y = quarter == 1 ? r : quarter == 3 ? -r : 0.0;
      }
      return;
    }
    x = path.start[0] + (path.end[0] - path.start[0]) * t;
    y = path.start[1] + (path.end[1] - path.start[1]) * t;
    r = std::hypot(x, y), phi = std::atan2(y, x);
    z = path.start[2] + (path.end[2] - path.start[2]) * t;
  }

 private:
  static std::string Where(const CheckedPath& path) {
    char text[160];
    if (path.bCircle)
      std::snprintf(text, sizeof text, "circle r %.10g z %.10g", path.r, path.z);
    else
      std::snprintf(text, sizeof text, "line (%.10g, %.10g, %.10g) .. (%.10g, %.10g, %.10g)",
                    path.start[0], path.start[1], path.start[2], path.end[0], path.end[1],
                    path.end[2]);
    return text;
  }
};
