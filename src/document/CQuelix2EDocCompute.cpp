// The document's computation control (Start and Cancel Computation, the nested message pump)
// and the five computational-option commands with their checks and rounding rules.
//
// While a computation runs the nested pump dispatches commands. The compute operation owns
// the magnet and its arrays until it returns, also after a Cancel (m_bIdle, the cancel flag,
// is 1 again before the operation has seen it), so every command here that would delete or
// resize the magnet, change the path settings or start a second computation refuses to run
// while ComputationRunning() holds (their update handlers disable them as well).
#include <cstdint>
#include <string>
#include <vector>

#include "document/CCsysOptDlg.h"
#include "document/CFktswDlg.h"
#include "document/CForceDiscretDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CResolutionDlg.h"
#include "document/CRsysOptDlg.h"
#include "document/CView.h"
#include "document/MessagePump.h"
#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "magnet/PointLayout.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"

namespace {

// Set when the pump reported that the application is quitting during the current run.
bool g_bQuitDuringComputation = false;

// Tells the views of the document of a changed setting (the page views keep mirrors of the
// computational settings and copy them back into the document before every page they draw).
void TellViews(CQuelix2EDoc& doc, CView::DocumentChange change) {
  for (CView* pView : doc.GetViews()) pView->OnDocumentChange(change);
}

// A view that only notices whether the document updated its views: the magnet input
// commands update all views exactly when they were confirmed.
class UpdateProbe : public CView {
 public:
  void OnUpdate(CView*, long, void*) override { m_bUpdated = true; }
  void OnInitialUpdate() override {}
  bool m_bUpdated = false;
};

// The magnet's file record, kept to bring the magnet back as it was.
struct MagnetSnapshot {
  std::vector<unsigned char> bytes;
  bool valid = false;
};

MagnetSnapshot TakeSnapshot(CMagnet& magnet, int nVersion, const CQuelix2EDoc& doc) {
  MagnetSnapshot s;
  try {
    CArchive ar(s.bytes, CArchive::store);
    magnet.Archive(ar, nVersion, doc.m_nPathType, doc.m_nResultCsys, doc.m_dTiltAlpha,
                   doc.m_dTiltBeta, doc.m_dTiltGamma);
    s.valid = true;
  } catch (const CException&) {
    s.valid = false;
  }
  return s;
}

}  // namespace

void CQuelix2EDoc::OnStartComputation() {
  if (ComputationRunning()) return;  // a computation is running already
  if (m_nMagnetType == 0 || m_pMagnet == nullptr) {
    AfxMessageBox(kNoMagnetText);
    return;
  }
  // A value no computation can use (from an older file format) is asked for first, as the
  // dialog asks for any value outside its range; Cancel computes nothing.
  if (m_pMagnet->AwaitsInput()) {
    if (!RunMagnetInputCommand(m_nMagnetType).bConfirmed) return;
    if (m_pMagnet == nullptr || m_pMagnet->AwaitsInput()) return;
  }
  m_bIdle = 0;
  m_bComputeOnStack = true;
  // However the call ends, the document is idle afterwards and the commands run again.
  struct IdleOnExit {
    CQuelix2EDoc& doc;
    ~IdleOnExit() {
      doc.m_bIdle = 1;
      doc.m_bComputeOnStack = false;
    }
  } idleOnExit{*this};
  g_bQuitDuringComputation = false;
  // The results that follow, complete or reset, are those of this accuracy.
  m_resultsAccuracy = m_dAccuracy;
  CMagnet* pMagnet = m_pMagnet;
  try {
    if (m_nPathType != 0)
      pMagnet->ComputeCircular();
    else
      pMagnet->ComputeLinear();
  } catch (...) {
    // Nothing partial is kept after a failed run.
    try {
      pMagnet->ResetResults();
    } catch (...) {
    }
    ForgetResultsAccuracy();
    throw;
  }
  // A run cut short because the application is quitting keeps nothing partial either: it
  // counts as cancelled.
  if (g_bQuitDuringComputation) {
    pMagnet->ResetResults();
    ForgetResultsAccuracy();
  }
  SetModifiedFlag();
  UpdateAllViews(nullptr);
}

void CQuelix2EDoc::OnCancelComputation() { m_bIdle = 1; }

void CQuelix2EDoc::DiscardResults() {
  if (m_pMagnet != nullptr) m_pMagnet->ResetResults();
  ForgetResultsAccuracy();
}

