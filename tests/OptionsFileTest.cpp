// "Options33.txt" and the copies of the display settings between the page view and the
// document: the first-use file, a round trip of every field, short and damaged files, and the
// commands "Save Options", "Load Options" and "Defaults".
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <filesystem>
#include <vector>

#include "platform/CArchive.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/PageTestSupport.h"
#include "support/PointNumbers.h"
#include "support/ScriptedUi.h"
#include "view2d/COutputOptionsDlg.h"
#include "view2d/ColourNames.h"
#include "view2d/OptionsFile.h"

namespace {

const std::string kDefaultText =
    "Blue|Blue|Blue|Blue|Red|Red|Red|Red|Green|Magenta|Cyan|"
    "1|0|1|0|1|0|1|0|0|0|0|0|0|0|0|"
    "1.e-004|1|1|25|25|1.|2|1|1|2|";

std::string OptionsPath(const ScopedDataHome& home) {
  return home.SettingsFolder() + "/Options33.txt";
}

void ExpectDefaultOptions(const CQuelix2EView& v) {
  EXPECT_EQ(v.m_dAccuracy, 0.0001);
  EXPECT_EQ(v.m_dZoom, 1.0);
  EXPECT_EQ(v.m_nGrid, 2);
  EXPECT_EQ(v.m_nAxes, 1);
  EXPECT_EQ(v.m_nCharacters, 1);
  EXPECT_EQ(v.m_nCurveThickness, 2);
  EXPECT_EQ(v.m_nForceDivR, 25);
  EXPECT_EQ(v.m_nForceDivPhi, 25);
}

}  // namespace

TEST(OptionsFile, FirstUseWritesTheDefaultFile) {
  ScopedDataHome home;
  CQuelix2EView view;
  view.m_nGrid = 0;
  ASSERT_FALSE(std::filesystem::exists(OptionsPath(home)));
  view.ReadOptionsFile();
  EXPECT_EQ(ReadText(OptionsPath(home)), kDefaultText);
  ExpectDefaultOptions(view);  // zoom 1.0, not the constructor's 0.9
  EXPECT_EQ(view.m_nPathType, 1);
  EXPECT_EQ(view.m_nResultCsys, 1);
  // The text of the defaults is the formatter's too.
  OptionsFields f;
  const char* names[] = {"Blue", "Blue", "Blue",  "Blue",    "Red", "Red",
                         "Red",  "Red",  "Green", "Magenta", "Cyan"};
  for (int i = 0; i < 11; ++i) f.colourNames[i] = names[i];
  f.curveFlags = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(FormatOptionsText(f), kDefaultText);
}

TEST(OptionsFile, FirstUseKeepsAndWritesTheViewsColoursAndCurveFlags) {
  ScopedDataHome home;
  CQuelix2EView view;
  view.m_pColours[0] = RGB(128, 128, 64);  // Grey
  view.m_pColours[1] = RGB(1, 2, 3);       // no name: an empty field
  view.m_pCurveFlags[2] = 0;
  view.m_pCurveFlags[14] = 7;
  view.ReadOptionsFile();
  EXPECT_EQ(ReadText(OptionsPath(home)),
            "Grey||Blue|Blue|Red|Red|Red|Red|Green|Magenta|Cyan|"
            "1|0|0|0|1|0|1|0|0|0|0|0|0|0|7|"
            "1.e-004|1|1|25|25|1.|2|1|1|2|");
  EXPECT_EQ(view.m_pColours[0], RGB(128, 128, 64));
  EXPECT_EQ(view.m_pColours[1], RGB(1, 2, 3));
  EXPECT_EQ(view.m_pCurveFlags[2], 0);
  EXPECT_EQ(view.m_pCurveFlags[14], 7);
  ExpectDefaultOptions(view);
}

