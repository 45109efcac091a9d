/*
 * Runs a document's magnet computation on its path, straight for path type 0 and circular for any
 * other, and builds on that run a ready computed ring and a computation cancelled part-way.
 */
#include "support/CylinderTestSupport.h"

#include "magnet/CMagnet.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "support/ScopedPump.h"
#include "support/ScriptedUi.h"

void ComputeOnDocumentPath(CQuelix2EDoc& doc) {
  if (doc.m_pMagnet == nullptr) return;
  doc.m_bIdle = 0;
  if (doc.m_nPathType == 0)
    doc.m_pMagnet->ComputeLinear();
  else
    doc.m_pMagnet->ComputeCircular();
  doc.m_bIdle = 1;
}

// Four poles times 90 points give the 360 listed values.
void PutListedRing(CQuelix2EDoc& doc) {
  // clang-format off
  CMuZyl& m = PutCylinder<CMuZyl>(doc, {.dRemanence = 1.2, .dInnerRadius = 5, .dOuterRadius = 10,
                                        .dHeight = 8, .dMeasRadius = 11, .dMeasHeight = 1,
                                        .nPoles = 4, .nPoints = 90});
  // clang-format on
  doc.m_nPathType = 1;
  m.ResetResults();
  doc.m_nPathPoints = doc.LayoutPathPoints();
  ComputeOnDocumentPath(doc);
}

// The fourth pump sets the idle mark that ComputeOnDocumentPath cleared, and that is the cancel.
std::vector<CString> ComputeCancelledInTheForceStage(CQuelix2EDoc& doc) {
  ScriptedUi ui;
  int pumps = 0;
  ScopedPump pump([&] {
    if (++pumps == 3 + 1) doc.m_bIdle = 1;
    return TRUE;
  });
  ComputeOnDocumentPath(doc);
  return ui.MessageTexts();
}
