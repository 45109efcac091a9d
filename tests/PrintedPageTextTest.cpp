// Printed pages keep every text on the sheet the printer prints on and readable: every printed
// page of every page kind of all eighteen types, on both paths, in standard and in bold
// characters, on the PDF printer of Print to File (A4 with its margins, upright and across) and
// on a generic printer's A4 queue (its printable area, and with side margins of 40 mm set in
// Print Setup, 130 mm wide), with the saved analyses of the seed documents and with middle-sized
// values (lengths of 12345.678 mm, eight poles, the segmented cuboid's over -150..+150 mm, recesses
// under 0.1 mm deep). No two texts come closer than a tenth of their cell, none leaves the
// printable area, none is moved left of the page's left margin, the pole rows start their columns
// at one x, the motor page's legend is one table and the widest description ends at a whole line
// of its box (support/PageTextChecks). The widest values are printed by PageTextSpacingTest.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "magnets/Registry.h"
#include "support/DocumentTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/PageTestSupport.h"
#include "support/PageTextChecks.h"
#include "support/ScriptedUi.h"
#include "support/WidestMagnets.h"

namespace {

// Prints every page kind of the view's document in standard and bold characters.
void ExpectEveryPrintedPageFits(CQuelix2EView& view, int nType, bool bLinear, PageDevice device) {
  for (int nCharacters : {0, 1}) {
    view.m_nCharacters = nCharacters;
    for (int nKind = 0; nKind < CQuelix2EView::kPageKinds; ++nKind) {
      const bool bMotor = nKind == CQuelix2EView::kMotorPageKind;
      if (bMotor && (bLinear || (nType != 6 && nType != 7))) continue;
      SCOPED_TRACE(testing::Message()
                   << "type " << nType << (bLinear ? " line" : " circle") << " kind " << nKind
                   << (nCharacters ? " bold" : " standard"));
      const std::vector<std::string> faults = PageTextFaults(view, nKind, device);
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    }
  }
}

void ExpectSeedsFit(PageDevice device) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  const std::filesystem::path folder = SeedDocumentFolder();
  for (int nType : RegisteredMagnetTypes())
    for (bool bLinear : {false, true}) {
      const std::string name = "type" + std::to_string(nType) + (bLinear ? "-line" : "-circle");
      SCOPED_TRACE(name);
      CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
      ScopedActiveDocument active(&doc);
      ASSERT_TRUE(doc.OnOpenDocument(FilePath((folder / (name + ".qlx")).string())));
      ASSERT_EQ(doc.m_nPathType, bLinear ? 0 : 1);
      CQuelix2EView view;
      doc.AddView(&view);
      view.LoadSettingsFromDoc();
      ScopedActiveOutputView activeView(&view);
      ExpectEveryPrintedPageFits(view, nType, bLinear, device);
      doc.RemoveView(&view);
    }
}

void ExpectMiddleSizedValuesFit(PageDevice device) {
  for (const widest_magnets::Row& row : widest_magnets::Rows(widest_magnets::kMiddle))
    for (bool bLinear : {false, true}) {
      SCOPED_TRACE(row.configuration);
      MagnetPageBench bench;
      CQuelix2EView& view = bench.View();
      // Cylindrical results on the circle, Cartesian on the line.
      const int nResultCsys = bLinear ? 0 : 1;
      widest_magnets::PutWidest(bench.Doc(), row, bLinear, nResultCsys);
      view.m_nPathType = bench.Doc().m_nPathType;
      view.m_nResultCsys = nResultCsys;
      view.m_dAccuracy = bench.Doc().m_dAccuracy;
      ExpectEveryPrintedPageFits(view, row.nType, bLinear, device);
    }
}

}  // namespace

TEST(PrintedPageText, SeedDocumentsOnTheUprightSheet) { ExpectSeedsFit(PageDevice::kPortrait); }
TEST(PrintedPageText, SeedDocumentsOnTheSheetAcross) { ExpectSeedsFit(PageDevice::kLandscape); }

TEST(PrintedPageText, MiddleSizedValuesOnTheUprightSheet) {
  ExpectMiddleSizedValuesFit(PageDevice::kPortrait);
}
TEST(PrintedPageText, MiddleSizedValuesOnTheSheetAcross) {
  ExpectMiddleSizedValuesFit(PageDevice::kLandscape);
}

TEST(PrintedPageText, SeedDocumentsOnAnA4Queue) { ExpectSeedsFit(PageDevice::kQueueA4); }
TEST(PrintedPageText, MiddleSizedValuesOnAnA4Queue) {
  ExpectMiddleSizedValuesFit(PageDevice::kQueueA4);
}

// A narrow printable area: the page's columns stand closer, its fonts keep their size, so that
// texts of different blocks meet (a graph's title and the path rows beside it, a summary's value
// and a coefficient table's label) and tables, legends and axis titles reach past the sheet.
TEST(PrintedPageText, SeedDocumentsWithWideSideMargins) {
  ExpectSeedsFit(PageDevice::kQueueA4WideMargins);
}
TEST(PrintedPageText, MiddleSizedValuesWithWideSideMargins) {
  ExpectMiddleSizedValuesFit(PageDevice::kQueueA4WideMargins);
}