// An options file that exists but cannot be read (here a folder stands at its place, which
// root cannot read either): the defaults hold for the run and the file is left as it is. Why
// is told once at the start (the page view reads the file twice there), and again when Load
// Options asks for it; once it can be read, Load Options reads it.
TEST(OptionsFile, AFileThatCannotBeReadIsToldAndKept) {
  ScopedDataHome home;
  std::filesystem::create_directories(OptionsPath(home));
  ScriptedUi ui;
  PageFixture f;
  f.view.m_dZoom = 0.5;
  f.view.ReadOptionsFile();
  f.view.ReadOptionsFile();
  const CString told =
      "Failed to read options.\n" + OptionsPath(home) + ": " + SystemReasonShown(EISDIR);
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{told});
  ExpectDefaultOptions(f.view);
  EXPECT_TRUE(std::filesystem::is_directory(OptionsPath(home)));

  const auto load = [&] {
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    f.view.OnLoadOptions();
  };
  ui.ClearMessages();
  load();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{told});
  EXPECT_TRUE(std::filesystem::is_directory(OptionsPath(home)));

  std::filesystem::remove(OptionsPath(home));
  std::string text = kDefaultText;
  text.replace(text.find("|1.|"), 4, "|0.75|");
  WriteText(OptionsPath(home), text);
  ui.ClearMessages();
  load();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(f.view.m_dZoom, 0.75);
}

TEST(OptionsFile, RoundTripOfEveryField) {
  ScopedDataHome home;
  PageFixture f;
  const COLORREF colours[11] = {RGB(255, 0, 0),   RGB(0, 255, 0),   RGB(128, 128, 64),
                                RGB(0, 0, 0),     RGB(0, 255, 255), RGB(255, 255, 0),
                                RGB(128, 0, 128), RGB(0, 0, 255),   RGB(255, 0, 255),
                                RGB(255, 0, 0),   RGB(0, 255, 0)};
  const int flags[15] = {0, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 17};
  for (int i = 0; i < 11; ++i) f.view.m_pColours[i] = colours[i];
  for (int i = 0; i < 15; ++i) f.view.m_pCurveFlags[i] = flags[i];
  f.doc.m_dAccuracy = 0.000123456;  // written from the document
  f.doc.m_nPathType = 0;
  f.doc.m_nResultCsys = 0;
  f.view.m_nForceDivR = 40;
  f.view.m_nForceDivPhi = 60;
  f.view.m_dZoom = 1.23456;
  f.view.m_nGrid = 1;
  f.view.m_nAxes = 0;
  f.view.m_nCharacters = 0;
  f.view.m_nCurveThickness = 1;
  ASSERT_NO_THROW(f.view.WriteOptionsFile());
  EXPECT_EQ(ReadText(OptionsPath(home)),
            "Red|Green|Grey|Black|Cyan|Yellow|DarkMagenta|Blue|Magenta|Red|Green|"
            "0|1|0|0|1|0|0|0|1|0|0|0|1|0|17|1.235e-004|0|0|40|60|1.235|1|0|0|1|");

  CQuelix2EView back;
  back.ReadOptionsFile();
  for (int i = 0; i < 11; ++i) EXPECT_EQ(back.m_pColours[i], colours[i]) << i;
  for (int i = 0; i < 15; ++i) EXPECT_EQ(back.m_pCurveFlags[i], flags[i]) << i;
  EXPECT_DOUBLE_EQ(back.m_dAccuracy, 0.0001235);  // 4 significant digits
  EXPECT_EQ(back.m_nPathType, 0);
  EXPECT_EQ(back.m_nResultCsys, 0);
  EXPECT_EQ(back.m_nForceDivR, 25);  // stored 40 and 60: always read back as 25
  EXPECT_EQ(back.m_nForceDivPhi, 25);
  EXPECT_DOUBLE_EQ(back.m_dZoom, 1.235);
  EXPECT_EQ(back.m_nGrid, 1);
  EXPECT_EQ(back.m_nAxes, 0);
  EXPECT_EQ(back.m_nCharacters, 0);
  EXPECT_EQ(back.m_nCurveThickness, 1);
}

// The largest zoom the commands reach (2 + one step) is written with four digits as 2.019,
// just above that zoom: it must come back as the largest zoom, not as a damaged value.
TEST(OptionsFile, LargestZoomSurvivesTheFourDigitText) {
  ScopedDataHome home;
  PageFixture f;
  f.view.m_dZoom = 2.0 + CQuelix2EView::kZoomStep;
  ASSERT_NO_THROW(f.view.WriteOptionsFile());
  CQuelix2EView back;
  back.ReadOptionsFile();
  EXPECT_DOUBLE_EQ(back.m_dZoom, 2.0 + CQuelix2EView::kZoomStep);
}