bool CQuelix2EDoc::OnMagnetInput(int nType) {
  void (*input)(CQuelix2EDoc&) = FactsOfType(nType).input;
  if (input == nullptr) return false;
  input(*this);
  return true;
}

CQuelix2EDoc::MagnetInputOutcome CQuelix2EDoc::RunMagnetInputCommand(int nType) {
  UpdateProbe probe;
  AddView(&probe);
  MagnetInputOutcome outcome;
  outcome.bHasInput = OnMagnetInput(nType);
  RemoveView(&probe);
  outcome.bConfirmed = outcome.bHasInput && probe.m_bUpdated;
  return outcome;
}

BOOL CQuelix2EDoc::PumpMessages() {
  const BOOL bGoOn = RunMessagePump();
  if (!bGoOn) g_bQuitDuringComputation = true;
  return bGoOn;
}

void CQuelix2EDoc::OnPathType() {
  if (ComputationRunning()) return;
  CCsysOptDlg dlg;
  dlg.m_nPathType = m_nPathType != 0 ? 1 : 0;
  if (dlg.DoModal() != IDOK) return;

  // What the magnet input that follows may have to give back when it is cancelled.
  const int nOldPathType = m_nPathType;
  const std::uint32_t nOldPathPoints = m_nPathPoints;
  const std::optional<double> oldResultsAccuracy = m_resultsAccuracy;
  const int nType = m_nMagnetType;
  MagnetSnapshot snapshot;
  if (m_pMagnet != nullptr) snapshot = TakeSnapshot(*m_pMagnet, kFileFormat, *this);

  if (m_nMagnetType != 0)
    AfxMessageBox("Attention, due to change of path type results have been erased !");
  m_nPathType = dlg.m_nPathType != 0 ? 1 : 0;
  if (m_pMagnet != nullptr) {
    const std::uint32_t nPoints =
        DefaultPointsForPathType(MagnetLayout(), m_nPathType, m_pMagnet->m_nPoles);
    m_pMagnet->m_nPoints = nPoints;
    m_nPathPoints = static_cast<std::uint32_t>(
        FieldValueCount(MagnetLayout(), m_nPathType, nPoints, m_pMagnet->m_nPoles));
    DiscardResults();
  }
  SetModifiedFlag();
  // With a magnet its input follows, and the path is half made until it has ended: the views
  // keep their windows as they are until then, and give the document none they fit on the way.
  if (m_pMagnet != nullptr) TellViews(*this, CView::DocumentChange::kPathSwitch);
  TellViews(*this, CView::DocumentChange::kPathType);
  UpdateAllViews(nullptr);

  if (m_pMagnet == nullptr) return;
  MagnetInputOutcome input;
  try {
    input = RunMagnetInputCommand(nType);
  } catch (...) {
    // The switch ends with the command: the views hold their windows no longer.
    TellViews(*this, CView::DocumentChange::kPathSwitchEnds);
    throw;
  }
  if (input.bConfirmed) {
    // The input's own update has fitted the windows to the path entered.
    TellViews(*this, CView::DocumentChange::kPathSwitchEnds);
    return;
  }
  if (input.bHasInput && snapshot.valid && m_nMagnetType == nType) {
    // The input was cancelled: back to the previous path with the previous results, read back
    // from the magnet's own record (which rebuilds the derived results); the windows are as they
    // were.
    try {
      CArchive ar(snapshot.bytes, CArchive::load);
      m_pMagnet->Archive(ar, kFileFormat, nOldPathType, m_nResultCsys, m_dTiltAlpha, m_dTiltBeta,
                         m_dTiltGamma);
      m_nPathType = nOldPathType;
      m_nPathPoints = nOldPathPoints;
      m_resultsAccuracy = oldResultsAccuracy;
    } catch (const CException&) {
      // Keep the new path with empty results: consistent as well.
      m_pMagnet->ResetResults();
    }
  }
  // The views fit their windows as they were to the path the switch leaves.
  TellViews(*this, CView::DocumentChange::kPathSwitchEnds);
  TellViews(*this, CView::DocumentChange::kPathType);
  UpdateAllViews(nullptr);
}

