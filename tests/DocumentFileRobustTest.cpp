// Damaged document files: every truncation of a valid file and a seeded run of random
// corruptions are refused (or read into a consistent document) without a crash, a hang or
// a leak; the fuzzer's seed files are valid documents of every type that open and draw.
// Also runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <utility>

#include <unistd.h>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnet/MagnetTypes.h"
#include "magnet/PointLayout.h"
#include "platform/CRecordingDC.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/CylinderTestSupport.h"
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
    EXPECT_TRUE(source.OnSaveDocument(FilePath(path)));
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
    if (!doc.OnOpenDocument(FilePath(path))) {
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
          bytes.erase(
              bytes.begin() + static_cast<long>(at),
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
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  const std::vector<unsigned char> valid = ReadBytes(path);

  const std::string damaged = folder.File("damaged.qlx");
  auto open = [&](const std::vector<unsigned char>& bytes) {
    std::remove(damaged.c_str());
    WriteBytes(damaged, bytes);
    ui.ClearMessages();
    const BOOL bOk = doc.OnOpenDocument(FilePath(damaged));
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
  const std::filesystem::path folder = SeedDocumentFolder();
  std::set<std::pair<int, int>> seen;  // type, path type
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    SCOPED_TRACE(entry.path().filename().string());
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    ScriptedUi ui;
    ASSERT_TRUE(doc.OnOpenDocument(FilePath(entry.path().string())));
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

// Every seed, as the program saved it (each type on both paths, with results, and with every
// value at one end of its range), saves the bytes it was opened from: over itself (a
// replacement) and over a file with a second name (written in place), both names then holding
// them; and the analysis with its results cleared, saved and opened, saves the same bytes
// again. A record that reads a value it does not write back, or writes one it did not read,
// fails here for its type.
TEST(DocumentFuzzSeeds, EverySeedSavesTheBytesItWasOpenedFrom) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  TempFolder folder;
  const auto openAndSave = [](const std::string& path) {
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedActiveDocument active(&doc);
    EXPECT_TRUE(doc.OnOpenDocument(FilePath(path)));
    EXPECT_TRUE(doc.OnSaveDocument(FilePath(path)));
  };
  int nSeeds = 0;
  for (const auto& entry : std::filesystem::directory_iterator(SeedDocumentFolder())) {
    const std::string name = entry.path().filename().string();
    SCOPED_TRACE(name);
    ++nSeeds;
    const std::vector<unsigned char> seed = ReadBytes(entry.path().string());
    const std::string file = folder.File(name);
    const std::string second = folder.File("second-" + name);
    for (const bool bSecondName : {false, true}) {
      SCOPED_TRACE(bSecondName ? "with a second name" : "replaced");
      std::filesystem::remove(file);
      std::filesystem::remove(second);
      WriteBytes(file, seed);
      if (bSecondName) {
        ASSERT_EQ(::link(file.c_str(), second.c_str()), 0);
      }
      openAndSave(file);
      EXPECT_EQ(ReadBytes(file), seed);
      if (bSecondName) {
        EXPECT_EQ(ReadBytes(second), seed);
      }
    }
    std::filesystem::remove(second);

    const std::string cleared = folder.File("cleared-" + name);
    {
      CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
      ScopedActiveDocument active(&doc);
      ASSERT_TRUE(doc.OnOpenDocument(FilePath(file)));
      doc.m_pMagnet->ResetResults();
      ASSERT_TRUE(doc.OnSaveDocument(FilePath(cleared)));
    }
    const std::vector<unsigned char> clearedBytes = ReadBytes(cleared);
    EXPECT_NE(clearedBytes, seed);
    openAndSave(cleared);
    EXPECT_EQ(ReadBytes(cleared), clearedBytes);
    std::filesystem::remove(file);
    std::filesystem::remove(cleared);
  }
  EXPECT_EQ(nSeeds, 4 * kMagnetTypeCount);
  EXPECT_TRUE(ui.MessageTexts().empty());
}

}  // namespace
