// Every magnet type at the largest pole, segment or block count its input dialog accepts on
// each path, in the configurations that give a point the most to sum (plates, a counter-magnet,
// distortions, segments), and the time and work that Start Computation takes to return after a
// cancel.
// The cancel test and the cancel benchmark share them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "document/ActiveDocument.h"
#include "document/CForceDiscretDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/MessagePump.h"
#include "support/ExampleMagnets.h"
#include "magnet/PointLayout.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cuboid/CuboidLimits.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/AlZyl/CAlZyl.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "magnets/cylinder/CylinderLimits.h"
#include "magnets/cylinder/DiZyl/CDiZyl.h"
#include "magnets/cylinder/Halbach/CHalbach.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/MachineLimits.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/AxSeg/CAxSeg.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/segments/RadSeg/CRadSeg.h"
#include "magnets/segments/SegmentPoles.h"
#include "magnets/sensor/SensAl/CSensAl.h"
#include "magnets/sensor/SensAx/CSensAx.h"
#include "magnets/sensor/SensDi/CSensDi.h"

namespace largest_magnets {

using example_magnets::Machine2D;
using example_magnets::Ring;
using example_magnets::With;

// Ring segments of the most poles, alternately magnetised.
template <class Magnet>
Magnet* Segments() {
  const int p = static_cast<int>(kSegmentPoleCount.hi);
  Magnet* m = example_magnets::Segments<Magnet>(p);
  for (int k = 1; k <= p; ++k) m->m_aPolarity[k] = k % 2 == 1 ? 1 : -1;
  return m;
}

// The largest count of a range.
constexpr int Most(const ValueRange& range) { return static_cast<int>(range.hi); }

// The cuboids: 40 x 10 x 8 mm, Br 1.2 T, plates 1 mm above and below; circle r 24 mm at
// z 3.5 mm, line (-30, 2, 3.6) .. (30, -2, 3.5).
template <class Magnet>
Magnet* Cuboid(int nPoles) {
  auto* m = new Magnet;
  m->m_nPoles = nPoles, m->m_dLengthX = 40, m->m_dLengthY = 10, m->m_dLengthZ = 8;
  m->m_dRemanence = 1.2;
  m->m_dMeasRadius = 24, m->m_dMeasHeight = 3.5;
  m->m_dStartX = -30, m->m_dStartY = 2, m->m_dStartZ = 3.6;
  m->m_dEndX = 30, m->m_dEndY = -2, m->m_dEndZ = 3.5;
  m->m_bPlateTop = m->m_bPlateBottom = 1, m->m_dPlateDistance = 1;
  return m;
}

// One magnet on one path.
struct Row {
  int nType;
  const char* configuration;
  int nPathType;  // 1 circle, 0 line
  std::function<CMagnet*()> make;
};

// Every type on each path at the largest count its dialog accepts there.
inline std::vector<Row> Rows() {
  using namespace cylinder_limits;
  std::vector<Row> rows;
  // The same configuration on the circle and on the line, at each path's largest count.
  const auto both = [&rows](int nType, const char* config,
                            std::function<CMagnet*(int nPathType)> make) {
    rows.push_back({nType, config, 1, [make] { return make(1); }});
    rows.push_back({nType, config, 0, [make] { return make(0); }});
  };
  const auto most = [](const CylinderPoleLimits& poles, int nPathType) {
    return Most(nPathType != 0 ? poles.circle : poles.line);
  };
  both(1, "diametrical ring", [=](int path) { return Ring<CDiZyl>(most(kDiZylPoles, path)); });
  both(2, "256 poles", [=](int path) { return Ring<CMuZyl>(most(kMuZylPoles, path)); });
  both(3, "256 poles, top plate", [=](int path) {
    return With(Ring<CAxZyl>(most(kAxZylPoles, path)),
                [](CAxZyl& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  both(3, "256 poles, counter-magnet", [=](int path) {
    return With(Ring<CAxZyl>(most(kAxZylPoles, path)),
                [](CAxZyl& m) { m.m_bBearingBottom = 1, m.m_dMutualDistance = 2; });
  });
  both(4, "256 poles, distortion 0.5", [=](int path) {
    return With(Ring<CLaZyl>(most(kLaZylPoles, path)), [](CLaZyl& m) { m.m_dDistortion = 0.5; });
  });
  const int linSysPoles = Most(cuboid_limits::kLinSysPoles);
  both(5, "256 poles, two plates", [=](int) { return Cuboid<CLinSys>(linSysPoles); });
  both(5, "256 poles, top plate", [=](int) {
    return With(Cuboid<CLinSys>(linSysPoles), [](CLinSys& m) { m.m_bPlateBottom = 0; });
  });
  both(5, "256 poles, bow-shaped 0.5", [=](int) {
    return With(Cuboid<CLinSys>(linSysPoles), [](CLinSys& m) {
      m.m_bPlateTop = m.m_bPlateBottom = 0, m.m_dPlateDistance = 0;
      m.m_bBowShaped = 1, m.m_dDeformation = 0.5;
    });
  });
  const int machinePoles = Most(machine_limits::kPoles);
  both(6, "256 poles", [=](int) { return Machine2D<CMu2D>(machinePoles); });
  both(7, "256 poles", [=](int) { return Machine2D<CRad2D>(machinePoles); });
  rows.push_back({8, "256 poles", 1, [=] { return Ring<CRadZyl>(most(kRadZylPoles, 1)); }});
  rows.push_back({8, "1e6 poles", 0, [=] { return Ring<CRadZyl>(most(kRadZylPoles, 0)); }});
  both(9, "120 poles, continuous", [](int) {
    return With(Ring<CHalbach>(Most(kHalbachPoles)),
                [](CHalbach& m) { m.m_bSegmented = 0, m.m_dSegmentsPerPole = 0; });
  });
  both(9, "120 poles, 40 segments per pole", [](int) {
    return With(Ring<CHalbach>(Most(kHalbachPoles)), [](CHalbach& m) {
      m.m_bSegmented = 1, m.m_dSegmentsPerPole = kHalbachSegmentsPerPole.hi;
    });
  });
  both(10, "8 segments, top plate", [](int) {
    return With(Segments<CAxSeg>(), [](CAxSeg& m) { m.m_bPlateTop = 1, m.m_dPlateDistance = 2; });
  });
  // Two plates only on the line (the circle takes one plate), beyond the line's ends at z -+6.
  rows.push_back({10, "8 segments, two plates", 0, [] {
                    return With(Segments<CAxSeg>(), [](CAxSeg& m) {
                      m.m_bPlateTop = m.m_bPlateBottom = 1, m.m_dPlateDistance = 2.5;
                    });
                  }});
  // The segmented cuboid's poles 4 mm long with gaps of 1 mm, from x = -20 mm.
  const int cubSegPoles = Most(cuboid_limits::kCubSegPoles);
  const auto cubSeg = [cubSegPoles](bool bBottomPlate) {
    return With(Cuboid<CCubSeg>(cubSegPoles), [=](CCubSeg& m) {
      m.m_bPlateBottom = bBottomPlate ? 1 : 0;
      for (int i = 1; i <= cubSegPoles; ++i)
        m.m_aPoleStart[i] = -20.0 + 5.0 * (i - 1), m.m_aPoleEnd[i] = -16.0 + 5.0 * (i - 1);
    });
  };
  both(11, "8 segments, two plates", [=](int) { return cubSeg(true); });
  both(11, "8 segments, top plate", [=](int) { return cubSeg(false); });
  both(12, "8 segments", [](int) { return Segments<CRadSeg>(); });
  both(13, "256 poles, distortion 0.5", [=](int path) {
    return With(Ring<CAlZyl>(most(kAlZylPoles, path)), [](CAlZyl& m) { m.m_dDistortion = 0.5; });
  });
  both(14, "four recesses", [](int) { return example_magnets::Sensor<CSensDi>(true); });
  both(15, "four recesses", [](int) { return example_magnets::Sensor<CSensAx>(true); });
  both(16, "four recesses", [](int) { return example_magnets::Sensor<CSensAl>(true); });
  both(17, "8 segments", [](int) { return Segments<CMSeg>(); });
  static_assert(cuboid_limits::kKitBlocks.hi == 8, "the kit of the most blocks has eight");
  both(18, "8 blocks", [](int) { return example_magnets::EightBlockKit(); });
  return rows;
}

// Makes the row's magnet the document's, on its path at dAccuracy: the line in 100 intervals,
// the circle with the field values the type's layout lays out by default for its poles (the
// type table installed, InstallMagnetTypeTable); the force in the most divisions the dialog
// accepts.
inline void PutRow(CQuelix2EDoc& doc, const Row& row, double dAccuracy) {
  doc.m_nForceDivR = doc.m_nForceDivPhi = CForceDiscretDlg::kMaxDivisions;
  CMagnet* m = row.make();
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = row.nType;
  doc.m_nPathType = row.nPathType;
  doc.m_dAccuracy = dAccuracy;
  m->m_nPoints =
      row.nPathType == 0 ? 100 : DefaultPointsForPathType(doc.MagnetLayout(), 1, m->m_nPoles);
  doc.m_nPathPoints = static_cast<std::uint32_t>(
      FieldValueCount(doc.MagnetLayout(), row.nPathType, m->m_nPoints, m->m_nPoles));
  m->ResetResults();
}

// The processor time each thread of the program has had so far, s by thread id: utime and
// stime of /proc/self/task/<id>/stat (whole clock ticks).
inline std::map<long, double> ThreadTimes() {
  std::map<long, double> times;
  const double tick = static_cast<double>(sysconf(_SC_CLK_TCK));
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
    std::ifstream file(task.path() / "stat");
    std::string line;
    std::getline(file, line);
    // The fields after the thread's name, which is in parentheses and may hold blanks: the
    // state (field 3) ... utime (14), stime (15).
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos) continue;  // the thread ended meanwhile
    std::istringstream fields(line.substr(close + 1));
    std::string skipped;
    for (int k = 3; k <= 13; ++k) fields >> skipped;
    double utime = 0.0, stime = 0.0;
    if (fields >> utime >> stime) times[std::stol(task.path().filename())] = (utime + stime) / tick;
  }
  return times;
}

// The most processor time one thread had from `before` to `after` (a thread that began
// meanwhile: all of its time), s.
inline double MostThreadTimeBetween(const std::map<long, double>& before,
                                    const std::map<long, double>& after) {
  double most = 0.0;
  for (const auto& [id, t] : after) {
    const auto earlier = before.find(id);
    most = std::max(most, t - (earlier != before.end() ? earlier->second : 0.0));
  }
  return most;
}

// What one cancelled Start Computation showed. The times are of the clock on the wall, which a
// loaded machine stretches. The work is the processor time of the thread that worked most,
// which it does not: on a machine with a core for each thread that is the time on the wall,
// and a loop that goes on after the cancel keeps its thread working.
struct CancelTiming {
  bool bCancelled = false;    // the cancel came while the computation ran
  double dLatency = 0.0;      // s from the cancel to Start Computation's return
  double dLongestGap = 0.0;   // s, the longest time without a run of the pump, from the cancel on
  double dDuration = 0.0;     // s from the start to the return
  double dLatencyWork = 0.0;  // processor s of one thread from the cancel to the return, the most
  double dLongestGapWork = 0.0;  // processor s of one thread between two runs of the pump from
                                 // the cancel on (and from the last to the return), the most
};

// Runs Start Computation on the document's magnet and presses Cancel Computation in the first
// run of the message pump at least dDelay seconds after the start.
inline CancelTiming StartAndCancel(CQuelix2EDoc& doc, double dDelay) {
  using Clock = std::chrono::steady_clock;
  const auto seconds = [](Clock::duration d) { return std::chrono::duration<double>(d).count(); };
  CancelTiming timing;
  const Clock::time_point start = Clock::now();
  Clock::time_point cancelled{}, lastPump{};
  std::map<long, double> workCancelled, workLastPump;  // of each thread
  MessagePumpHook previous = SetMessagePumpHook([&]() -> BOOL {
    const Clock::time_point now = Clock::now();
    if (timing.bCancelled) {
      timing.dLongestGap = std::max(timing.dLongestGap, seconds(now - lastPump));
      std::map<long, double> workNow = ThreadTimes();
      timing.dLongestGapWork =
          std::max(timing.dLongestGapWork, MostThreadTimeBetween(workLastPump, workNow));
      workLastPump = std::move(workNow);
    }
    lastPump = now;
    if (!timing.bCancelled && seconds(now - start) >= dDelay) {
      workCancelled = workLastPump = ThreadTimes();
      doc.OnCancelComputation();
      timing.bCancelled = true;
      cancelled = now;
    }
    return TRUE;
  });
  doc.OnStartComputation();
  const Clock::time_point end = Clock::now();
  const std::map<long, double> workEnd = ThreadTimes();
  SetMessagePumpHook(std::move(previous));
  timing.dDuration = seconds(end - start);
  if (timing.bCancelled) {
    timing.dLatency = seconds(end - cancelled);
    timing.dLongestGap = std::max(timing.dLongestGap, seconds(end - lastPump));
    timing.dLatencyWork = MostThreadTimeBetween(workCancelled, workEnd);
    timing.dLongestGapWork =
        std::max(timing.dLongestGapWork, MostThreadTimeBetween(workLastPump, workEnd));
  }
  return timing;
}

}  // namespace largest_magnets
