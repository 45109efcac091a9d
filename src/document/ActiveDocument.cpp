/*
 * Keeps one program-wide rule for finding the current document, which each lookup runs afresh and
 * a scope object can replace for a while.
 */
#include "document/ActiveDocument.h"

#include <utility>

namespace {
ActiveDocumentResolver& Resolver() {
  static ActiveDocumentResolver resolver;
  return resolver;
}
}  // namespace

CQuelix2EDoc* GetActiveDocument() {
  const ActiveDocumentResolver& resolver = Resolver();
  return resolver ? resolver() : nullptr;
}

ActiveDocumentResolver SetActiveDocumentResolver(ActiveDocumentResolver resolver) {
  return std::exchange(Resolver(), std::move(resolver));
}

ScopedActiveDocument::ScopedActiveDocument(CQuelix2EDoc* pDoc)
    : m_previous(SetActiveDocumentResolver([pDoc] { return pDoc; })) {}

// Nested scopes must end in reverse order to restore the right rule.
ScopedActiveDocument::~ScopedActiveDocument() { SetActiveDocumentResolver(std::move(m_previous)); }
