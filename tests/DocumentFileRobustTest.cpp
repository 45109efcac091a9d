// Damaged document files: every truncation of a valid file and a seeded run of random
// corruptions are refused (or read into a consistent document) without a crash, a hang or
// a leak; the fuzzer's seed files are valid documents of every type that open and draw.
// Also runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnet/MagnetTypes.h"
#include "magnet/PointLayout.h"
#include "platform/CRecordingDC.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/CylinderTestSupport.h"
#include "support/NonFiniteText.h"
#include "view2d/CPrintInfo.h"
#include "view2d/CQuelix2EView.h"

namespace {

class DocumentFileRobustTest : public ::testing::Test {
 protected:
  DocumentFileRobustTest() : magnets(&doc) {
    // The analysis on screen while the damaged files are opened.
    doc.m_nPathType = 1;
    TestMagnet& m = PutComputedMagnet(doc, 2, 4, 9);
    m.m_strDescription = "shown";
    shown = doc.m_pMagnet;

    // A valid file with a long description (its length prefix takes three bytes).
    CQuelix2EDoc source(CQuelix2EDoc::NoPersonalData{});
    source.m_nPathType = 1;
    PutComputedMagnet(source, 2, 6, 5).m_strDescription = std::string(300, 'd');
    const std::string path = folder.File("valid.qlx");
    EXPECT_TRUE(source.OnSaveDocument(path));
    valid = ReadBytes(path);
  }

  // Opens `bytes`; on refusal checks that the shown analysis is untouched, on acceptance
  // that the document is consistent. Returns whether the file was accepted.
  bool OpenAndCheck(const std::vector<unsigned char>& bytes) {
    const std::string path = folder.File("damaged.qlx");
    // A new file each time: rewriting one in place makes the file system flush it on close.
    std::remove(path.c_str());
    WriteBytes(path, bytes);
    ui.ClearMessages();
    if (!doc.OnOpenDocument(path)) {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
      EXPECT_EQ(doc.m_pMagnet, shown);
      EXPECT_EQ(doc.m_pMagnet->m_strDescription, "shown");
      return false;
    }
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_NE(doc.m_pMagnet, nullptr);
    if (!doc.m_pMagnet) return true;
    const CMagnet& m = *doc.m_pMagnet;
    const long n = m.m_aResults[CMagnet::kAbscissa].GetSize();
    EXPECT_EQ(n, ResultArraySize(doc.MagnetLayout(), doc.m_nPathType, m.m_nPoints, m.m_nPoles));
    EXPECT_EQ(static_cast<std::int64_t>(doc.m_nPathPoints) + 1, n);
    // The exports walk every listed array up to the abscissa's size without leaving them.
    EXPECT_NO_THROW(doc.ExportText(false));
    EXPECT_NO_THROW(doc.ExportText(true));
    // Take the shown analysis back for the next case.
    doc.DeleteContents();
    doc.m_nPathType = 1;
    doc.m_nResultCsys = 1;
    PutComputedMagnet(doc, 2, 4, 9).m_strDescription = "shown";
    shown = doc.m_pMagnet;
    return true;
  }

