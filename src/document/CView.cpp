/*
 * Supplies the default view behaviour: the initial update goes through OnUpdate, which does
 * nothing until a derived view overrides it.
 */
#include "document/CView.h"

#include "document/CDocument.h"
#include "document/CQuelix2EDoc.h"

CView::~CView() {
  if (m_pDocument) m_pDocument->RemoveView(this);
}

// Also NULL when the attached document is of another class.
CQuelix2EDoc* CView::GetDocument() const { return dynamic_cast<CQuelix2EDoc*>(m_pDocument); }

void CView::OnInitialUpdate() { OnUpdate(nullptr, 0, nullptr); }

void CView::OnUpdate(CView*, long, void*) {}

void CView::OnDocumentChange(DocumentChange) {}
