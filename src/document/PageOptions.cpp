/*
 * Holds one program-wide source of page options and asks it afresh on every query, turning to the
 * active document when that source is empty or yields nothing.
 */
#include "document/PageOptions.h"

#include <utility>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"

namespace {
// Built on the first call, so a source can be installed even during static initialization.
PageOptionsSource& Source() {
  static PageOptionsSource source;
  return source;
}
}  // namespace

PageOptions CurrentPageOptions() {
  const PageOptionsSource& source = Source();
  // Calling an empty std::function throws, hence the test before the call.
  if (std::optional<PageOptions> shown = source ? source() : std::nullopt) {
    if (shown->pDocument == nullptr) shown->pDocument = GetActiveDocument();
    return *shown;
  }
  PageOptions options;
  if (const CQuelix2EDoc* pDoc = GetActiveDocument()) {
    options.nGrid = pDoc->m_nGrid;
    options.nAxes = pDoc->m_nAxes;
    options.nCurveThickness = pDoc->m_nCurveThickness;
    options.pDocument = pDoc;
  }
  return options;
}

PageOptionsSource SetPageOptionsSource(PageOptionsSource source) {
  return std::exchange(Source(), std::move(source));
}
