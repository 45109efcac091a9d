#include "magnets/common/MagnetInput.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "document/CQuelix2EDoc.h"
#include "document/CView.h"
#include "document/CheckTexts.h"
#include "magnet/CMagnet.h"
#include "platform/CDialog.h"
#include "platform/MessageBox.h"

namespace {

constexpr std::uint32_t kNewCircularFieldValues = 360;
constexpr std::uint32_t kNewStraightFieldValues = 100;

}  // namespace

const char* ZeroLengthPathError(double sx, double sy, double sz, double ex, double ey, double ez) {
  const double dx = ex - sx, dy = ey - sy, dz = ez - sz;
  return std::sqrt(dx * dx + dy * dy + dz * dz) == 0 ? CheckTexts::kZeroPath : nullptr;
}

bool RunCheckedDialog(CDialog& dlg, const std::function<bool()>& checksPass) {
  for (;;) {
    if (dlg.DoModal() != IDOK) return false;
    if (checksPass()) return true;
  }
}

bool InputError(const CString& text) {
  AfxMessageBox(text);
  return false;
}

CString PolePatternMessage(std::uint32_t nFieldValues) {
  return "Number of field values changed to " + std::to_string(nFieldValues) +
         " to fit to pole pattern !";
}

bool ComputationRunning(const CQuelix2EDoc& doc) { return doc.ComputationRunning(); }

CMagnet* DocumentMagnetOfType(const CQuelix2EDoc& doc, int nType) {
  return doc.m_nMagnetType == nType ? doc.m_pMagnet : nullptr;
}

CMagnet* TakeMagnetOfType(CQuelix2EDoc& doc, int nType, bool& bCreated) {
  bCreated = false;
  if (doc.m_nMagnetType == nType && doc.m_pMagnet != nullptr) return doc.m_pMagnet;
  CMagnet* pMagnet = CQuelix2EDoc::CreateMagnet(nType);
  if (pMagnet == nullptr) return nullptr;
  doc.DeleteContents();
  doc.m_pMagnet = pMagnet;
  doc.m_nMagnetType = nType;
  bCreated = true;
  return pMagnet;
}

std::uint32_t FitPerPoleFieldValues(CQuelix2EDoc& doc, std::int32_t nPoles, bool bCreated) {
  const std::uint32_t p = nPoles > 0 ? static_cast<std::uint32_t>(nPoles) : 1u;
  if (bCreated) {
    // The layout of 360 values, so the document's count and the compute loop agree.
    doc.m_nPathPoints = kNewCircularFieldValues / p * p;
    return doc.m_nPathPoints / p;
  }
  const std::uint32_t m = doc.m_nPathPoints;
  std::uint32_t n = m / p * p;
  if (n < 2 * p) n = 2 * p;
  doc.m_nPathPoints = n;
  if (n != m) AfxMessageBox(PolePatternMessage(n));
  return n / p;
}

std::uint32_t FitWholeTurnFieldValues(CQuelix2EDoc& doc, bool bCreated) {
  if (bCreated) doc.m_nPathPoints = kNewCircularFieldValues;
  return doc.m_nPathPoints;
}

std::uint32_t FitQuarterTurnFieldValues(CQuelix2EDoc& doc, bool bCreated) {
  if (bCreated) doc.m_nPathPoints = kNewCircularFieldValues;
  const std::uint32_t n = std::max<std::uint32_t>(doc.m_nPathPoints / 4, 1);
  doc.m_nPathPoints = 4 * n;
  return n;
}

std::uint32_t FitStraightFieldValues(CQuelix2EDoc& doc, bool bCreated) {
  if (bCreated) doc.m_nPathPoints = kNewStraightFieldValues;
  return doc.m_nPathPoints;
}

void FinishMagnetInput(CQuelix2EDoc& doc) {
  doc.DiscardResults();
  doc.SetModifiedFlag();
  for (CView* pView : doc.GetViews()) pView->OnDocumentChange(CView::DocumentChange::kMagnetInput);
  doc.UpdateAllViews(nullptr);
}