TEST(OptionsFile, ShortFileReadsEmptyFieldsThenFallsBackToDefaults) {
  // The raw reading: after the end every field is empty, numbers 0.
  const OptionsFields raw = ParseOptionsText("Red|Grey|");
  EXPECT_EQ(raw.colourNames[1], "Grey");
  EXPECT_EQ(raw.colourNames[2], "");
  EXPECT_EQ(raw.curveFlags[0], 0);
  EXPECT_EQ(raw.dZoom, 0.0);
  EXPECT_EQ(raw.nCurveThickness, 0);

  ScopedDataHome home;
  std::filesystem::create_directories(home.SettingsFolder());
  WriteText(OptionsPath(home), "Red|Grey|");
  CQuelix2EView view;
  view.ReadOptionsFile();
  EXPECT_EQ(view.m_pColours[0], RGB(255, 0, 0));
  EXPECT_EQ(view.m_pColours[1], RGB(128, 128, 64));
  EXPECT_EQ(view.m_pColours[2], RGB(0, 0, 255));  // empty name: unchanged
  // Zero accuracy and zero zoom are not values a dialog allows: the defaults. Flags of 0 are
  // no curve, a selection the program saves itself (the graph pages clear the orders a magnet
  // does not hold): kept, as the document's loader keeps it.
  for (int i = 0; i < 15; ++i) EXPECT_EQ(view.m_pCurveFlags[i], 0) << i;
  EXPECT_EQ(view.m_dAccuracy, 0.0001);
  EXPECT_EQ(view.m_dZoom, 1.0);
  // Zero is a valid grid, axes, characters and thickness option and a valid path setting.
  EXPECT_EQ(view.m_nGrid, 0);
  EXPECT_EQ(view.m_nAxes, 0);
  EXPECT_EQ(view.m_nCharacters, 0);
  EXPECT_EQ(view.m_nCurveThickness, 0);
  EXPECT_EQ(view.m_nPathType, 0);
  EXPECT_EQ(view.m_nForceDivR, 25);
}

