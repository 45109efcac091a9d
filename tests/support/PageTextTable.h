// The texts that the pages of a magnet type draw, as a table. A row names page kinds, where it
// holds (path, result system, device) and the texts such a page draws word for word, the axis
// titles it draws (each followed by its power of ten) and the texts it must not draw.
// CheckPageTexts computes a magnet on both paths in both result systems, draws every page kind
// named in the table through the recording device context, on the screen and on paper, and
// holds each page against every row that covers it.
//
//   PageTextTable t = CylinderPageRows("CYLINDER DIAMETRICAL", {});
//   t.push_back({{0}, kEvery, {"Soft magnetic plate:"}});
//   CheckPageTexts<CDiZyl>(t);
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <set>
#include <string>
#include <vector>

#include "platform/CRecordingDC.h"
#include "support/ComputingTestMagnet.h"
#include "support/CylinderPageDraw.h"
#include "support/MagnetPageBench.h"
#include "support/ScriptedUi.h"

// Where a row holds: any combination of one or both paths, result systems and devices.
enum PageWhere : unsigned {
  kCircle = 1u,
  kLine = 2u,
  kCart = 4u,
  kCyl = 8u,
  kScreen = 16u,
  kPaper = 32u,
  kPaths = kCircle | kLine,
  kSystems = kCart | kCyl,
  kDevices = kScreen | kPaper,
  kEvery = kPaths | kSystems | kDevices,
};
// A row for one path (result system, device) and every value of the others.
constexpr unsigned Only(unsigned where) {
  return ((where & kPaths) ? where & kPaths : kPaths) |
         ((where & kSystems) ? where & kSystems : kSystems) |
         ((where & kDevices) ? where & kDevices : kDevices);
}

struct PageTextRow {
  std::vector<int> kinds;
  unsigned where = kEvery;
  std::vector<std::string> texts = {};       // drawn, word for word
  std::vector<std::string> axisTitles = {};  // drawn as an axis title
  std::vector<std::string> absent = {};      // not drawn
};
using PageTextTable = std::vector<PageTextRow>;

// Page kinds.
inline const std::vector<int> kParameterKind = {0};
inline const std::vector<int> kValueKinds = {1, 2, 3, 7, 9, 11, 13, 28, 29, 30};
inline const std::vector<int> kFourierListKinds = {19, 20, 21, 22};
inline const std::vector<int> kCurveKinds = {4, 5, 6, 8, 10, 12, 14, 31, 32, 33};
inline const std::vector<int> kHarmonicKinds = {15, 16, 17, 18};
inline const std::vector<int> kSpectrumKinds = {23, 24, 25, 26};
std::vector<int> Kinds(std::initializer_list<std::vector<int>> groups);
// Every listing kind but the parameter page, and every graph kind.
std::vector<int> TableKinds();
std::vector<int> GraphKinds();

// The text `s` as drawn (a failure, and an empty record, when it is not).
const DcRecord& TextOf(const CRecordingDC& dc, const char* s);
// The nearest text right of `label` on its row: its value (a failure, and the label, without).
const DcRecord* ValueOf(const CRecordingDC& dc, const char* label);

// `a` followed by `b` (a row's texts from a shared list and a type's own).
std::vector<std::string> Joined(std::vector<std::string> a, const std::vector<std::string>& b);

// A listing title that a type words otherwise than the cylinders, for the paths and result
// systems `where` names (neither named: all).
struct ListTitleChange {
  int nKind;
  unsigned where;
  std::string title;  // the words after the title word
};

// The listing titles "<title word>, <the kind's words>" of `kinds` (every titled listing kind
// when empty) on both paths in both result systems, worded as the cylinders' unless `changes`
// word them otherwise.
void AddListTitleRows(PageTextTable& t, const std::string& strTitleWord,
                      const std::vector<int>& kinds = {},
                      std::initializer_list<ListTitleChange> changes = {});
// The value columns' headings of `kinds` (every value kind when empty) in both result systems.
void AddValueHeaderRows(PageTextTable& t, const std::vector<int>& kinds = {});

// One y title of a graph kind that a type spells otherwise than the cylinders mostly do.
struct AxisTitleChange {
  int nKind;
  unsigned where;
  std::string title;
};

// The rows that the cylinder types share, written out from the pages' descriptions: the
// titles of every kind (with the title word), the header, summary, panel and Fourier-table
// labels, column headers and axis titles. `changes` replace single axis titles; the
// straight path's kind 24 in cylindrical results reads "... [T*deg]" unless changed.
PageTextTable CylinderPageRows(const std::string& strTitleWord,
                               std::initializer_list<AxisTitleChange> changes);

// The magnet the pages are drawn from: 4 poles, 9 points per pole on the circle, 20 intervals
// on the line (MagnetPageBench's reference cylinder); `prepare` sets the type's own values.
struct PageTextMagnet {
  int nPoles = 4;
  unsigned nCirclePoints = 9;
  unsigned nLinePoints = 20;
};

namespace page_text_detail {
// The texts of one page against the rows covering it; `trace` names the page.
void CheckPage(const CRecordingDC& dc, const PageTextTable& table, unsigned where, int nKind,
               const std::string& trace);
std::set<int> KindsOf(const PageTextTable& table);
bool IsListKind(int nKind);
}  // namespace page_text_detail

template <class Magnet>
void CheckPageTexts(const PageTextTable& table, const std::function<void(Magnet&)>& prepare = {},
                    PageTextMagnet shape = {}) {
  using namespace page_text_detail;
  const std::set<int> kinds = KindsOf(table);
  for (bool bLinear : {false, true}) {
    for (int nCsys : {0, 1}) {
      MagnetPageBench bench;
      ScriptedUi ui;
      ProgressRecorder progress;
      const unsigned nPoints = bLinear ? shape.nLinePoints : shape.nCirclePoints;
      Magnet* pMagnet = nullptr;
      if constexpr (requires(Magnet & c) { c.m_dInnerRadius; })
        pMagnet = &bench.MakeCylinder<Magnet>(bLinear, nCsys, shape.nPoles, nPoints, true, prepare);
      else  // no cylinder: every value from `prepare`
        pMagnet = &bench.MakeOther<Magnet>(bLinear, nCsys, shape.nPoles, nPoints, true, prepare);
      Magnet& m = *pMagnet;
      for (bool bPrint : {false, true}) {
        const unsigned where =
            (bLinear ? kLine : kCircle) | (nCsys == 0 ? kCart : kCyl) | (bPrint ? kPaper : kScreen);
        for (int nKind : kinds) {
          const std::string trace = std::string(bLinear ? "line" : "circle") +
                                    (nCsys == 0 ? " cartesian" : " cylindrical") +
                                    (bPrint ? " paper" : " screen") + " kind " +
                                    std::to_string(nKind);
          CRecordingDC dc(bPrint ? TRUE : FALSE);
          dc.MarkEntry();
          if (page_text_detail::IsListKind(nKind)) {
            DrawCylinderList(m, dc, bLinear, bPrint, nKind);
          } else {
            int flags[15] = {1, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
            DrawCylinderGraph(m, dc, bLinear, bPrint, nKind, flags);
          }
          EXPECT_TRUE(dc.EntryObjectsSelected()) << trace;
          CheckPage(dc, table, where, nKind, trace);
        }
      }
    }
  }
}
