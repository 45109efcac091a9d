// The page view's display-setting commands with their dialogs: curve selection, colours,
// angle window, path window, wave-number window, output options and zoom (scripted dialogs,
// a document and a page view built without windows), and which settings each copies into the
// document.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "document/DocumentSettings.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"
#include "view2d/CQuelix2EView.h"
#include "support/DocumentTestSupport.h"

namespace {

// Check boxes of the curve-flag entries 0..13 and of the further order.
constexpr int kChecks[14] = {1077, 1078, 1079, 1080, 1081, 1082, 1083,
                             1084, 1085, 1087, 1089, 1090, 1091, 1094};
constexpr int kFurtherCheck = 1095;
constexpr int kFurtherOrder = 1187;

class DisplaySettingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_doc.AddView(&m_view);
    m_doc.AddView(&m_counter);
    std::fill(m_view.m_pCurveFlags, m_view.m_pCurveFlags + CQuelix2EView::kCurveFlags, 0);
    m_view.m_pCurveFlags[0] = 1;
  }
  void TearDown() override {
    m_doc.RemoveView(&m_view);
    m_doc.RemoveView(&m_counter);
  }
  // A magnet (straight path of the given length when nPathType is 0).
  TestMagnet* Define(int nPathType, double dLength = 50.0) {
    auto* pMagnet = new TestMagnet(2, 4, 10);
    pMagnet->m_dStraightLength = dLength;
    pMagnet->m_nPathType = nPathType;
    pMagnet->ResetResults();
    m_doc.m_pMagnet = pMagnet;
    m_doc.m_nMagnetType = 2;
    m_doc.m_nPathType = nPathType;
    return pMagnet;
  }
  std::vector<int> Flags() const {
    return {m_view.m_pCurveFlags, m_view.m_pCurveFlags + CQuelix2EView::kCurveFlags};
  }

  // No options file: the dialogs show the view's options as the test sets them.
  ScopedDataHome m_home;
  CQuelix2EDoc m_doc{CQuelix2EDoc::NoPersonalData{}};
  CQuelix2EView m_view;
  CountingView m_counter;
};

// ---- Fourier curve selection -----------------------------------------------------------------

TEST_F(DisplaySettingsTest, SixCurvesAreCutToFiveAndTheDialogComesBack) {
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Grade of Graphical Fourier approximation");
    for (int i = 0; i < 6; ++i) s.SetCheck(kChecks[i], true);  // field, orders 0..4
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.Checked(kChecks[i])) << i;
    EXPECT_FALSE(s.Checked(kChecks[5]));  // order 4, the sixth, is cleared
    s.PressCancel();
  });
  m_view.OnFourierCurveSelection();
  EXPECT_EQ(
      ui.MessageTexts(),
      std::vector<CString>{"Error, only 5 curves allowed for graph, reduce chosen number !!!"});
  EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(m_counter.m_nUpdates, 0);
}

