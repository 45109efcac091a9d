#include "numerics/PointBudget.h"

namespace {

// The point being computed on this thread, or null.
thread_local PointScope* t_pCurrentPoint = nullptr;

}  // namespace

PointScope::PointScope(const std::atomic<bool>* pCancel, long nMaxEvaluations)
    : m_pCancel(pCancel), m_nMaxEvaluations(nMaxEvaluations), m_pOuter(t_pCurrentPoint) {
  t_pCurrentPoint = this;
}

bool PointScope::LookForCancel() {
  if (m_bCancelled) return true;
  if (m_pCancel == nullptr || !m_pCancel->load(std::memory_order_relaxed)) return false;
  m_bCancelled = true;
  return true;
}

PointScope::~PointScope() {
  // A value short of its accuracy leaves the value that uses it short too.
  if (m_pOuter != nullptr && ShortOfAccuracy()) m_pOuter->m_bShort = true;
  t_pCurrentPoint = m_pOuter;
}

bool ChargePointWork(long nEvaluations) {
  PointScope* scope = t_pCurrentPoint;
  if (scope == nullptr) return true;
  if (scope->m_bExhausted || scope->LookForCancel()) return false;
  scope->m_nEvaluations += nEvaluations;
  if (!(scope->m_nEvaluations <= scope->m_nMaxEvaluations)) {
    scope->m_bExhausted = true;
    return false;
  }
  return true;
}

void ReportShortOfAccuracy() {
  if (PointScope* scope = t_pCurrentPoint) scope->m_bShort = true;
}

bool PointShortOfAccuracy() {
  const PointScope* scope = t_pCurrentPoint;
  return scope != nullptr && scope->ShortOfAccuracy();
}

bool PointCancelled() {
  PointScope* scope = t_pCurrentPoint;
  return scope != nullptr && scope->LookForCancel();
}
