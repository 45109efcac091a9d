// Update handlers of the document's commands: the Magnets menu and "Motor Characteristics".
// A magnet input command is enabled while the document has no magnet or one of its own type
// (another type needs a new document), and never while a computation runs: an input would
// replace or resize the magnet under the running loop.
#include "document/CCmdUI.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"

void CQuelix2EDoc::OnUpdateMagnetInput(CCmdUI* pCmdUI, int nType) {
  pCmdUI->Enable(!ComputationRunning() && (m_nMagnetType == 0 || m_nMagnetType == nType));
}

void CQuelix2EDoc::OnUpdateMotorCharacteristics(CCmdUI* pCmdUI) {
  pCmdUI->Enable(FactsOfType(m_nMagnetType).bMotorCharacteristics && m_pMagnet != nullptr &&
                 m_pMagnet->m_bMotor > 0);
}