TEST_F(DisplaySettingsTest, FurtherOrderAsTheSixthCurveClearsNothing) {
  m_view.m_nMaxFourierOrder = 36;
  ScriptedUi ui;
  auto fiveAndFurther = [](DialogSession& s) {
    for (int i = 0; i < 5; ++i) s.SetCheck(kChecks[i], true);
    s.SetCheck(kFurtherCheck, true);
    s.SetText(kFurtherOrder, "20");
    EXPECT_TRUE(s.PressOk());
  };
  ui.QueueDialog(fiveAndFurther);
  ui.QueueDialog([](DialogSession& s) {
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(s.Checked(kChecks[i])) << i;
    EXPECT_TRUE(s.Checked(kFurtherCheck));
    EXPECT_EQ(s.Text(kFurtherOrder), "20");
    s.SetCheck(kChecks[4], false);  // the user removes one
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnFourierCurveSelection();
  EXPECT_EQ(ui.MessageTexts().size(), 1u);
  EXPECT_EQ(Flags(), (std::vector<int>{1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 20}));
  EXPECT_EQ(m_counter.m_nUpdates, 1);
}

TEST_F(DisplaySettingsTest, FurtherOrderAboveTheHighestIsRefused) {
  m_view.m_nMaxFourierOrder = 36;
  m_view.m_pCurveFlags[14] = 7;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_TRUE(s.Checked(kFurtherCheck));
    EXPECT_EQ(s.Text(kFurtherOrder), "7");
    s.SetText(kFurtherOrder, "40");
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog(ScriptedUi::Cancel());
  m_view.OnFourierCurveSelection();
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Error, maximum Fourierorder of grade 36 permitted only !!!"});
  EXPECT_EQ(m_view.m_pCurveFlags[14], 7);
}

TEST_F(DisplaySettingsTest, FurtherOrderTakesWhatTheLoadersKeep) {
  // The order field's range is the one the document's loader and the options file keep
  // (0 to 100000), also for a magnet of more orders.
  m_view.m_nMaxFourierOrder = 200000;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    s.SetCheck(kFurtherCheck, true);
    s.SetText(kFurtherOrder, "100001");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter an integer between 0 and 100000."});
    s.SetText(kFurtherOrder, "100000");
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnFourierCurveSelection();
  EXPECT_EQ(m_view.m_pCurveFlags[14], 100000);
}

TEST_F(DisplaySettingsTest, NoCurveIsRefused) {
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    s.SetCheck(kChecks[0], false);
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog(ScriptedUi::Cancel());
  m_view.OnFourierCurveSelection();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Error, chose at least one curve !!!"});
}

// ---- colours ------------------------------------------------------------------------------

TEST_F(DisplaySettingsTest, ColourNamesBecomeColoursAndUnknownNamesChangeNothing) {
  const COLORREF oldGamma = m_view.m_pColours[6];
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Graph Colours");
    EXPECT_EQ(s.Text(1058), "Blue");  // colour 0
    EXPECT_EQ(s.Text(1074), "Cyan");  // colour 10
    const auto& items = s.Dialog().FindControl(1075)->items;
    const auto it = std::find(items.begin(), items.end(), CString("Grey"));
    ASSERT_NE(it, items.end());
    s.SelectCombo(1075, static_cast<int>(it - items.begin()));  // "Angle beta:"
    s.SetText(1076, "Purple");                                  // typed, not one of the nine
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnColourOfGraphs();
  EXPECT_EQ(m_view.m_pColours[5], RGB(128, 128, 64));
  EXPECT_EQ(m_view.m_pColours[6], oldGamma);
  EXPECT_EQ(m_counter.m_nUpdates, 1);
}

// ---- windows ------------------------------------------------------------------------------

TEST_F(DisplaySettingsTest, AngularWidthChecksOrderAndRange) {
  m_view.m_dAngleStart = 30;
  m_view.m_dAngleEnd = 90;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(1031), "0");  // without a magnet: the whole turn
    EXPECT_EQ(s.Text(1032), "360");
    s.SetText(1031, "400");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 0 and 359."});
    s.SetText(1031, "200");
    s.SetText(1032, "100");
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(1031), "200");  // shown again with the values entered
    EXPECT_EQ(s.Text(1032), "100");
    s.SetText(1032, "300");
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnAngularWidth();
  EXPECT_EQ(ui.MessageTexts().back(), "Error, Start angle must be < End angle !!!");
  EXPECT_DOUBLE_EQ(m_view.m_dAngleStart, 200.0);
  EXPECT_DOUBLE_EQ(m_view.m_dAngleEnd, 300.0);
  EXPECT_EQ(m_counter.m_nUpdates, 1);
}

TEST_F(DisplaySettingsTest, PathLengthChecksInOrder) {
  Define(0, 50.0);
  m_view.m_dPathEnd = CQuelix2EView::kPathEndUnset;
  ScriptedUi ui;
  struct Step {
    const char* start;
    const char* end;
    const char* message;
  };
  const Step steps[] = {{"-1", "10", "Error, start location must be >= 0mm !!!"},
                        {"0", "60", "Error, end location must be <= maximum path length !!!"},
                        {"20", "20", "Error, start location must be prior to end location !!!"}};
  bool bFirst = true;
  for (const Step& step : steps) {
    ui.QueueDialog([&, step, bFirst](DialogSession& s) {
      if (bFirst) {
        EXPECT_EQ(s.Text(1034), "50");  // the smaller of the window and the path
      }
      s.SetText(1033, step.start);
      s.SetText(1034, step.end);
      EXPECT_TRUE(s.PressOk());
    });
    bFirst = false;
  }
  ui.QueueDialog(ScriptedUi::FillAndOk({{1033, "5"}, {1034, "45"}}));
  m_view.OnPathLength();
  std::vector<CString> expected;
  for (const Step& step : steps) expected.push_back(step.message);
  EXPECT_EQ(ui.MessageTexts(), expected);
  EXPECT_DOUBLE_EQ(m_view.m_dPathStart, 5.0);
  EXPECT_DOUBLE_EQ(m_view.m_dPathEnd, 45.0);
}

