// Test cylinders: the values the tests give a cylinder type's magnet (any class with the
// cylinder's members, CMuZyl, CAxZyl ...) and its place in a document. Name only what a test
// needs (designated initialisers); the rest stays 0.
//
//   CMuZyl& m = PutCylinder<CMuZyl>(doc, {.dRemanence = 1.2, .dInnerRadius = 5,
//                                         .dOuterRadius = 10, .dHeight = 8, .nPoles = 4});
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "support/RecordRobustness.h"
#include "platform/Types.h"

struct CylinderValues {
  double dRemanence = 0.0;                                       // T
  double dInnerRadius = 0.0, dOuterRadius = 0.0, dHeight = 0.0;  // mm
  double dMeasRadius = 0.0, dMeasHeight = 0.0;                   // mm, circular path
  double dStartX = 0.0, dStartY = 0.0, dStartZ = 0.0;            // mm, straight path
  double dEndX = 0.0, dEndY = 0.0, dEndZ = 0.0;
  std::int32_t nPoles = 0;
  std::uint32_t nPoints = 0;
  CString strDescription = {};
};

template <class Magnet>
void SetCylinderValues(Magnet& m, const CylinderValues& v) {
  m.m_dRemanence = v.dRemanence;
  m.m_dInnerRadius = v.dInnerRadius;
  m.m_dOuterRadius = v.dOuterRadius;
  m.m_dHeight = v.dHeight;
  m.m_dMeasRadius = v.dMeasRadius;
  m.m_dMeasHeight = v.dMeasHeight;
  m.m_dStartX = v.dStartX, m.m_dStartY = v.dStartY, m.m_dStartZ = v.dStartZ;
  m.m_dEndX = v.dEndX, m.m_dEndY = v.dEndY, m.m_dEndZ = v.dEndZ;
  m.m_nPoles = v.nPoles;
  m.m_nPoints = v.nPoints;
  m.m_strDescription = v.strDescription;
}

// A new magnet of the class with the values `v` as the document's magnet (the one before is
// deleted) and the class's type code as the document's type. Results are not touched.
template <class Magnet>
Magnet& PutCylinder(CQuelix2EDoc& doc, const CylinderValues& v) {
  auto* m = new Magnet;
  SetCylinderValues(*m, v);
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  return *m;
}

// Computes the document's magnet on the document's path as the compute command does it (with
// the computing mark set while it runs).
void ComputeOnDocumentPath(CQuelix2EDoc& doc);

// A four-pole ring computed on its circle as the document's magnet: its 360 values are listed on
// five printed pages (36 kB of PDF).
void PutListedRing(CQuelix2EDoc& doc);

// The same, cancelled in the force stage: the pump runs after each of the three passes, then
// while the force cells run on the workers (at the keep-alive interval) and once after them,
// and the cancel comes at the stage's first pump (earlier only if a pass outlasted the
// keep-alive interval: still a cancel). Returns the messages shown.
std::vector<CString> ComputeCancelledInTheForceStage(CQuelix2EDoc& doc);

// The numbers of a cylinder's record head (format 33, at the start of `record`) that damage must
// not slip through: remanence, radii, height, the circular path and the straight path's points,
// never anything but finite; the sizes no ring has (a height or outer radius not above 0, an
// inner radius below 0 or not below the outer radius, read from the record).
inline std::vector<RecordNumber> CylinderRecordNumbers(const std::vector<unsigned char>& record) {
  const double ri = RecordDouble(record, 8), ro = RecordDouble(record, 16);
  const double h = RecordDouble(record, 24);
  return {{"remanence", 0, {}},
          {"inner radius", 8, {-1.0, ro, 2.0 * ro}},
          {"outer radius", 16, {0.0, -ro, ri}},
          {"height", 24, {0.0, -h}},
          {"measuring radius", 32, {}},
          {"measuring height", 40, {}},
          {"start x", 48, {}},
          {"start y", 56, {}},
          {"start z", 64, {}},
          {"end x", 72, {}},
          {"end y", 80, {}},
          {"end z", 88, {}}};
}

// The record of a cylinder type's magnet with the values `v`, the type's own members as
// `setOwn` leaves them and nValues made-up results (StoredRecord).
template <class Magnet>
std::vector<unsigned char> CylinderRecord(const CylinderValues& v, long nValues,
                                          const std::function<void(Magnet&)>& setOwn = {}) {
  Magnet m;
  SetCylinderValues(m, v);
  if (setOwn) setOwn(m);
  return StoredRecord(m, nValues);
}

// Where a cylinder record's own part begins: after the head (12 numbers, p, N) and the
// description (a length byte and its characters).
inline std::size_t CylinderRecordTail(const std::vector<unsigned char>& record) {
  return 12 * 8 + 4 + 4 + 1 + record.at(12 * 8 + 4 + 4);
}

// A ring segment record's two poles as SetTwoSegmentPoles leaves them (10 .. 90 and
// 120 .. 300 degrees), read from `poles` on (start, end, polarity: 20 bytes a pole): the
// angles no pole may have (outside the turn, start not before end, overlapping its neighbour).
template <class Magnet>
void SetTwoSegmentPoles(Magnet& m) {
  m.m_aPoleStart[1] = 10, m.m_aPoleEnd[1] = 90, m.m_aPoleStart[2] = 120, m.m_aPoleEnd[2] = 300;
}
inline std::vector<RecordNumber> TwoSegmentPoleNumbers(std::size_t poles) {
  return {{"start of pole 1", poles, {-1.0, 90.0, 400.0}},
          {"end of pole 1", poles + 8, {10.0, 121.0, 361.0}},
          {"start of pole 2", poles + 20, {80.0, 300.0}},
          {"end of pole 2", poles + 28, {120.0, 360.5}}};
}
