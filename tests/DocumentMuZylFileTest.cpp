// The document file with the first real magnet type, made by the type table: a saved
// cylinder reads back with its derived results rebuilt, is written again byte for byte, and
// the oldest layout of its record reads as a circular path marked modified.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/PageTextColumns.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "platform/Cp1252.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"
#include "support/ShownPath.h"
#include "support/CylinderPageDraw.h"
#include "support/CylinderTestSupport.h"
#include "platform/CRecordingDC.h"

namespace {

class DocumentMuZylFileTest : public ::testing::Test {
 protected:
  DocumentMuZylFileTest() : previous(SetActiveDocumentResolver([this] { return &doc; })) {}
  ~DocumentMuZylFileTest() override { SetActiveDocumentResolver(previous); }

  // An 8-pole ring on the circle, its fields filled with made-up values and evaluated.
  CMuZyl& PutRing() {
    CMuZyl* m = &PutCylinder<CMuZyl>(doc, {.dRemanence = 1.1,
                                           .dInnerRadius = 8,
                                           .dOuterRadius = 12,
                                           .dHeight = 6,
                                           .dMeasRadius = 14,
                                           .dMeasHeight = 1,
                                           .nPoles = 8,
                                           .nPoints = 5,
                                           .strDescription = "eight poles"});
    m->ResetResults();
    for (long i = 0; i < m->m_aResults[0].GetSize(); ++i)
      for (int a = 1; a <= 3; ++a) m->m_aResults[a][i] = 0.01 * a * ((i * 7 + a) % 11) - 0.03;
    m->EvaluateCircular();
    doc.m_nPathPoints = 40;
    return *m;
  }

  void MakeUnusualSettings() {
    doc.m_dTiltAlpha = 45;
    doc.m_nPathType = 0;
    doc.m_nResultCsys = 0;
  }

  TempFolder folder;
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ActiveDocumentResolver previous;
  ScriptedUi ui;
};

TEST_F(DocumentMuZylFileTest, RoundTripThroughTheTypeTable) {
  ASSERT_TRUE(IsRegisteredMagnetType(2));
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 1;
  const CMuZyl& saved = PutRing();
  const std::string path = folder.File("ring.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));

  CQuelix2EDoc loaded(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(loaded.OnOpenDocument(FilePath(path)));
  EXPECT_TRUE(ui.MessageTexts().empty());
  const auto* l = dynamic_cast<const CMuZyl*>(loaded.m_pMagnet);
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(loaded.m_nPathPoints, 40u);
  EXPECT_EQ(l->m_strDescription, "eight poles");
  EXPECT_EQ(l->m_dOuterRadius, 12);
  for (int a = 0; a < CMagnet::kResultArrays; ++a)
    EXPECT_EQ(l->m_aResults[a], saved.m_aResults[a]) << a;
  for (int c = 0; c < 8; ++c) EXPECT_EQ(l->m_aFourier[c], saved.m_aFourier[c]) << c;
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(l->m_dIntegral[c], saved.m_dIntegral[c]);
    EXPECT_EQ(l->m_dMaximum[c], saved.m_dMaximum[c]);
  }

  const std::string again = folder.File("again.qlx");
  ASSERT_TRUE(loaded.OnSaveDocument(FilePath(again)));
  EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

TEST_F(DocumentMuZylFileTest, OldestLayoutReadsAsACircularPath) {
  // First value 2 (the magnet type), then the record of the oldest layout: Br, Ri, Ro, h,
  // measuring radius and height, p, three integrals, three maxima, N, path length,
  // description, then the four arrays of p*N + 1 values.
  std::vector<unsigned char> bytes;
  {
    CArchive ar(bytes, CArchive::store);
    ar.WriteU32(2);
    for (double d : {1.2, 5.0, 10.0, 4.0, 12.0, 0.0}) ar.WriteF64(d);
    ar.WriteI32(4);
    for (int i = 0; i < 6; ++i) ar.WriteF64(99.0);  // integrals, maxima: recomputed on loading
    ar.WriteU32(3);
    ar.WriteF64(99.0);  // path length: recomputed
    ar.WriteString("old");
    for (int a = 0; a < 4; ++a) {
      CDoubleArray v;
      v.SetSize(13);
      for (long i = 0; i < 13; ++i) v[i] = a == 0 ? 30.0 * i : 0.1 * a;
      SerializeArray(ar, v);
    }
  }
  const std::string path = folder.File("old.qlx");
  WriteBytes(path, bytes);
  MakeUnusualSettings();
  ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(doc.m_nMagnetType, 2);
  EXPECT_EQ(doc.m_nPathType, 1);
  EXPECT_EQ(doc.m_nResultCsys, 1);
  EXPECT_EQ(doc.m_nFileVersion, 23);
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(doc.m_nPathPoints, 12u);
  EXPECT_EQ(doc.m_dTiltAlpha, 0.0);
  const auto* m = dynamic_cast<const CMuZyl*>(doc.m_pMagnet);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->m_strDescription, "old");
  EXPECT_DOUBLE_EQ(m->m_dPathLength, 12.0 * 6.283186);
  EXPECT_NE(m->m_dMaximum[0], 99.0);
}

}  // namespace

// A record with more field values than the dialogs allow (3600) comes from no analysis of the
// program: it is refused as unreadable before its arrays are read, whatever their size, and
// the shown analysis stays. The largest count the dialogs allow still reads.
TEST_F(DocumentMuZylFileTest, CountsBeyondTheDialogsAreRefused) {
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 0;
  struct Case {
    std::uint32_t nPoints;  // per pole, 4 poles
    bool bRead;
  };
  for (const Case c : {Case{900, true}, Case{901, false}, Case{200000, false}}) {
    SCOPED_TRACE(c.nPoints);
    // clang-format off
    CMuZyl& m = PutCylinder<CMuZyl>(doc, {.dRemanence = 1.0, .dInnerRadius = 8, .dOuterRadius = 12,
                                          .dHeight = 6, .dMeasRadius = 14, .dMeasHeight = 1,
                                          .nPoles = 4, .nPoints = c.nPoints});
    // clang-format on
    m.ResetResults();
    const std::string path = folder.File("count.qlx");
    ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));

