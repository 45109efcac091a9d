// Drawing one page of a cylinder type's magnet with the reference page layout (on the screen
// or on paper), for the tests of the cylinder types.
#pragma once

#include <algorithm>
#include <vector>

#include "magnet/CMagnet.h"
#include "platform/CArchive.h"
#include "platform/Exceptions.h"
#include "support/MagnetPageBench.h"

// Listing page nKind of the whole array (on paper its first page).
template <class Magnet>
void DrawCylinderList(Magnet& m, CDC& dc, bool bLinear, bool bPrint, int nKind) {
  const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
  const bool bFourier = nKind >= 19 && nKind <= 22;
  const int nLast = static_cast<int>(
      (bFourier ? m.m_aFourier[0].GetSize() : m.m_aResults[0].GetSize()) - 1);
  auto draw = bLinear ? &Magnet::DrawListLinear : &Magnet::DrawListCircular;
  (m.*draw)(&dc, nKind, bPrint ? TRUE : FALSE, L.nPageWidth, L.nPageHeight, L.nLeft, L.nRight,
            L.nBottom, L.nTop, L.nLineHeight, 0,
            bPrint ? std::min(nLast, bFourier ? 37 : 79) : nLast);
}

// Graph page nKind over the whole path (spectra up to 3) with eleven distinct colours.
template <class Magnet>
void DrawCylinderGraph(Magnet& m, CDC& dc, bool bLinear, bool bPrint, int nKind, int* flags) {
  const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
  COLORREF colours[11];
  for (int i = 0; i < 11; ++i) colours[i] = RGB(i * 20, 255 - i * 20, i);
  const bool bSpectrum = nKind >= 23 && nKind <= 26;
  const double dTo = bSpectrum ? 3.0 : (bLinear ? m.m_dPathLength : 360.0);
  auto draw = bLinear ? &Magnet::DrawGraphLinear : &Magnet::DrawGraphCircular;
  (m.*draw)(&dc, nKind, flags, colours, 0.0, dTo, L.nGraphWidth, L.nGraphHeight, L.nLeft,
            L.nLineHeight, L.nBottom, L.nTop, L.nGraphX, L.nGraphY);
}