  TempFolder folder;
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedTestMagnets magnets;
  ScriptedUi ui;
  CMagnet* shown = nullptr;
  std::vector<unsigned char> valid;
};

TEST_F(DocumentFileRobustTest, EveryTruncationIsRefused) {
  ASSERT_GT(valid.size(), 400u);
  for (std::size_t len = 0; len < valid.size(); ++len) {
    SCOPED_TRACE(len);
    EXPECT_FALSE(OpenAndCheck(std::vector<unsigned char>(valid.begin(), valid.begin() + len)));
  }
  EXPECT_TRUE(OpenAndCheck(valid));
}

TEST_F(DocumentFileRobustTest, EveryTruncationOfAnOlderFormatIsRefused) {
  for (std::uint32_t format : {2u, 5u, 24u, 25u, 28u, 31u}) {
    SCOPED_TRACE(format);
    const int nPathType = format == 5 ? 0 : 1;
    const std::vector<unsigned char> file = FileBytes(format, DocValues(), nPathType);
    for (std::size_t len = 0; len < file.size(); ++len) {
      SCOPED_TRACE(len);
      EXPECT_FALSE(OpenAndCheck(std::vector<unsigned char>(file.begin(), file.begin() + len)));
    }
    EXPECT_TRUE(OpenAndCheck(file));
  }
}

TEST_F(DocumentFileRobustTest, RandomCorruptionsNeverCrash) {
  std::mt19937 rng(20240119);
  int nAccepted = 0, nRefused = 0;
  for (int iCase = 0; iCase < 3000; ++iCase) {
    SCOPED_TRACE(iCase);
    std::vector<unsigned char> bytes = valid;
    const int nEdits = 1 + static_cast<int>(rng() % 4);
    for (int e = 0; e < nEdits; ++e) {
      const std::size_t at = rng() % bytes.size();
      switch (rng() % 5) {
        case 0:  // one random byte
          bytes[at] = static_cast<unsigned char>(rng());
          break;
        case 1:  // one flipped bit
          bytes[at] ^= static_cast<unsigned char>(1u << (rng() % 8));
          break;
        case 2:  // a 32-bit value made huge (counts, lengths, N, p)
          for (std::size_t k = at; k < std::min(bytes.size(), at + 4); ++k) bytes[k] = 0xFF;
          break;
        case 3:  // bytes removed
          bytes.erase(bytes.begin() + static_cast<long>(at),
                      bytes.begin() + static_cast<long>(std::min(bytes.size(), at + 1 + rng() % 8)));
          break;
        default:  // bytes inserted
          bytes.insert(bytes.begin() + static_cast<long>(at), 1 + rng() % 8,
                       static_cast<unsigned char>(rng()));
          break;
      }
      if (bytes.empty()) bytes.push_back(0);
    }
    if (OpenAndCheck(bytes))
      ++nAccepted;
    else
      ++nRefused;
  }
  // Both outcomes occur: changed numbers may still form a readable file.
  EXPECT_GT(nRefused, 0);
  EXPECT_GT(nAccepted, 0);
}

// The same with the first real magnet type, made by the type table.
TEST(DocumentFileRobustRealType, DamagedCylinderFilesAreRefused) {
  TempFolder folder;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  const ActiveDocumentResolver previous = SetActiveDocumentResolver([&] { return &doc; });
  ScriptedUi ui;
  CMuZyl* m = &PutCylinder<CMuZyl>(doc, {.dRemanence = 1.0,
                                         .dInnerRadius = 5,
                                         .dOuterRadius = 10,
                                         .dHeight = 4,
                                         .dMeasRadius = 12,
                                         .nPoles = 4,
                                         .nPoints = 6,
                                         .strDescription = {}});
  m->ResetResults();
  m->EvaluateCircular();
  const std::string path = folder.File("ring.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(path));
  const std::vector<unsigned char> valid = ReadBytes(path);

  const std::string damaged = folder.File("damaged.qlx");
  auto open = [&](const std::vector<unsigned char>& bytes) {
    std::remove(damaged.c_str());
    WriteBytes(damaged, bytes);
    ui.ClearMessages();
    const BOOL bOk = doc.OnOpenDocument(damaged);
    if (!bOk) {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
    }
    EXPECT_NE(doc.m_pMagnet, nullptr);
    return bOk;
  };
  for (std::size_t len = 0; len < valid.size(); ++len) {
    SCOPED_TRACE(len);
    EXPECT_FALSE(open(std::vector<unsigned char>(valid.begin(), valid.begin() + len)));
  }
  std::mt19937 rng(7);
  for (int iCase = 0; iCase < 1000; ++iCase) {
    SCOPED_TRACE(iCase);
    std::vector<unsigned char> bytes = valid;
    for (int e = 0; e < 1 + static_cast<int>(rng() % 3); ++e) {
      const std::size_t at = rng() % bytes.size();
      if (rng() % 2)
        bytes[at] = static_cast<unsigned char>(rng());
      else
        for (std::size_t k = at; k < std::min(bytes.size(), at + 4); ++k) bytes[k] = 0xFF;
    }
    if (open(bytes)) {
      // Accepted: the arrays agree with the layout.
      EXPECT_EQ(doc.m_pMagnet->m_aResults[CMagnet::kAbscissa].GetSize(),
                static_cast<long>(doc.m_nPathPoints) + 1);
    }
  }
  SetActiveDocumentResolver(previous);
}

// The fuzzer's seed files: valid documents of every type on both paths, each read without a
// message, with computed results, and drawn on every page kind, so that the fuzzer starts
// from the pages of every type.
TEST(DocumentFuzzSeeds, EverySeedOpensAndEveryPageDraws) {
  ScopedDataHome dataHome;
  const std::filesystem::path folder =
      std::filesystem::path(QUELIX_SOURCE_DIR) / "tests/fuzz/corpus/document";
  std::set<std::pair<int, int>> seen;  // type, path type
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    ScriptedUi ui;
    ASSERT_TRUE(doc.OnOpenDocument(entry.path().string()));
    ASSERT_NE(doc.m_pMagnet, nullptr);
    seen.insert({doc.m_nMagnetType, doc.m_nPathType});
    double dSum = 0.0;
    for (int k : {CMagnet::kB1, CMagnet::kB2, CMagnet::kB3})
      for (double v : doc.m_pMagnet->m_aResults[k].Vector()) dSum += std::fabs(v);
    EXPECT_GT(dSum, 0.0);  // a computed analysis, not an empty one

    CQuelix2EView view;
    doc.AddView(&view);
    view.LoadSettingsFromDoc();
    // The motor characteristics (kind 27) belong to the two machines only.
    const bool bMachine = doc.m_nMagnetType == 6 || doc.m_nMagnetType == 7;
    for (int nKind = 0; nKind < 34; ++nKind) {
      SCOPED_TRACE(nKind);
      view.m_nPageKind = nKind;
      CRecordingDC dc;
      view.OnPrepareDC(&dc);
      view.OnDraw(&dc);
      EXPECT_EQ(!dc.Texts().empty(), nKind != 27 || bMachine);
    }
    doc.RemoveView(&view);
    EXPECT_TRUE(ui.MessageTexts().empty());
  }
  std::set<std::pair<int, int>> every;
  for (int nType = 1; nType <= kMagnetTypeCount; ++nType)
    for (int nPath : {0, 1}) every.insert({nType, nPath});
  EXPECT_EQ(seen, every);
}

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
TEST(DocumentFuzzSeeds, ASubnormalStoredValueIsRefusedOrShowsNoNanNorInf) {
  ScopedDataHome dataHome;
  TempFolder folder;
  ScriptedUi ui;
  const std::filesystem::path seeds =
      std::filesystem::path(QUELIX_SOURCE_DIR) / "tests/fuzz/corpus/document";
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
    ASSERT_TRUE(doc.OnOpenDocument(entry.path().string()));
    seen.insert({doc.m_nMagnetType, doc.m_nPathType});
    const std::string saved = folder.File("saved.qlx");
    std::remove(saved.c_str());
    ASSERT_TRUE(doc.OnSaveDocument(saved));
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
        if (!doc.OnOpenDocument(damaged)) {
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
        ASSERT_TRUE(doc.OnOpenDocument(saved));
      }
    }
  }
  EXPECT_EQ(seen.size(), 2u * static_cast<std::size_t>(kMagnetTypeCount));
  // Both occur: the damaged abscissae are refused, the weak fields open and draw.
  EXPECT_GT(nRefused, 0);
  EXPECT_GT(nOpened, 0);
}

}  // namespace