    PutRing();  // what the reading document shows before
    ui.ClearMessages();
    const BOOL bOpened = doc.OnOpenDocument(FilePath(path));
    EXPECT_EQ(bOpened != FALSE, c.bRead);
    if (c.bRead) {
      EXPECT_EQ(doc.m_pMagnet->m_nPoints, 900u);
      EXPECT_EQ(doc.m_nPathPoints, 3600u);
    } else {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
      EXPECT_EQ(doc.m_pMagnet->m_nPoles, 8);  // the ring shown before
    }
  }
}

// A file name with characters beyond ASCII (UTF-8, as the system keeps names) shows as such on
// the parameter page's "Filename:" row and in the printed footer, never as its bytes read in
// the page's code page.
TEST_F(DocumentMuZylFileTest, NonAsciiFileNameShowsOnThePageAndInTheFooter) {
  doc.m_nPathType = 1;
  PutRing();
  const std::string path = folder.File("M\xC3\xBCller\xC2\xB0.qlx");  // "Müller°.qlx"
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
  auto& m = *static_cast<CMuZyl*>(doc.m_pMagnet);
  // The page texts are single-byte: ü and ° are 0xFC and 0xB0 there, and so are the temporary
  // folder's characters.
  const std::string shown = Utf8ToCp1252(folder.Path()) + "/M\xFCller\xB0.qlx";
  // Whole where it fits, else shortened with the name whole (a long temporary folder).
  using Fits = std::function<bool(const std::string&)>;
  const auto shows = [&shown](const CRecordingDC& dc, const CString& before, const Fits& fits) {
    for (const DcRecord& r : dc.Records())
      if (r.text.starts_with(before) && IsPathAsShown(r.text.substr(before.size()), shown, fits))
        return true;
    return false;
  };
  // A page drawn without a view gives the row all the room it needs.
  CRecordingDC page;
  DrawCylinderList(m, page, false, false, 0);
  EXPECT_TRUE(shows(page, "", [](const std::string&) { return true; })) << page.Dump();
  // The footer's file line (its font 3/4 of the 40 given) from 0 to the sheet's printable right
  // edge, in characters of half their average width at the narrowest.
  CRecordingDC footer(TRUE);
  doc.DrawPrintFooter(&footer, 1, 0, 1900, -2700, -2400, 40);
  const int nNarrowest = (ArialAverageCharWidth(30) + 1) / 2;
  const auto fitsTheSheet = [&](const std::string& s) {
    return static_cast<int>(std::string("File: ").size() + s.size()) * nNarrowest <=
           PageTextColumns::SheetRight(footer);
  };
  EXPECT_TRUE(shows(footer, "File: ", fitsTheSheet)) << footer.Dump();
}