TEST(OptionsFile, GarbledFieldsAreCorrected) {
  ScopedDataHome home;
  std::filesystem::create_directories(home.SettingsFolder());
  struct Case {
    const char* name;
    std::string text;
    void (*check)(const CQuelix2EView&);
  };
  const std::string colours = "Blue|Blue|Blue|Blue|Red|Red|Red|Red|Green|Magenta|Cyan|";
  const std::string flags = "1|0|1|0|1|0|1|0|0|0|0|0|0|0|0|";
  const Case cases[] = {
      {"unknown colour name keeps the colour",
       "Purple|blue|" + colours.substr(10) + flags + "1.e-004|1|1|25|25|1.|2|1|1|2|",
       [](const CQuelix2EView& v) {
         EXPECT_EQ(v.m_pColours[0], RGB(0, 255, 255));  // as before the read
         EXPECT_EQ(v.m_pColours[1], RGB(0, 255, 255));  // names are case-sensitive
         EXPECT_EQ(v.m_pColours[2], RGB(0, 0, 255));
       }},
      {"out-of-range options and text for numbers", colours + flags + "5|7|-3|25|25|abc|9|2|-1|3|",
       [](const CQuelix2EView& v) {
         EXPECT_EQ(v.m_dAccuracy, 0.0001);
         EXPECT_EQ(v.m_nPathType, 1);
         EXPECT_EQ(v.m_nResultCsys, 1);
         ExpectDefaultOptions(v);
       }},
      {"seven curves: the first five stay",
       colours + "1|1|1|1|1|1|0|0|0|0|0|0|0|0|7|1.e-004|1|1|25|25|1.|2|1|1|2|",
       [](const CQuelix2EView& v) {
         const int expected[15] = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
         for (int i = 0; i < 15; ++i) EXPECT_EQ(v.m_pCurveFlags[i], expected[i]) << i;
       }},
      {"a check mark that is no 0 or 1",
       colours + "1|2|0|0|0|0|0|0|0|0|0|0|0|0|0|1.e-004|1|1|25|25|1.|2|1|1|2|",
       [](const CQuelix2EView& v) {
         for (int i = 0; i < 15; ++i)
           EXPECT_EQ(v.m_pCurveFlags[i], CQuelix2EView::kDefaultCurveFlags[i]) << i;
       }},
      {"a field longer than 99 characters empties the rest",
       "Red|" + std::string(150, 'x') + "|Green|" + flags + "1.e-004|1|1|25|25|0.5|1|0|0|1|",
       [](const CQuelix2EView& v) {
         EXPECT_EQ(v.m_pColours[0], RGB(255, 0, 0));
         EXPECT_EQ(v.m_pColours[2], RGB(0, 0, 255));  // "Green" was never reached
         EXPECT_EQ(v.m_dZoom, 1.0);                   // read as 0, corrected
         EXPECT_EQ(v.m_nGrid, 0);
       }},
      {"exactly 99 characters are still one field",
       colours + flags + "1.e-004|1|1|25|25|" + std::string(95, ' ') + "0.75|1|0|0|1|",
       [](const CQuelix2EView& v) {
         EXPECT_EQ(v.m_dZoom, 0.75);
         EXPECT_EQ(v.m_nGrid, 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteText(OptionsPath(home), c.text);
    CQuelix2EView view;
    for (int i = 0; i < 11; ++i) view.m_pColours[i] = RGB(0, 255, 255);
    view.m_pColours[2] = RGB(0, 0, 255);
    view.ReadOptionsFile();
    c.check(view);
  }
}

TEST(OptionsFile, SettingsTravelBetweenViewAndDocument) {
  PageFixture f;
  f.view.m_pColours[0] = RGB(128, 128, 64);
  f.view.m_pColours[1] = RGB(1, 2, 3);  // no name: the document keeps its name
  f.doc.m_pColourNames[1] = "Red";
  f.view.m_dAngleStart = 10;
  f.view.m_nWaveUpper = 12;
  f.view.m_nGrid = 0;
  f.view.m_nForceDivR = 30;
  f.view.StoreSettingsInDoc();
  EXPECT_EQ(f.doc.m_pColourNames[0], "Grey");
  EXPECT_EQ(f.doc.m_pColourNames[1], "Red");
  EXPECT_EQ(f.doc.m_dAngleStart, 10.0);
  EXPECT_EQ(f.doc.m_nWaveUpper, 12u);
  EXPECT_EQ(f.doc.m_nGrid, 0);
  EXPECT_EQ(f.doc.m_nForceDivR, 30u);

  f.doc.m_pColourNames[2] = "Yellow";
  f.doc.m_pColourNames[3] = "Orange";  // no colour: the view keeps its colour
  f.doc.m_dZoom = 1.5;
  f.doc.m_dPathEnd = 33;
  f.view.LoadSettingsFromDoc();
  EXPECT_EQ(f.view.m_pColours[2], RGB(255, 255, 0));
  EXPECT_EQ(f.view.m_pColours[3], RGB(0, 0, 255));
  EXPECT_EQ(f.view.m_dZoom, 1.5);
  EXPECT_EQ(f.view.m_dPathEnd, 33.0);
  EXPECT_EQ(ColourName(RGB(1, 2, 3)), std::nullopt);
  EXPECT_EQ(ColourFromName("DarkMagenta"), RGB(128, 0, 128));
}

TEST(OptionsFile, InitialUpdateKeepsTheFileOptionsWithoutAMagnet) {
  ScopedDataHome home;
  std::filesystem::create_directories(home.SettingsFolder());
  WriteText(OptionsPath(home),
            "Green|Blue|Blue|Blue|Red|Red|Red|Red|Green|Magenta|Cyan|"
            "1|1|0|0|0|0|0|0|0|0|0|0|0|0|0|1.e-005|1|1|25|25|1.5|1|0|0|1|");
  {
    PageFixture f;
    f.doc.m_dZoom = 0.5;
    f.doc.m_nGrid = 2;
    f.doc.m_dAngleStart = 20;
    f.doc.m_nPathType = 0;
    f.view.m_nPageKind = 7;
    f.view.OnInitialUpdate();
    EXPECT_EQ(f.view.m_nPageKind, 0);
    EXPECT_EQ(f.view.m_dZoom, 1.5);  // from the file
    EXPECT_EQ(f.view.m_nGrid, 1);
    EXPECT_EQ(f.view.m_dAccuracy, 1e-5);
    EXPECT_EQ(f.view.m_pColours[0], RGB(0, 255, 0));
    EXPECT_EQ(f.view.m_dAngleStart, 20.0);  // from the document
    EXPECT_EQ(f.view.m_nPathType, 0);
    EXPECT_EQ(f.view.m_nPageHeight, 3150);  // laid out with the file's zoom
  }
  {
    PageFixture f;
    f.PutMagnet(2, 1, 36, 4);
    f.doc.m_dZoom = 0.5;
    f.doc.m_nGrid = 2;
    f.view.OnInitialUpdate();
    EXPECT_EQ(f.view.m_dZoom, 0.5);  // a document with a magnet brings its own settings
    EXPECT_EQ(f.view.m_nGrid, 2);
  }
}

TEST(OptionsFile, SaveLoadAndDefaultsCommands) {
  ScopedDataHome home;
  ScriptedUi ui;
  PageFixture f;
  f.PutMagnet(2, 0, 100, 4);
  f.doc.m_nResultCsys = 0;
  f.doc.m_nForceDivR = 30;
  f.doc.m_nForceDivPhi = 31;

  // Save Options, cancelled: nothing is written.
  ui.QueueDialog(ScriptedUi::Cancel());
  f.view.OnSaveOptions();
  EXPECT_FALSE(std::filesystem::exists(OptionsPath(home)));
  // Confirmed: the file holds the settings.
  f.view.m_dZoom = 0.75;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 155u);
    EXPECT_EQ(s.Caption(), "Save Options");
    EXPECT_TRUE(s.PressOk());
  });
  f.view.OnSaveOptions();
  EXPECT_NE(ReadText(OptionsPath(home)).find("|0.75|"), std::string::npos);

  // Load Options with a magnet on the straight path and a file holding path type 1: the view
  // keeps the document's path settings and force divisions.
  std::string text = ReadText(OptionsPath(home));
  text.replace(text.find("|0|0|25|25|"), 11, "|1|1|25|25|");
  WriteText(OptionsPath(home), text);
  f.view.m_dZoom = 2.0;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Caption(), "Load Options");
    EXPECT_TRUE(s.PressOk());
  });
  const int nBefore = f.host.m_nInvalidations;
  f.view.OnLoadOptions();
  EXPECT_EQ(f.view.m_dZoom, 0.75);
  EXPECT_EQ(f.view.m_nPathType, 0);
  EXPECT_EQ(f.view.m_nResultCsys, 0);
  EXPECT_EQ(f.view.m_nForceDivR, 30);
  EXPECT_EQ(f.view.m_nForceDivPhi, 31);
  EXPECT_GT(f.host.m_nInvalidations, nBefore);  // the views were updated

  // Defaults with a magnet: the path settings stay the document's, the accuracy is reset.
  f.view.m_dAccuracy = 0.01;
  f.view.m_dAngleStart = 90;
  f.view.m_pColours[4] = RGB(0, 0, 0);
  f.view.m_pCurveFlags[1] = 1;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 159u);
    EXPECT_EQ(s.Caption(), "Initial default options");
    EXPECT_TRUE(s.PressOk());
  });
  f.view.OnDefaults();
  EXPECT_EQ(f.view.m_dAccuracy, 0.0001);
  EXPECT_EQ(f.view.m_nPathType, 0);
  EXPECT_EQ(f.view.m_nResultCsys, 0);
  EXPECT_EQ(f.view.m_nForceDivR, 30);
  EXPECT_EQ(f.view.m_dAngleStart, 0.0);
  EXPECT_EQ(f.view.m_pColours[4], RGB(255, 0, 0));
  EXPECT_EQ(f.view.m_pCurveFlags[1], 0);
  EXPECT_EQ(f.view.m_nWaveLower, 0u);
  EXPECT_EQ(f.view.m_dZoom, 1.0);
  EXPECT_EQ(f.view.m_nCurveThickness, 2);
  // The path window was reset to unset and became the whole path on the update.
  EXPECT_EQ(f.view.m_dPathEnd, 50.0);
}

