#include "support/CylinderTestSupport.h"

#include "magnet/CMagnet.h"

void ComputeOnDocumentPath(CQuelix2EDoc& doc) {
  if (doc.m_pMagnet == nullptr) return;
  doc.m_bIdle = 0;
  if (doc.m_nPathType == 0)
    doc.m_pMagnet->ComputeLinear();
  else
    doc.m_pMagnet->ComputeCircular();
  doc.m_bIdle = 1;
}
