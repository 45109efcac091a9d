// Drawing one page of a cylinder type's magnet with the reference page layout (on the screen
// or on paper), for the tests of the cylinder types.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "magnet/CMagnet.h"
#include "platform/CArchive.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/MagnetPageBench.h"

// Listing page nKind of the whole array (on paper its first page).
template <class Magnet>
void DrawCylinderList(Magnet& m, CDC& dc, bool bLinear, bool bPrint, int nKind) {
  const MagnetPageLayout L = MagnetPageLayout::For(bPrint);
  const bool bFourier = nKind >= 19 && nKind <= 22;
  const int nLast =
      static_cast<int>((bFourier ? m.m_aFourier[0].GetSize() : m.m_aResults[0].GetSize()) - 1);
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

// The list kinds and the graph kinds of a cylinder type's pages.
inline constexpr int kCylinderListKinds[] = {0, 1, 2, 3, 7, 9, 11, 13, 19, 20, 21, 22, 28, 29, 30};
inline constexpr int kCylinderGraphKinds[] = {4,  5,  6,  8,  10, 12, 14, 15, 16,
                                              17, 18, 23, 24, 25, 26, 31, 32, 33};

// Every list and graph kind on both paths and in both result systems, on the screen and on
// paper, of the magnet make(bLinear, nCsys) gives: each page draws with the objects it selected
// restored, a list shows `title` and a graph "title:"; onList(dc, bLinear, bPrint, nKind)
// checks more on each list page.
template <class Magnet>
void ExpectEveryCylinderPage(const std::function<Magnet&(bool bLinear, int nCsys)>& make,
                             const std::string& title,
                             const std::function<void(const CRecordingDC&, bool bLinear,
                                                      bool bPrint, int nKind)>& onList = {}) {
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      Magnet& m = make(bLinear, nCsys);
      for (bool bPrint : {false, true}) {
        for (int nKind : kCylinderListKinds) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawCylinderList(m, dc, bLinear, bPrint, nKind);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindTextContaining(title), nullptr) << dc.Dump();
          if (onList) onList(dc, bLinear, bPrint, nKind);
        }
        for (int nKind : kCylinderGraphKinds) {
          SCOPED_TRACE(testing::Message() << (bLinear ? "line" : "circle") << " csys " << nCsys
                                          << (bPrint ? " print" : " screen") << " kind " << nKind);
          int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          DrawCylinderGraph(m, dc, bLinear, bPrint, nKind, flags);
          EXPECT_TRUE(dc.EntryObjectsSelected());
          EXPECT_NE(dc.FindText(title + ":"), nullptr) << dc.Dump();
        }
      }
    }
  }
}
