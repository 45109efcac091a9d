// Internals shared by the listing and the graph pages of the page engine.
#pragma once

#include <cmath>

#include "platform/CDC.h"
#include "platform/Types.h"

namespace page_detail {

// trunc(v) as an int.
inline int Trunc(double v) { return static_cast<int>(v); }

// The nearest double of a decimal constant that a loop forms by addition (2 + 0.7 is not the
// literal 2.7), so that positions written as constants come out as those constants.
inline double Decimal(double v) { return std::round(v * 1e6) / 1e6; }

// The characters option of the active page view: 0 standard, 1 bold; 0 without a view.
int CharactersOption();

// A page font: face "arial", every other field 0 unless given.
LOGFONT PageLogFont(int nHeight, int nWeight, bool bUnderline);

// Selects a font and selects back what was selected before when it goes out of scope.
class FontScope {
 public:
  FontScope(CDC* pDC, CFont* pFont) : m_pDC(pDC), m_pOld(pDC->SelectObject(pFont)) {}
  ~FontScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  FontScope(const FontScope&) = delete;
  FontScope& operator=(const FontScope&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_pOld;
};

}  // namespace page_detail