// The options file is written as a document is saved: where the disk runs full (the file-size
// limit, whose refused writes the writer meets as a full disk's), Save Options says why and the
// file keeps the colours, flags and options saved before, nothing beside it; the first use on
// a full disk leaves no file (not an empty one, which would read as empty fields) and says
// nothing. With room again the file takes the settings.
TEST(OptionsFile, AFullDiskKeepsTheSavedOptionsAndSaveOptionsSaysWhy) {
  ScopedDataHome home;
  ScriptedUi ui;
  PageFixture f;
  const auto saveOptions = [&] {
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    f.view.OnSaveOptions();
  };
  {
    ScopedFileSizeLimit limit(0);
    CQuelix2EView first;
    first.m_nGrid = 0;
    first.ReadOptionsFile();
    ExpectDefaultOptions(first);
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(FolderEntries(home.SettingsFolder()).empty());
  }
  f.view.m_pColours[0] = RGB(128, 128, 64);
  f.view.m_dZoom = 0.75;
  saveOptions();
  const std::string saved = ReadText(OptionsPath(home));
  ASSERT_EQ(saved.substr(0, 5), "Grey|");
  ASSERT_NE(saved.find("|0.75|"), std::string::npos);
  f.view.m_pColours[0] = RGB(0, 255, 255);
  f.view.m_dZoom = 1.5;
  for (const rlim_t nBytes : {rlim_t{0}, rlim_t{20}}) {
    SCOPED_TRACE(nBytes);
    ui.ClearMessages();
    {
      ScopedFileSizeLimit limit(nBytes);
      saveOptions();
    }
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<CString>{"Failed to save options.\n" + SystemReasonShown(EFBIG)});
    EXPECT_EQ(ReadText(OptionsPath(home)), saved);
    EXPECT_EQ(FolderEntries(home.SettingsFolder()), std::vector<std::string>{"Options33.txt"});
  }
  ui.ClearMessages();
  saveOptions();
  EXPECT_TRUE(ui.MessageTexts().empty());
  const std::string again = ReadText(OptionsPath(home));
  EXPECT_EQ(again.substr(0, 5), "Cyan|");
  EXPECT_NE(again.find("|1.5|"), std::string::npos);
}