void CQuelix2EDoc::OnResultCoordinateSystem() {
  if (ComputationRunning()) return;
  CRsysOptDlg dlg;
  dlg.m_nResultCsys = m_nResultCsys != 0 ? 1 : 0;
  dlg.m_dTiltAlpha = m_dTiltAlpha;
  dlg.m_dTiltBeta = m_dTiltBeta;
  dlg.m_dTiltGamma = m_dTiltGamma;
  if (dlg.DoModal() != IDOK) return;
  if (m_pMagnet != nullptr)
    AfxMessageBox("Attention, change of coordinate system, results have been erased !");
  m_nResultCsys = dlg.m_nResultCsys != 0 ? 1 : 0;
  m_dTiltAlpha = dlg.m_dTiltAlpha;
  m_dTiltBeta = dlg.m_dTiltBeta;
  m_dTiltGamma = dlg.m_dTiltGamma;
  DiscardResults();
  SetModifiedFlag();
  TellViews(*this, CView::DocumentChange::kResultCsys);
  UpdateAllViews(nullptr);
}

void CQuelix2EDoc::OnNumberOfPathPoints() {
  if (ComputationRunning()) return;
  if (m_nMagnetType == 0 || m_pMagnet == nullptr) {
    AfxMessageBox("Error, define any magnet first !!!");
    return;
  }
  const std::int32_t p = m_pMagnet->m_nPoles;
  const bool bStraight = m_nPathType == 0;
  // The document's count follows the magnet's layout, even when the dialog is cancelled.
  m_nPathPoints = static_cast<std::uint32_t>(
      FieldValueCount(MagnetLayout(), m_nPathType, m_pMagnet->m_nPoints, p));

  CFktswDlg dlg;
  dlg.m_nValues = m_nPathPoints;
  std::uint32_t d = 0;
  for (;;) {
    if (dlg.DoModal() != IDOK) return;
    d = dlg.m_nValues;
    // Per pole on the circular path; a magnet without poles counts as one pole here. A type
    // whose one-pole field is the same all around the axis needs only one value.
    const std::uint32_t nPerPole = d / static_cast<std::uint32_t>(p < 1 ? 1 : p);
    const bool bOnePoleException =
        p == 1 && FactsOfType(m_nMagnetType).bOnePoleRotationallySymmetric;
    const char* pszError = nullptr;
    if (d > 3600)
      pszError = "Error, only values <=3600 being permitted !!!";
    else if (bStraight && d > 1000)
      pszError = "Error, only values <=1000 being permitted for linear Paths !!!";
    else if (bStraight && d < 2)
      pszError = "Error, alt least two data points needed for linear paths !!!";
    else if (!bStraight && nPerPole < 2 && !bOnePoleException)
      pszError = "Error,input results is less then 2 values per pole for cylinder symmetry !";
    if (pszError == nullptr) break;
    AfxMessageBox(pszError);
    dlg.m_nValues = m_nPathPoints;
  }

  // Round to a count the layout holds, so the document's count equals the arrays' content.
  m_nPathPoints = RoundFieldValuesToLayout(MagnetLayout(), m_nPathType, d, p);
  if (m_nPathPoints != d)
    AfxMessageBox("Number of field values changed to " + std::to_string(m_nPathPoints) +
                  " to fit to pole pattern !");
  m_pMagnet->m_nPoints = PointsFromFieldValues(MagnetLayout(), m_nPathType, m_nPathPoints, p);
  DiscardResults();
  SetModifiedFlag();
  UpdateAllViews(nullptr);
}

void CQuelix2EDoc::OnAccuracy() {
  if (ComputationRunning()) return;
  CResolutionDlg dlg;
  dlg.m_dResolution = m_dAccuracy;
  if (dlg.DoModal() != IDOK) return;
  AfxMessageBox("Attention, computational accuracy has been changed !");
  // The results stay with the accuracy they were computed with (ResultsAccuracy).
  m_dAccuracy = dlg.m_dResolution;
  SetModifiedFlag();
  TellViews(*this, CView::DocumentChange::kAccuracy);
  UpdateAllViews(nullptr);
}

void CQuelix2EDoc::OnForceDiscretization() {
  if (ComputationRunning()) return;
  CForceDiscretDlg dlg;
  dlg.m_nDivR = m_nForceDivR;
  dlg.m_nDivPhi = m_nForceDivPhi;
  if (dlg.DoModal() != IDOK) return;
  AfxMessageBox("Attention, discretization for attraction force has changed !");
  m_nForceDivR = dlg.m_nDivR;
  m_nForceDivPhi = dlg.m_nDivPhi;
  SetModifiedFlag();
  TellViews(*this, CView::DocumentChange::kForceDivisions);
  UpdateAllViews(nullptr);
}
