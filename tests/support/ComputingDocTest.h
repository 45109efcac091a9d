// The computation tests of a magnet type: a windowless document that is the active one while
// the fixture lives, a scripted user (no message may block) and a progress recorder; a magnet
// put into the document on a path.
//
//   class CubSegMagnet : public ComputingDocTest {};
//   CCubSeg& m = PutOnPath(doc, new CCubSeg, 1, 36);
//   doc.OnStartComputation();
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "support/ComputingTestMagnet.h"
#include "support/ScriptedUi.h"

// `m` as the document's magnet of its class's type (the one before is deleted) on the path
// (nPathType 1 circular, 0 straight) with N = nPoints, which is also the document's number of
// field values; its results reset.
template <class Magnet>
Magnet& PutOnPath(CQuelix2EDoc& doc, Magnet* m, int nPathType, std::uint32_t nPoints) {
  delete doc.m_pMagnet;
  doc.m_pMagnet = m;
  doc.m_nMagnetType = Magnet::kTypeCode;
  doc.m_nPathType = nPathType;
  doc.m_nPathPoints = nPoints;
  m->m_nPoints = nPoints;
  m->ResetResults();
  return *m;
}

class ComputingDocTest : public ::testing::Test {
 protected:
  ComputingDocTest() : active(&doc) {}

  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedActiveDocument active;
  ScriptedUi ui;
  ProgressRecorder progress;
};
