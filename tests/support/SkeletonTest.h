// The compute skeleton's tests (PathComputationTest, ComputePassesTest, PathGeometryTest,
// GuardEvaluationTest): a fixture with a windowless active document holding a test magnet of a
// type code's layout, the worker-thread setting for a scope, and a field function that records
// the points it is asked.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <tuple>
#include <utility>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/common/PathComputation.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"

// Sets the number of worker threads for the lifetime of the object.
class ScopedThreads {
 public:
  explicit ScopedThreads(int n) : m_previous(SetComputeThreads(n)) {}
  ~ScopedThreads() { SetComputeThreads(m_previous); }

 private:
  int m_previous;
};

// A field point as a field function received it.
struct FieldCall {
  int c;
  double r, phi, z;
  bool operator<(const FieldCall& o) const {
    return std::tie(c, r, phi, z) < std::tie(o.c, o.r, o.phi, o.z);
  }
};

// A field function that records its calls (from any thread) and answers with `value`.
class RecordingField {
 public:
  explicit RecordingField(std::function<double(int, double, double, double)> value)
      : m_value(std::move(value)) {}
  ComponentField Function() {
    return [this](int c, double r, double phi, double z, double) {
      {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.insert({c, r, phi, z});
        ++m_nCalls;
      }
      return m_value(c, r, phi, z);
    };
  }
  long Calls(int c) const {
    long n = 0;
    for (const FieldCall& k : m_calls) n += k.c == c ? 1 : 0;
    return n;
  }
  std::set<FieldCall> m_calls;
  long m_nCalls = 0;

 private:
  std::function<double(int, double, double, double)> m_value;
  std::mutex m_mutex;
};

class Skeleton : public ::testing::Test {
 protected:
  Skeleton() : active(&doc) {
    doc.m_dAccuracy = 1e-4;
    doc.m_bIdle = 0;
  }

  // A test magnet of the type code's layout on the circle (nPathType 1) or the line (0).
  template <class M = TestMagnet>
  M& Magnet(int nType, std::int32_t nPoles, std::uint32_t nPoints, int nPathType, int nCsys) {
    auto* m = new M(nType, nPoles, nPoints);
    m->m_fnTakePathSettings = [nPathType, nCsys](CMagnet& t) {
      t.m_nPathType = nPathType;
      t.m_nResultCsys = nCsys;
    };
    m->ResetResults();
    delete doc.m_pMagnet;
    doc.m_pMagnet = m;
    doc.m_nMagnetType = nType;
    return *m;
  }

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
};