TEST_F(DisplaySettingsTest, WaveLimitsChecks) {
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(1096), "0");
    EXPECT_EQ(s.Text(1097), "1");
    s.SetText(1096, "5");
    s.SetText(1097, "5");
    EXPECT_TRUE(s.PressOk());
  });
  ui.QueueDialog(ScriptedUi::FillAndOk({{1096, "2"}, {1097, "9"}}));
  m_view.OnWaveLimits();
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Error, start index must be smaller than end index !!!"});
  EXPECT_EQ(m_view.m_nWaveLower, 2u);
  EXPECT_EQ(m_view.m_nWaveUpper, 9u);

  // With a magnet the upper limit is bounded by its highest wave-number index.
  Define(1);
  const unsigned nHighest = m_view.HighestWaveIndex();
  ASSERT_GT(nHighest, 0u);
  ScriptedUi ui2;
  ui2.QueueDialog(ScriptedUi::FillAndOk({{1096, "0"}, {1097, std::to_string(nHighest + 1)}}));
  ui2.QueueDialog(ScriptedUi::Cancel());
  m_view.OnWaveLimits();
  EXPECT_EQ(ui2.MessageTexts(),
            std::vector<CString>{"Error, maximum Fourierorder of grade " +
                                 std::to_string(nHighest) + " permitted only !!!"});
  EXPECT_EQ(m_view.m_nMaxFourierOrder, static_cast<int>(nHighest));
}

// ---- output options and zoom --------------------------------------------------------------------

TEST_F(DisplaySettingsTest, OutputOptionsCancelledStillRedrawAndStoreSettings) {
  m_view.m_nGrid = 0;
  m_doc.m_nGrid = 2;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Output Options");
    EXPECT_TRUE(s.Checked(1211));  // grid "off"
    s.PressCancel();
  });
  m_view.OnOutputOptions();
  EXPECT_EQ(m_counter.m_nUpdates, 1);
  EXPECT_EQ(m_doc.m_nGrid, 0);

  ScriptedUi ui2;
  ui2.QueueDialog([](DialogSession& s) {
    s.SetCheck(1213, true);  // grid solid
    s.SetCheck(1232, true);  // curves medium
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnOutputOptions();
  EXPECT_EQ(m_view.m_nGrid, 2);
  EXPECT_EQ(m_view.m_nCurveThickness, 1);
  EXPECT_EQ(m_doc.m_nGrid, 2);
}

TEST_F(DisplaySettingsTest, ZoomStepsStopOneStepBeyondTheLimits) {
  m_view.m_dZoom = 1.99;
  m_view.OnZoomPlus();
  EXPECT_DOUBLE_EQ(m_view.m_dZoom, 1.99 + 0.01875);
  m_view.OnZoomPlus();
  EXPECT_DOUBLE_EQ(m_view.m_dZoom, 1.99 + 0.01875);
  m_view.m_dZoom = 0.26;
  m_view.OnZoomMinus();
  EXPECT_DOUBLE_EQ(m_view.m_dZoom, 0.26 - 0.01875);
  m_view.OnZoomMinus();
  EXPECT_DOUBLE_EQ(m_view.m_dZoom, 0.26 - 0.01875);

  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Zoom factor (perc.)");
    s.SetText(1050, "20");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{"Enter a number between 25 and 200."});
    s.SetText(1050, "150");
    EXPECT_TRUE(s.PressOk());
  });
  m_view.OnZoomFactor();
  EXPECT_DOUBLE_EQ(m_view.m_dZoom, 1.5);
}

// ---- what the commands copy into the document ---------------------------------------------------

// The names of the document's stored settings in which two documents differ, in file order.
std::vector<std::string> DifferingSettings(const CQuelix2EDoc& a, const CQuelix2EDoc& b) {
  std::vector<std::string> names;
  for (const document_settings::Setting& s : document_settings::kSettings) {
    bool bDiffers = false;
    document_settings::ForEachValue(
        s, [&](const auto& at, const auto&) { bDiffers = bDiffers || !(at(a) == at(b)); });
    if (bDiffers) names.emplace_back(s.name);
  }
  return names;
}

