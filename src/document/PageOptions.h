// The display options the pages and the diagrams draw with, in one struct, and the one way by
// which they are found: the page view that is shown (or is drawing) supplies its own; without
// one the active document's copies count.
//
// The page-view layer installs the source of the view's options (SetPageOptionsSource), so the
// magnets' pages and the diagrams read them without knowing the view.
#pragma once

#include <climits>
#include <functional>
#include <optional>

class CQuelix2EDoc;

struct PageOptions {
  int nGrid = 2;            // 0 no visible grid, 1 dotted, otherwise solid
  int nAxes = 0;            // axes pen width 4 * axes + 2; label weight 300 * axes + 500
  int nCharacters = 0;      // page texts weight 300 * characters + 500
  int nCurveThickness = 0;  // curve pen width 2 * thickness + 2
  // The document whose accuracy, file path and date the pages show; NULL: none.
  const CQuelix2EDoc* pDocument = nullptr;
  // On the screen, where a row's text ends at the furthest (logical units): the page's right
  // edge, at the view's scroll extent; INT_MAX without a view.
  int nScreenRight = INT_MAX;
};

// The options of the shown page view with its document (the active document when the view
// has none). Without a shown page view: grid, axes and curve thickness from the active
// document's copies, characters 0 (standard), the active document; without a document as well
// the defaults above.
PageOptions CurrentPageOptions();

// Returns the shown page view's options, or nothing when no page view is shown.
using PageOptionsSource = std::function<std::optional<PageOptions>()>;
// Installs `source` and returns the previous one.
PageOptionsSource SetPageOptionsSource(PageOptionsSource source);
