// Where the footer of a printed page lies (CQuelix2EDoc::DrawPrintFooter), from the bottom of
// the page's text area, nBottom (logical units, 0.1 mm, y up, so nBottom is negative): the page
// view prints the footer there, and the listings end their columns above it.
#pragma once

// The footer's first line (the engineer's name) hangs from here, above nBottom.
inline int PrintFooterTop(int nBottom) { return static_cast<int>(nBottom * 0.85); }
// Its rows are spaced from the top down to here, below nBottom.
inline int PrintFooterLow(int nBottom) { return static_cast<int>(nBottom * 1.03); }
