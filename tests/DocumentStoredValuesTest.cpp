// Stored values that no page, export or derived value may show as "nan" or "inf": the seeds of
// every type on both paths, saved by the program, with a subnormal number in place of a value of
// the abscissa or of the field arrays, are refused with "Unexpected file format." or open and
// draw only finite numbers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/CMagnet.h"
#include "magnet/MagnetTypes.h"
#include "platform/CRecordingDC.h"
#include "support/DocumentTestSupport.h"
#include "support/NonFiniteText.h"
#include "support/ScriptedUi.h"
#include "view2d/CPrintInfo.h"
#include "view2d/CQuelix2EView.h"

namespace {

// The texts of every page kind of the view's document, on the screen and printed, and of both
// exports written through their commands and read back, that show a number that is not finite:
// one line each, with where it stood.
std::vector<std::string> NonFiniteTexts(CQuelix2EView& view, ScriptedUi& ui,
                                        const TempFolder& folder) {
  std::vector<std::string> found;
  const auto check = [&found](const CRecordingDC& dc, const std::string& where) {
    for (const DcRecord* r : dc.Texts()) {
      if (HoldsNonFiniteNumber(r->text)) found.push_back(where + ": " + r->text);
      for (const CString& line : r->lines)
        if (HoldsNonFiniteNumber(line)) found.push_back(where + ": " + line);
    }
  };
  // One screen and one printer for every page (their records cleared after each), as the
  // records of a page take megabytes, which allocated anew for each page cost more than the
  // drawing.
  CRecordingDC screen;
  CRecordingDC printer(TRUE);
  for (int nKind = 0; nKind < 34; ++nKind) {
    const std::string kind = "kind " + std::to_string(nKind);
    view.m_nPageKind = nKind;
    view.OnPrepareDC(&screen);
    view.OnDraw(&screen);
    check(screen, kind);
    screen.Clear();
    CPrintInfo info;
    view.OnPreparePrinting(&info);
    for (unsigned nPage = 1; nPage <= info.GetMaxPage(); ++nPage) {
      info.m_nCurPage = nPage;
      view.OnPrepareDC(&printer, &info);
      view.OnPrint(&printer, &info);
      check(printer, kind + " printed page " + std::to_string(nPage));
      printer.Clear();
    }
    view.OnEndPrinting(nullptr, &info);
  }
  CQuelix2EDoc& doc = *view.GetDocument();
  for (const bool bAngles : {false, true}) {
    const std::string path = folder.File(bAngles ? "angles.txt" : "fields.txt");
    std::remove(path.c_str());
    ui.QueueFile(path);
    if (bAngles)
      doc.OnExportAngles();
    else
      doc.OnExportFields();
    const std::string text = ReadText(path);
    if (text.empty()) found.push_back(path + " not written");
    if (HoldsNonFiniteNumber(text)) found.push_back(path + ": " + text);
  }
  return found;
}

// Where value i of result array a stands in a file the program saved: the record ends with the
// arrays it stores (the abscissa and the type's field components), each its count (two bytes
// below 0xFFFF) and its values.
std::size_t StoredValueOffset(const std::vector<unsigned char>& file, const CQuelix2EDoc& doc,
                              int a, long i) {
  const long nSize = doc.m_pMagnet->m_aResults[CMagnet::kAbscissa].GetSize();
  const int nArrays = 1 + CQuelix2EDoc::FactsOfType(doc.m_nMagnetType).nFieldComponents;
  const std::size_t nArrayBytes = 2 + 8 * static_cast<std::size_t>(nSize);
  return file.size() - static_cast<std::size_t>(nArrays - a) * nArrayBytes + 2 +
         8 * static_cast<std::size_t>(i);
}

// A seed of every type on both paths, saved by the program, with a subnormal number (positive,
// the least, negative) in place of the second value of its abscissa or of B1, or of every field
// value, is either refused with the message, the analysis shown before untouched, or opened with
// every page (on the screen and printed) and both exports free of "nan" and "inf". The abscissa
// is what the layout lays out (equal steps from 0), which such a file is not: the segment rule of
// the integrals divided by its step of 1e-310 or less and drew "nan" on the graph pages.
TEST(DocumentStoredValues, ASubnormalValueIsRefusedOrShowsNoNanNorInf) {
  ScopedDataHome dataHome;
  TempFolder folder;
  ScriptedUi ui;
  const std::filesystem::path seeds = SeedDocumentFolder();
  std::set<std::pair<int, int>> seen;  // type, path type
  int nRefused = 0, nOpened = 0;
  for (const auto& entry : std::filesystem::directory_iterator(seeds)) {
    const std::string name = entry.path().filename().string();
    if (name.find("-circle.") == std::string::npos && name.find("-line.") == std::string::npos)
      continue;
    SCOPED_TRACE(name);
    // The seed on screen, as the analysis shown before each damaged file, and as the program
    // saves it.
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    ASSERT_TRUE(doc.OnOpenDocument(FilePath(entry.path().string())));
    seen.insert({doc.m_nMagnetType, doc.m_nPathType});
    const std::string saved = folder.File("saved.qlx");
    std::remove(saved.c_str());
    ASSERT_TRUE(doc.OnSaveDocument(FilePath(saved)));
    const std::vector<unsigned char> file = ReadBytes(saved);
    const std::string damaged = folder.File("damaged.qlx");
    // The places replaced: the abscissa's second value, B1's, and every value of every stored
    // field array (a field too weak for the motor model built on it).
    const long nSize = doc.m_pMagnet->m_aResults[CMagnet::kAbscissa].GetSize();
    const int nFields = CQuelix2EDoc::FactsOfType(doc.m_nMagnetType).nFieldComponents;
    std::vector<std::pair<const char*, std::vector<std::size_t>>> places = {
        {"abscissa, second value", {StoredValueOffset(file, doc, CMagnet::kAbscissa, 1)}},
        {"B1, second value", {StoredValueOffset(file, doc, CMagnet::kB1, 1)}},
        {"every field value", {}}};
    for (int a = CMagnet::kB1; a <= nFields; ++a)
      for (long i = 0; i < nSize; ++i)
        places[2].second.push_back(StoredValueOffset(file, doc, a, i));
    ASSERT_LE(places[2].second.back() + 8, file.size());
    double stored = 0.0;
    std::memcpy(&stored, file.data() + places[0].second[0], 8);
    ASSERT_EQ(stored, doc.m_pMagnet->m_aResults[CMagnet::kAbscissa][1]);
    for (const auto& [place, offsets] : places) {
      for (const double dValue : {1e-310, 5e-324, -1e-310}) {
        SCOPED_TRACE(testing::Message() << place << ": " << dValue);
        std::vector<unsigned char> bytes = file;
        for (std::size_t at : offsets) std::memcpy(bytes.data() + at, &dValue, 8);
        std::remove(damaged.c_str());
        WriteBytes(damaged, bytes);
        CMagnet* const shown = doc.m_pMagnet;
        const std::vector<CDoubleArray> results(shown->m_aResults, shown->m_aResults + 4);
        ui.ClearMessages();
        if (!doc.OnOpenDocument(FilePath(damaged))) {
          ++nRefused;
          EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
          EXPECT_EQ(doc.m_pMagnet, shown);
          EXPECT_TRUE(std::equal(results.begin(), results.end(), shown->m_aResults));
          continue;
        }
        ++nOpened;
        EXPECT_TRUE(ui.MessageTexts().empty());
        CQuelix2EView view;
        doc.AddView(&view);
        view.LoadSettingsFromDoc();
        const std::vector<std::string> found = NonFiniteTexts(view, ui, folder);
        EXPECT_TRUE(found.empty()) << testing::PrintToString(found);
        doc.RemoveView(&view);
        // The seed back on screen for the next file.
        ASSERT_TRUE(doc.OnOpenDocument(FilePath(saved)));
      }
    }
  }
  EXPECT_EQ(seen.size(), 2u * static_cast<std::size_t>(kMagnetTypeCount));
  // Both occur: the damaged abscissae are refused, the weak fields open and draw.
  EXPECT_GT(nRefused, 0);
  EXPECT_GT(nOpened, 0);
}

}  // namespace
