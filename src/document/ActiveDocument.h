// The one way by which magnets, diagrams and status panes reach the current document when
// they have no view at hand.
//
// The application installs the rule "the 3D view's document while the 3D view is shown,
// else the page view's"; tests install a resolver that returns a document built without
// windows. While a document file is being read, the document being filled is made active
// for the reading's duration (ScopedActiveDocument), so a magnet that rebuilds its results
// after a load sees the settings it is being loaded with.
#pragma once

#include <functional>

class CQuelix2EDoc;

using ActiveDocumentResolver = std::function<CQuelix2EDoc*()>;

// The current document; NULL when no resolver is installed or it has none.
CQuelix2EDoc* GetActiveDocument();

// Installs `resolver` and returns the previous one (an empty one means "no document").
ActiveDocumentResolver SetActiveDocumentResolver(ActiveDocumentResolver resolver);

// Makes `pDoc` the active document until the object goes out of scope, then restores the
// previous resolver.
class ScopedActiveDocument {
 public:
  explicit ScopedActiveDocument(CQuelix2EDoc* pDoc);
  ~ScopedActiveDocument();
  ScopedActiveDocument(const ScopedActiveDocument&) = delete;
  ScopedActiveDocument& operator=(const ScopedActiveDocument&) = delete;

 private:
  ActiveDocumentResolver m_previous;
};