// Each command copies the settings it set into the document at once (the 3D view may be shown,
// and the page view copies the rest only as it draws), and no other: the document's values of
// the others stay, as a document command may have set them. Every display setting of the
// document differs from the view's before the command, so each one it copies shows.
TEST(DisplaySettingsCopy, EachCommandCopiesTheSettingsItSetAndNoOther) {
  ScopedDataHome home;  // "Load Options" reads a new file of the defaults
  const std::vector<std::string> kOutput = {"m_nGrid", "m_nAxes", "m_nCharacters",
                                            "m_nCurveThickness"};
  const auto with = [](std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
  };
  struct Case {
    const char* name;
    int nPathType;
    void (CQuelix2EView::*command)();
    ScriptedUi::DialogScript answer;
    std::vector<std::string> copied;
  };
  const auto ok = [](DialogSession& s) { EXPECT_TRUE(s.PressOk()); };
  // clang-format off
  const std::vector<Case> cases = {
      {"Fourier Curve Selection", 1, &CQuelix2EView::OnFourierCurveSelection,
       [](DialogSession& s) {
         // clang-format on
         s.SetCheck(kChecks[1], true);
         EXPECT_TRUE(s.PressOk());
         // clang-format off
       },
       {"m_pCurveFlags[0..13]", "m_pCurveFlags[14]"}},
      {"Colour of Graphs", 1, &CQuelix2EView::OnColourOfGraphs, ok, {"m_pColourNames"}},
      {"Angular Width", 1, &CQuelix2EView::OnAngularWidth,
       ScriptedUi::FillAndOk({{1031, "45"}, {1032, "270"}}), {"m_dAngleStart", "m_dAngleEnd"}},
      {"Path Length", 0, &CQuelix2EView::OnPathLength,
       ScriptedUi::FillAndOk({{1033, "5"}, {1034, "20"}}), {"m_dPathStart", "m_dPathEnd"}},
      {"Wave no. Limits", 1, &CQuelix2EView::OnWaveLimits,
       ScriptedUi::FillAndOk({{1096, "2"}, {1097, "7"}}), {"m_nWaveLower", "m_nWaveUpper"}},
      {"Output Options", 1, &CQuelix2EView::OnOutputOptions, ok, kOutput},
      {"Zoom Factor", 1, &CQuelix2EView::OnZoomFactor, ScriptedUi::FillAndOk({{1050, "150"}}),
       {"m_dZoom"}},
      // The file's settings; the path settings and force divisions stay the document's.
      // clang-format on
      {"Load Options", 1, &CQuelix2EView::OnLoadOptions, ok,
       with({"m_pColourNames", "m_pCurveFlags[0..13]", "m_pCurveFlags[14]", "m_dAccuracy",
             "m_dZoom"},
            kOutput)},
      {"Defaults", 1, &CQuelix2EView::OnDefaults, ok,
       with({"m_pColourNames", "m_pCurveFlags[0..13]", "m_pCurveFlags[14]", "m_dAccuracy",
             "m_dPathStart", "m_dPathEnd", "m_nWaveLower", "m_nWaveUpper", "m_dAngleStart",
             "m_dAngleEnd", "m_dZoom"},
            kOutput)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    CQuelix2EView view;
    doc.AddView(&view);
    auto* pMagnet = new TestMagnet(2, 4, 10);
    pMagnet->m_nPathType = c.nPathType;
    pMagnet->ResetResults();
    doc.m_pMagnet = pMagnet;
    doc.m_nMagnetType = 2;
    doc.m_nPathType = view.m_nPathType = c.nPathType;
    doc.UpdateAllViews(nullptr);
    // The document's display settings unlike the view's; its computation settings too, where
    // the view has its own (the accuracy of "Load Options" and "Defaults").
    for (int i = 0; i < CQuelix2EDoc::kColourNames; ++i) doc.m_pColourNames[i] = "Yellow";
    std::fill(doc.m_pCurveFlags, doc.m_pCurveFlags + CQuelix2EDoc::kCurveFlags, 1);
    doc.m_dAccuracy = 0.5;
    doc.m_nForceDivR = doc.m_nForceDivPhi = 77;
    doc.m_dPathStart = 1, doc.m_dPathEnd = 2;
    doc.m_nWaveLower = 3, doc.m_nWaveUpper = 4;
    doc.m_dAngleStart = 10, doc.m_dAngleEnd = 20;
    doc.m_dZoom = 1.7;
    doc.m_nGrid = 1, doc.m_nAxes = 0, doc.m_nCharacters = 0, doc.m_nCurveThickness = 0;
    view.m_nForceDivR = view.m_nForceDivPhi = 77;
    CQuelix2EDoc before{CQuelix2EDoc::NoPersonalData{}};
    document_settings::CopySettings(before, doc);

    ScriptedUi ui;
    ui.QueueDialog(c.answer);
    (view.*c.command)();
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{});
    EXPECT_EQ(DifferingSettings(doc, before), c.copied);
    doc.RemoveView(&view);
  }
}

}  // namespace