// The document's loader and the options file's reader correct the values of one table the same
// way: a value a dialog allows is kept, one beyond its limit replaced. A curve selection may
// be empty (the graph pages clear the orders a magnet does not hold, and the cleared flags are
// saved): both keep it, so a saved document and a saved options file read back with it.
TEST(OptionsFile, DocumentAndOptionsFileKeepAndReplaceTheSameValues) {
  using Flags = std::array<int, 15>;
  const auto flagsOf = [](const int* p) {
    Flags out;
    std::copy(p, p + 15, out.begin());
    return out;
  };
  const Flags kDefault = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  const Flags kNone{};
  struct Case {
    const char* name;
    double dAccuracy, dZoom;
    Flags flags;
    double dWantAccuracy, dWantZoom;
    Flags want;
  };
  // clang-format off
  const Case cases[] = {
      {"lower limits", 1e-8, 0.25 - 0.01875, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100000},
       1e-8, 0.25 - 0.01875, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100000}},
      {"upper limits", 1.0, 2.0 + 0.01875, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9},
       1.0, 2.0 + 0.01875, {1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 9}},
      {"below the limits", 0.9e-8, 0.2, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1},
       0.0001, 1.0, kDefault},
      {"above the limits", 1.5, 2.1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 100001},
       0.0001, 1.0, kDefault},
      {"a check mark that is no 0 or 1", 0.001, 0.5, {0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
       0.001, 0.5, kDefault},
      {"six curves: the first five stay", 0.001, 0.5, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 3},
       0.001, 0.5, {0, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"no curve", 0.001, 0.5, kNone, 0.001, 0.5, kNone},
  };
  // clang-format on
  ScopedDataHome home;
  std::filesystem::create_directories(home.SettingsFolder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The options file, written as a user or another version may have left it.
    std::string text = "Blue|Blue|Blue|Blue|Red|Red|Red|Red|Green|Magenta|Cyan|";
    for (int flag : c.flags) text += std::to_string(flag) + "|";
    text += PointText(c.dAccuracy) + "|1|1|25|25|" + PointText(c.dZoom) + "|2|1|1|2|";
    WriteText(OptionsPath(home), text);
    CQuelix2EView view;
    view.ReadOptionsFile();
    EXPECT_DOUBLE_EQ(view.m_dAccuracy, c.dWantAccuracy);
    EXPECT_DOUBLE_EQ(view.m_dZoom, c.dWantZoom);
    EXPECT_EQ(flagsOf(view.m_pCurveFlags), c.want);

    // A document file holding the same values.
    CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
    ScopedTestMagnets magnets(&doc);
    PutComputedMagnet(doc, 2, 4, 10);
    doc.m_dAccuracy = c.dAccuracy;
    doc.m_dZoom = c.dZoom;
    std::copy(c.flags.begin(), c.flags.end(), doc.m_pCurveFlags);
    std::vector<unsigned char> bytes;
    {
      CArchive ar(bytes, CArchive::store);
      doc.Serialize(ar);
    }
    CQuelix2EDoc loaded{CQuelix2EDoc::NoPersonalData{}};
    {
      CArchive ar(bytes, CArchive::load);
      loaded.Serialize(ar);
    }
    EXPECT_DOUBLE_EQ(loaded.m_dAccuracy, c.dWantAccuracy);
    EXPECT_DOUBLE_EQ(loaded.m_dZoom, c.dWantZoom);
    EXPECT_EQ(flagsOf(loaded.m_pCurveFlags), c.want);
  }
}

