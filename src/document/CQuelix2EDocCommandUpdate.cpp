// Update handlers of the document's commands: the Magnets menu and "Motor Characteristics".
// A magnet input command is enabled while the document has no magnet or one of its own type
// (another type needs a new document), and never while a computation runs: an input would
// replace or resize the magnet under the running loop.
#include "document/CCmdUI.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"

namespace {

void UpdateInput(const CQuelix2EDoc& doc, CCmdUI* pCmdUI, int nType) {
  pCmdUI->Enable(doc.m_bIdle != 0 && (doc.m_nMagnetType == 0 || doc.m_nMagnetType == nType));
}

}  // namespace

void CQuelix2EDoc::OnUpdateCylinderDiametrical(CCmdUI* p) { UpdateInput(*this, p, 1); }
void CQuelix2EDoc::OnUpdateCylinderCircumferentiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 2); }
void CQuelix2EDoc::OnUpdateCylinderAxiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 3); }
void CQuelix2EDoc::OnUpdateCylinderLaterallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 4); }
void CQuelix2EDoc::OnUpdateCuboidMultipolar(CCmdUI* p) { UpdateInput(*this, p, 5); }
void CQuelix2EDoc::OnUpdate2DMachineCircumferentiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 6); }
void CQuelix2EDoc::OnUpdate2DMachineRadiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 7); }
void CQuelix2EDoc::OnUpdateCylinderRadiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 8); }
void CQuelix2EDoc::OnUpdateHalbachCylinder(CCmdUI* p) { UpdateInput(*this, p, 9); }
void CQuelix2EDoc::OnUpdateSegmentsAxiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 10); }
void CQuelix2EDoc::OnUpdateSegmentedCuboidMultipolar(CCmdUI* p) { UpdateInput(*this, p, 11); }
void CQuelix2EDoc::OnUpdateSegmentsRadiallyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 12); }
void CQuelix2EDoc::OnUpdateCylinderAxiallyLateral(CCmdUI* p) { UpdateInput(*this, p, 13); }
void CQuelix2EDoc::OnUpdateSensormagnetDiametrical(CCmdUI* p) { UpdateInput(*this, p, 14); }
void CQuelix2EDoc::OnUpdateSensormagnetTwoPoleAxial(CCmdUI* p) { UpdateInput(*this, p, 15); }
void CQuelix2EDoc::OnUpdateSensormagnetTwoPoleAxialLateral(CCmdUI* p) { UpdateInput(*this, p, 16); }
void CQuelix2EDoc::OnUpdateSegmentsHomogenouslyMultipolar(CCmdUI* p) { UpdateInput(*this, p, 17); }
void CQuelix2EDoc::OnUpdateCuboidKit(CCmdUI* p) { UpdateInput(*this, p, 18); }

void CQuelix2EDoc::OnUpdateMotorCharacteristics(CCmdUI* pCmdUI) {
  pCmdUI->Enable((m_nMagnetType == 6 || m_nMagnetType == 7) && m_pMagnet != nullptr &&
                 m_pMagnet->m_bMotor > 0);
}
