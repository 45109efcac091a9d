// The toolkit's print dialogs hold every private part the program reaches for
// (app/PrintDialogInternals.h): each dialog opened as the program opens it, each lookup there
// finds its object. Where a toolkit upgrade renamed or reshaped a part, the program goes on
// without what it does there, which only a user would notice; this test fails instead, naming
// the lookup and the toolkit's version its names were read from.
#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QtTest/QTest>

#include <string>

#include "app/PrintDialogInternals.h"
#include "support/DialogGui.h"
#include "support/QtFileDialogs.h"

namespace {

// The word of a failed lookup: which, and the toolkit's version against the one it was read from.
std::string NotFound(const std::string& what) {
  return what + " found nothing: its names were read from Qt " + kInternalsReadFromQt +
         ", this is Qt " + qVersion();
}

// The margins fields of the page setup `page` and its units, each found.
void ExpectPageSetupParts(QWidget& page, const std::string& where) {
  EXPECT_NE(UnitsField(page), nullptr) << NotFound("UnitsField in " + where);
  const char* const kSides[] = {"left", "top", "right", "bottom"};
  for (std::size_t i = 0; i < MarginFields(page).size(); ++i)
    EXPECT_NE(MarginFields(page)[i], nullptr)
        << NotFound(std::string("MarginFields (") + kSides[i] + ") in " + where);
}

// The print dialog as File > Print opens it: its printer list and file line, its button box, its
// Properties button, whose page (a print properties page) holds the page setup's fields, and the
// connections BeforeServerActions takes over, which still reach the toolkit's slots (Properties
// opens its page after the program's word).
TEST(PrintDialogInternals, ThePrintDialogHoldsEveryPartLookedUp) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer);
  bool bShown = false, bPage = false;
  int nHeard = 0;
  WhenDialogShows([&](QDialog& w) {
    bShown = true;
    EXPECT_NE(PrinterList(w), nullptr) << NotFound("PrinterList");
    // (No print server serves the tests here: the list holds Print to File alone.)
    EXPECT_TRUE(OffersPrintToFileAlone(w)) << NotFound("OffersPrintToFileAlone");
    EXPECT_NE(PrintFileLine(w), nullptr) << NotFound("PrintFileLine");
    EXPECT_NE(PrintDialogButtons(w), nullptr) << NotFound("PrintDialogButtons");
    QPushButton* pProperties = PropertiesButton(w);
    EXPECT_NE(pProperties, nullptr) << NotFound("PropertiesButton");
    const ServerActionsHeard heard = BeforeServerActions(w, [&nHeard] { ++nHeard; });
    EXPECT_TRUE(heard.bPrinterChosen) << NotFound("BeforeServerActions (a printer chosen)");
    EXPECT_TRUE(heard.bProperties) << NotFound("BeforeServerActions (Properties)");
    EXPECT_TRUE(heard.bPrint) << NotFound("BeforeServerActions (Print)");
    if (pProperties != nullptr) {
      WhenPropertiesShow(w, [&](QDialog& page) {
        bPage = true;
        ExpectPageSetupParts(page, "the Properties page");
        page.reject();
      });
      QTest::mouseClick(pProperties, Qt::LeftButton);  // returns when its page is closed
      EXPECT_TRUE(bPage) << NotFound("IsPrintPropertiesPage");
    }
    w.reject();
  });
  dialog.exec();
  EXPECT_TRUE(bShown);
  EXPECT_EQ(nHeard, 1);  // Properties
}

// The page setup as Print Setup opens it.
TEST(PrintDialogInternals, ThePageSetupHoldsEveryPartLookedUp) {
  QPrinter printer(QPrinter::HighResolution);
  QPageSetupDialog dialog(&printer);
  bool bShown = false;
  WhenDialogShows([&](QDialog& w) {
    bShown = true;
    ExpectPageSetupParts(w, "the page setup");
    w.reject();
  });
  dialog.exec();
  EXPECT_TRUE(bShown);
}

// The print preview as Print Preview opens it: its Print and Page setup buttons connected to its
// slots, its orientation buttons, its pages, its own Print's slot (which opens a dialog), and its
// drawing told from a print.
TEST(PrintDialogInternals, ThePrintPreviewHoldsEveryPartLookedUp) {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer);
  int nDrawn = 0, nDrawnAsPreview = 0;
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, [&](QPrinter* pPrinter) {
    ++nDrawn;
    if (IsPreviewDrawing(*pPrinter)) ++nDrawnAsPreview;
  });
  bool bShown = false, bPrintShown = false;
  WhenDialogShows([&](QDialog&) {
    bShown = true;
    const PreviewButtons buttons = TakeOverPreviewButtons(preview);
    EXPECT_NE(buttons.pPrint, nullptr) << NotFound("TakeOverPreviewButtons (Print)");
    EXPECT_NE(buttons.pPageSetup, nullptr) << NotFound("TakeOverPreviewButtons (Page setup)");
    for (const auto orientation : {QPageLayout::Portrait, QPageLayout::Landscape})
      EXPECT_NE(PreviewOrientationButton(preview, orientation), nullptr) << NotFound(
          orientation == QPageLayout::Portrait ? "PreviewOrientationButton (Portrait)"
                                               : "PreviewOrientationButton (Landscape)");
    EXPECT_NE(PreviewPages(preview), nullptr) << NotFound("PreviewPages");
    WhenDialogShows([&](QDialog& w) {
      bPrintShown = true;
      w.reject();
    });
    EXPECT_TRUE(RunPreviewPrint(preview)) << NotFound("RunPreviewPrint");
    EXPECT_TRUE(bPrintShown) << NotFound("RunPreviewPrint (its dialog)");
    preview.reject();
  });
  preview.exec();
  EXPECT_TRUE(bShown);
  EXPECT_GT(nDrawn, 0);
  EXPECT_EQ(nDrawnAsPreview, nDrawn) << NotFound("IsPreviewDrawing");
}

}  // namespace
