#include "support/CylinderTestSupport.h"

#include "magnet/CMagnet.h"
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