TEST(OptionsFile, AnEmptyCurveSelectionIsSavedAndReadBackEmpty) {
  // The graph pages cleared every selected order (a magnet of few orders): "Save Options"
  // writes the empty selection, and the next start reads it as it is.
  ScopedDataHome home;
  PageFixture f;
  std::fill(f.view.m_pCurveFlags, f.view.m_pCurveFlags + 15, 0);
  ScriptedUi ui;
  ui.QueueDialog(ScriptedUi::FillAndOk({}));
  f.view.OnSaveOptions();
  CQuelix2EView next;
  next.ReadOptionsFile();
  for (int i = 0; i < 15; ++i) EXPECT_EQ(next.m_pCurveFlags[i], 0) << i;
}

// The file changes while the view runs (another instance's Save Options, a home mounted since
// the start): an options dialog shows what the file holds now, but for what this run changed
// and has not saved, which stays; Save Options writes the two together. The accuracy is taken
// only without a magnet (with one it is the analysis's), as at the start.
TEST(OptionsFile, DialogsAndSaveOptionsTakeWhatTheFileHoldsNowBesideThisRunsChanges) {
  ScopedDataHome home;
  ScriptedUi ui;
  PageFixture f;
  f.view.ReadOptionsFile();
  f.view.StoreSettingsInDoc();
  // This run's changes, not saved.
  f.view.m_pColours[0] = RGB(128, 128, 64);  // Grey
  f.view.SetZoom(1.5);

  OptionsFields other = ParseOptionsText(kDefaultText);
  other.colourNames[0] = "Black";
  other.colourNames[1] = "Green";
  other.curveFlags = {0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  other.dAccuracy = 1e-5;
  other.dZoom = 0.5;
  other.nGrid = 0;
  WriteText(OptionsPath(home), FormatOptionsText(other));
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_TRUE(s.Checked(COutputOptionsDlg::kGrid));  // off, as the file holds it
    EXPECT_TRUE(s.Checked(COutputOptionsDlg::kCharacters + 1));
    s.SetCheck(COutputOptionsDlg::kCharacters, true);
    EXPECT_TRUE(s.PressOk());
  });
  f.view.OnOutputOptions();
  EXPECT_EQ(f.view.m_pColours[0], RGB(128, 128, 64));
  EXPECT_EQ(f.view.m_pColours[1], RGB(0, 255, 0));
  EXPECT_EQ(f.view.m_pCurveFlags[1], 1);
  EXPECT_EQ(f.view.m_pCurveFlags[2], 0);
  EXPECT_EQ(f.view.m_dZoom, 1.5);
  EXPECT_EQ(f.view.m_dAccuracy, 1e-5);
  EXPECT_EQ(f.doc.m_dAccuracy, 1e-5);
  EXPECT_EQ(f.doc.m_pColourNames[1], "Green");

  ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
  f.view.OnSaveOptions();
  OptionsFields saved = other;
  saved.colourNames[0] = "Grey";
  saved.dZoom = 1.5;
  saved.nCharacters = 0;
  EXPECT_EQ(ReadText(OptionsPath(home)), FormatOptionsText(saved));

  f.PutMagnet(2, 1, 100, 4);
  OptionsFields again = saved;
  again.dAccuracy = 1e-3;
  again.nAxes = 0;
  WriteText(OptionsPath(home), FormatOptionsText(again));
  ui.QueueDialog(ScriptedUi::Cancel());
  f.view.OnOutputOptions();
  EXPECT_EQ(f.view.m_nAxes, 0);
  EXPECT_EQ(f.view.m_dAccuracy, 1e-5);
  EXPECT_EQ(f.doc.m_dAccuracy, 1e-5);
  EXPECT_TRUE(ui.MessageTexts().empty());
}
