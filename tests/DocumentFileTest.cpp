// The document file: the newest format written and read back, every accepted older format
// read from hand-made bytes, refused formats, Save / Save As, the date text and values
// outside the dialogs' ranges.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <ctime>
#include <optional>
#include <type_traits>
#include <variant>

#include "document/CBeschreibungDlg.h"
#include "document/CFktswDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CView.h"
#include "document/DocumentEnvironment.h"
#include "document/DocumentSettings.h"
#include "magnet/MagnetTypes.h"
#include "magnet/PointLayout.h"
#include "magnets/Registry.h"
#include "platform/CArchive.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"
#include "support/TestMagnet.h"

namespace {

// A shown analysis with a value other than the default in every member.
void MakeUnusual(CQuelix2EDoc& doc) {
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 0;
  doc.m_dTiltAlpha = 33;
  doc.m_dTiltBeta = 44;
  doc.m_dTiltGamma = 55;
  doc.m_dAccuracy = 0.5;
  doc.m_nForceDivR = 77;
  doc.m_nForceDivPhi = 88;
  for (int i = 0; i < 11; ++i) doc.m_pColourNames[i] = "Yellow";
  for (int i = 0; i < 15; ++i) doc.m_pCurveFlags[i] = i == 3 ? 1 : 0;
  doc.m_pCurveFlags[14] = 9;
  doc.m_dPathStart = 3;
  doc.m_dPathEnd = 4;
  doc.m_dAngleStart = 50;
  doc.m_dAngleEnd = 60;
  doc.m_dZoom = 0.5;
  doc.m_fZoom3D = 0.75f;
  doc.m_nGrid = 0;
  doc.m_nAxes = 1;
  doc.m_nCharacters = 1;
  doc.m_nCurveThickness = 1;
  doc.m_nWaveLower = 11;
  doc.m_nWaveUpper = 12;
  PutComputedMagnet(doc, 3, 2, 30);
  doc.m_pMagnet->m_strDescription = "shown before";
}

// A value other than the default `def` that the dialogs allow: half a number (1 for 0), a text
// with a letter more.
template <class T>
T SettingValueOtherThan(const T& def) {
  if constexpr (std::is_same_v<T, CString>)
    return def + "x";
  else
    return def == T(0) ? T(1) : static_cast<T>(def / 2);
}

// Gives every setting of the table a value other than its default. An array takes its
// defaults turned by one place, which keeps the number of curves a selection holds (a file's
// selection of more than five is cut); where turning changes nothing, each entry is varied.
void VaryEverySetting(CQuelix2EDoc& doc) {
  for (const document_settings::Setting& s : document_settings::kSettings)
    std::visit(
        [&](const auto& h) {
          if constexpr (requires { h.array; }) {
            using T = std::remove_cvref_t<decltype(*h.defs)>;
            const auto def = [&h](int k) { return h.defs != nullptr ? h.defs[h.first + k] : T(); };
            bool bTurnChanges = false;
            for (int k = 0; k < h.count; ++k) bTurnChanges |= def((k + 1) % h.count) != def(k);
            for (int k = 0; k < h.count; ++k)
              (doc.*h.array)[h.first + k] =
                  bTurnChanges ? def((k + 1) % h.count) : SettingValueOtherThan(def(k));
          } else {
            doc.*h.member = SettingValueOtherThan(h.def);
          }
        },
        s.holder);
}

class DocumentFileTest : public ::testing::Test {
 protected:
  DocumentFileTest() : magnets(&doc) {}
  ~DocumentFileTest() override { GetDocumentEnvironment() = DocumentEnvironment(); }

  ScopedDataHome dataHome;
  TempFolder folder;
  CQuelix2EDoc doc;
  ScopedTestMagnets magnets;
  ScriptedUi ui;
};

TEST_F(DocumentFileTest, SavedFileReadsBackAndIsWrittenAgainByteForByte) {
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 1;
  MakeUnusual(doc);
  doc.m_nResultCsys = 1;
  TestMagnet& m = PutComputedMagnet(doc, 2, 6, 8);
  m.m_strDescription = "ring \xB0 test";
  doc.m_nPathPoints = 7;  // differs from the layout; the file's reading derives it anew
  const std::string path = folder.File("a.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  EXPECT_EQ(doc.m_nFileVersion, 33);
  EXPECT_EQ(doc.m_strFilePath.Bytes(), path);
  EXPECT_FALSE(doc.IsModified());

  CQuelix2EDoc loaded(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(loaded.OnOpenDocument(FilePath(path)));
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(loaded.m_nMagnetType, 2);
  EXPECT_EQ(loaded.m_nPathType, doc.m_nPathType);
  EXPECT_EQ(loaded.m_nResultCsys, doc.m_nResultCsys);
  EXPECT_EQ(loaded.m_dTiltAlpha, doc.m_dTiltAlpha);
  EXPECT_EQ(loaded.m_dTiltBeta, doc.m_dTiltBeta);
  EXPECT_EQ(loaded.m_dTiltGamma, doc.m_dTiltGamma);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(loaded.m_pColourNames[i], doc.m_pColourNames[i]);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(loaded.m_pCurveFlags[i], doc.m_pCurveFlags[i]);
  EXPECT_EQ(loaded.m_dAccuracy, doc.m_dAccuracy);
  EXPECT_EQ(loaded.m_nForceDivR, doc.m_nForceDivR);
  EXPECT_EQ(loaded.m_nForceDivPhi, doc.m_nForceDivPhi);
  EXPECT_EQ(loaded.m_dPathStart, doc.m_dPathStart);
  EXPECT_EQ(loaded.m_dPathEnd, doc.m_dPathEnd);
  EXPECT_EQ(loaded.m_nWaveLower, doc.m_nWaveLower);
  EXPECT_EQ(loaded.m_nWaveUpper, doc.m_nWaveUpper);
  EXPECT_EQ(loaded.m_dAngleStart, doc.m_dAngleStart);
  EXPECT_EQ(loaded.m_dAngleEnd, doc.m_dAngleEnd);
  EXPECT_EQ(loaded.m_dZoom, doc.m_dZoom);
  EXPECT_EQ(loaded.m_fZoom3D, doc.m_fZoom3D);
  EXPECT_EQ(loaded.m_nGrid, doc.m_nGrid);
  EXPECT_EQ(loaded.m_nAxes, doc.m_nAxes);
  EXPECT_EQ(loaded.m_nCharacters, doc.m_nCharacters);
  EXPECT_EQ(loaded.m_nCurveThickness, doc.m_nCurveThickness);
  EXPECT_EQ(loaded.m_nFileVersion, 33);
  EXPECT_EQ(loaded.m_nPathPoints, 48u);  // p*N, not the 7 of the saved document
  EXPECT_FALSE(loaded.IsModified());
  EXPECT_EQ(loaded.m_strFilePath.Bytes(), path);

  ASSERT_NE(loaded.m_pMagnet, nullptr);
  auto& l = dynamic_cast<TestMagnet&>(*loaded.m_pMagnet);
  EXPECT_EQ(l.m_strDescription, m.m_strDescription);
  EXPECT_EQ(l.m_nPoles, 6);
  EXPECT_EQ(l.m_nPoints, 8u);
  EXPECT_GE(l.m_nEvaluateCalls, 1);  // derived results rebuilt, not stored
  for (int a = 0; a < CMagnet::kResultArrays; ++a) {
    SCOPED_TRACE(a);
    EXPECT_EQ(l.m_aResults[a], m.m_aResults[a]);
  }

  const std::string again = folder.File("b.qlx");
  ASSERT_TRUE(loaded.OnSaveDocument(FilePath(again)));
  EXPECT_EQ(ReadBytes(again), ReadBytes(path));
}

// Every setting of the document's table survives Save and Open: the values come from the table
// itself, so a setting added to it later is covered as well.
TEST_F(DocumentFileTest, EverySettingAFileHoldsSurvivesSaveAndOpen) {
  using document_settings::ForEachValue;
  using document_settings::kSettings;
  using document_settings::Setting;
  CQuelix2EDoc saved(CQuelix2EDoc::NoPersonalData{});
  VaryEverySetting(saved);
  PutComputedMagnet(saved, 3, 2, 30);
  // The shown document, which the file is opened into, holds every default and a magnet of
  // its own.
  for (const Setting& s : kSettings)
    ForEachValue(s, [&](auto at, const auto& def) { at(doc) = def; });
  PutComputedMagnet(doc, 2, 4, 10);
  for (const Setting& s : kSettings) {
    bool bDiffers = false;
    ForEachValue(s, [&](auto at, const auto&) { bDiffers |= !(at(doc) == at(saved)); });
    ASSERT_TRUE(bDiffers) << s.name << ": the saved value must differ from the shown one";
  }

  const std::string path = folder.File("settings.qlx");
  ASSERT_TRUE(saved.OnSaveDocument(FilePath(path)));
  ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(doc.m_nMagnetType, 3);
  for (const Setting& s : kSettings)
    ForEachValue(s, [&](auto at, const auto&) { EXPECT_EQ(at(doc), at(saved)) << s.name; });
}

TEST_F(DocumentFileTest, FormatThirtyThreeLayoutOfTheDocumentPart) {
  MakeUnusual(doc);
  const std::string path = folder.File("layout.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  // The same bytes as the table's writer produces for the same values.
  DocValues v;
  v.nType = 3;
  v.nPathType = 1;
  v.nResultCsys = 0;
  v.tilt[0] = 33, v.tilt[1] = 44, v.tilt[2] = 55;
  for (auto& n : v.names) n = "Yellow";
  for (int i = 0; i < 15; ++i) v.flags[i] = doc.m_pCurveFlags[i];
  v.dAccuracy = 0.5, v.nDivR = 77, v.nDivPhi = 88, v.dPathStart = 3, v.dPathEnd = 4;
  v.nWaveLower = 11, v.nWaveUpper = 12, v.dAngleStart = 50, v.dAngleEnd = 60, v.dZoom = 0.5;
  v.nGrid = 0, v.nAxes = 1, v.nCharacters = 1, v.nThickness = 1, v.fZoom3D = 0.75f;
  std::vector<unsigned char> want;
  {
    CArchive ar(want, CArchive::store);
    WriteDocPart(ar, 33, v);
  }
  const std::vector<unsigned char> got = ReadBytes(path);
  ASSERT_GT(got.size(), want.size());
  EXPECT_EQ(std::vector<unsigned char>(got.begin(), got.begin() + want.size()), want);
}

struct OldFormatCase {
  const char* name;
  std::uint32_t format;
  int nPathType;  // expected after loading (and the layout of the hand-made record)
  int nResultCsys;
  int nVersion;  // m_nFileVersion afterwards
  bool bModified;
  float fZoom3D;       // with a 3D view whose zoom is 1.5
  bool bStoresWaves;   // force divisions and wave limits stored
  bool bStoresOutput;  // grid, axes, characters, thickness stored
  bool bStoresTilts;
  bool bStoresFlag14;
  bool bStoresDisplay;  // colour names, flags 0..13, windows, zoom, accuracy stored
};

TEST_F(DocumentFileTest, AcceptedFormatsReadAsTheirTableSays) {
  const OldFormatCase cases[] = {
      {"oldest, type 2", 2, 1, 1, 23, true, 1.5f, false, false, false, false, false},
      {"oldest, type 5", 5, 0, 0, 23, true, 1.5f, false, false, false, false, false},
      {"24", 24, 1, 1, 24, false, 1.0f, false, false, false, false, true},
      {"25", 25, 0, 0, 25, false, 1.0f, true, false, false, true, true},
      {"28", 28, 1, 0, 28, false, 1.0f, true, true, false, true, true},
      {"31", 31, 0, 1, 31, false, 1.25f, true, true, false, true, true},
      {"33", 33, 1, 1, 33, false, 1.25f, true, true, true, true, true},
  };
  const CQuelix2EDoc defaults(CQuelix2EDoc::NoPersonalData{});
  for (const OldFormatCase& c : cases) {
    SCOPED_TRACE(c.name);
    MakeUnusual(doc);
    doc.m_fZoom3D = 1.5f;  // the 3D view's zoom, which the shown document holds
    doc.SetModifiedFlag(FALSE);
    DocValues v;
    v.nPathType = static_cast<std::uint32_t>(c.nPathType);
    v.nResultCsys = static_cast<std::uint32_t>(c.nResultCsys);
    const int nType = c.format <= 5 ? static_cast<int>(c.format) : 2;
    const std::string path = folder.File(std::string(c.name) + ".qlx");
    WriteBytes(path, FileBytes(c.format, v, c.nPathType));
    const int shownOutput[4] = {doc.m_nGrid, doc.m_nAxes, doc.m_nCharacters, doc.m_nCurveThickness};
    const CString shownColour = doc.m_pColourNames[0];
    ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(doc.m_nMagnetType, nType);
    EXPECT_EQ(doc.m_nPathType, c.nPathType);
    EXPECT_EQ(doc.m_nResultCsys, c.nResultCsys);
    EXPECT_EQ(doc.m_nFileVersion, c.nVersion);
    EXPECT_EQ(doc.IsModified() != 0, c.bModified);
    EXPECT_EQ(doc.m_fZoom3D, c.fZoom3D);
    EXPECT_EQ(doc.m_nPathPoints,
              static_cast<std::uint32_t>(FieldValueCount(LayoutOfType(nType), c.nPathType, 6, 4)));
    ASSERT_NE(doc.m_pMagnet, nullptr);
    EXPECT_EQ(doc.m_pMagnet->m_strDescription, "hand-made");
    EXPECT_EQ(doc.m_pMagnet->m_nPathType, c.nPathType);
    EXPECT_EQ(doc.m_pMagnet->m_aResults[CMagnet::kBSum].GetSize(),
              ResultArraySize(LayoutOfType(nType), c.nPathType, 6, 4));

    // Stored members take the file's values; the others their defaults, never the values of
    // the analysis shown before, except the display options, which stay the user's.
    EXPECT_EQ(doc.m_nForceDivR, c.bStoresWaves ? v.nDivR : defaults.m_nForceDivR);
    EXPECT_EQ(doc.m_nForceDivPhi, c.bStoresWaves ? v.nDivPhi : defaults.m_nForceDivPhi);
    EXPECT_EQ(doc.m_nWaveLower, c.bStoresWaves ? v.nWaveLower : defaults.m_nWaveLower);
    EXPECT_EQ(doc.m_nWaveUpper, c.bStoresWaves ? v.nWaveUpper : defaults.m_nWaveUpper);
    EXPECT_EQ(doc.m_nGrid, c.bStoresOutput ? v.nGrid : shownOutput[0]);
    EXPECT_EQ(doc.m_nAxes, c.bStoresOutput ? v.nAxes : shownOutput[1]);
    EXPECT_EQ(doc.m_nCharacters, c.bStoresOutput ? v.nCharacters : shownOutput[2]);
    EXPECT_EQ(doc.m_nCurveThickness, c.bStoresOutput ? v.nThickness : shownOutput[3]);
    EXPECT_EQ(doc.m_dTiltAlpha, c.bStoresTilts ? v.tilt[0] : 0.0);
    EXPECT_EQ(doc.m_dTiltBeta, c.bStoresTilts ? v.tilt[1] : 0.0);
    EXPECT_EQ(doc.m_dTiltGamma, c.bStoresTilts ? v.tilt[2] : 0.0);
    EXPECT_EQ(doc.m_pCurveFlags[14], c.bStoresFlag14 ? v.flags[14] : 0);
    EXPECT_EQ(doc.m_pColourNames[0], c.bStoresDisplay ? v.names[0] : shownColour);
    EXPECT_EQ(doc.m_pCurveFlags[1], c.bStoresDisplay ? v.flags[1] : 0);
    EXPECT_EQ(doc.m_dAccuracy, c.bStoresDisplay ? v.dAccuracy : defaults.m_dAccuracy);
    EXPECT_EQ(doc.m_dAngleStart, c.bStoresDisplay ? v.dAngleStart : 0.0);
    EXPECT_EQ(doc.m_dAngleEnd, c.bStoresDisplay ? v.dAngleEnd : 360.0);
    EXPECT_EQ(doc.m_dPathStart, c.bStoresDisplay ? v.dPathStart : 0.0);
    EXPECT_EQ(doc.m_dPathEnd, c.bStoresDisplay ? v.dPathEnd : 1e40);
    EXPECT_EQ(doc.m_dZoom, c.bStoresDisplay ? v.dZoom : 1.0);
  }
}

TEST_F(DocumentFileTest, RefusedFilesLeaveTheShownAnalysisIntact) {
  struct Case {
    const char* name;
    std::vector<unsigned char> bytes;
  };
  DocValues v;
  std::vector<Case> cases;
  for (std::uint32_t format : {29u, 6u, 23u, 34u, 0xFFFFFFFFu})
    cases.push_back({"format", FileBytes(format, v, 1)});
  DocValues bad = v;
  bad.nType = 0;
  cases.push_back({"type 0", FileBytes(33, bad, 1)});
  bad.nType = 19;
  cases.push_back({"type 19", FileBytes(33, bad, 1)});
  cases.push_back({"oldest, type 0", FileBytes(0, v, 1)});
  cases.push_back({"empty file", {}});
  // A record whose N disagrees with the stored arrays.
  std::vector<unsigned char> mismatch;
  {
    CArchive ar(mismatch, CArchive::store);
    WriteDocPart(ar, 33, v);
    ar.WriteF64(1.0), ar.WriteF64(1.0), ar.WriteF64(1.0), ar.WriteI32(4), ar.WriteU32(1000000);
    ar.WriteString("");
    for (int a = 0; a < 4; ++a) {
      CDoubleArray small;
      small.SetSize(5);
      SerializeArray(ar, small);
    }
  }
  cases.push_back({"counts disagree", mismatch});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeUnusual(doc);
    doc.SetPathName(FilePath(folder.File("shown.qlx")), FALSE);
    doc.m_strFilePath = FilePath(folder.File("shown.qlx"));
    doc.SetModifiedFlag(TRUE);
    CMagnet* const shown = doc.m_pMagnet;
    ui.ClearMessages();
    const std::string path = folder.File("bad.qlx");
    WriteBytes(path, c.bytes);
    EXPECT_FALSE(doc.OnOpenDocument(FilePath(path)));
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
    EXPECT_EQ(doc.m_pMagnet, shown);
    EXPECT_EQ(doc.m_nMagnetType, 3);
    EXPECT_EQ(doc.m_pMagnet->m_strDescription, "shown before");
    EXPECT_EQ(doc.m_dTiltAlpha, 33);
    EXPECT_EQ(doc.m_nForceDivR, 77u);
    EXPECT_EQ(doc.m_dZoom, 0.5);
    EXPECT_EQ(doc.m_strFilePath.Bytes(), folder.File("shown.qlx"));
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(doc.m_pMagnet->m_aResults[CMagnet::kAbscissa].GetSize(), 61);
  }
}

TEST_F(DocumentFileTest, MissingFileIsReportedAndChangesNothing) {
  MakeUnusual(doc);
  CMagnet* const shown = doc.m_pMagnet;
  EXPECT_FALSE(doc.OnOpenDocument(FilePath(folder.File("nothing-here.qlx"))));
  // Which file and why.
  EXPECT_EQ(ui.MessageTexts(),
            std::vector<CString>{"Failed to open document.\n" + folder.File("nothing-here.qlx") +
                                 ": " + SystemReasonShown(ENOENT)});
  EXPECT_EQ(doc.m_pMagnet, shown);
}

// Open reads only a regular file no larger than any document: a FIFO (which would wait for a
// writer for ever), a device that never ends, a folder and a file one byte beyond the bound
// are refused before anything is read, and the shown analysis stays.
TEST_F(DocumentFileTest, OpenReadsOnlyARegularFileOfADocumentsSize) {
  MakeUnusual(doc);
  CMagnet* const shown = doc.m_pMagnet;
  const std::string fifo = folder.File("fifo.qlx");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  // A readable document followed by zeros, which the reader does not look at.
  std::vector<unsigned char> padded = FileBytes(33, DocValues(), 1);
  padded.resize(CQuelix2EDoc::kMaxFileBytes + 1);
  const std::string big = folder.File("big.qlx");
  WriteBytes(big, padded);
  const std::string refused = "Failed to open document.\n";
  const struct {
    std::string path;
    std::string message;
  } cases[] = {
      {fifo, refused + fifo + ": Not a regular file"},
      {"/dev/zero", refused + "/dev/zero: Not a regular file"},
      {folder.Path(), refused + folder.Path() + ": " + SystemReasonShown(EISDIR)},
      {big, "Unexpected file format."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    ui.ClearMessages();
    EXPECT_FALSE(doc.OnOpenDocument(FilePath(c.path)));
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{c.message});
    EXPECT_EQ(doc.m_pMagnet, shown);
    EXPECT_EQ(doc.m_pMagnet->m_strDescription, "shown before");
  }
  // At the bound the file is read.
  padded.pop_back();
  WriteBytes(big, padded);
  ui.ClearMessages();
  EXPECT_TRUE(doc.OnOpenDocument(FilePath(big)));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// The bound of Open against the largest document of every type: the most field values the
// dialogs allow in every result array, the longest description and colour names.
TEST_F(DocumentFileTest, LargestDocumentOfEveryTypeIsWellWithinTheOpenBound) {
  std::size_t nLargest = 0;
  for (int nType = 1; nType <= kMagnetTypeCount; ++nType) {
    SCOPED_TRACE(nType);
    CQuelix2EDoc d(CQuelix2EDoc::NoPersonalData{});
    for (int i = 0; i < CQuelix2EDoc::kColourNames; ++i) d.m_pColourNames[i] = "DarkMagenta";
    d.m_nPathType = 0;  // the straight path: one field value per point
    d.m_nMagnetType = nType;
    d.m_pMagnet = CreateMagnetOfType(nType);
    ASSERT_NE(d.m_pMagnet, nullptr);
    d.m_pMagnet->m_nPathType = 0;
    d.m_pMagnet->m_nPoints = CFktswDlg::kMaxValues;
    d.m_pMagnet->m_strDescription = CString(CBeschreibungDlg::kMaxChars, 'x');
    for (CDoubleArray& a : d.m_pMagnet->m_aResults)
      a.Vector().assign(CFktswDlg::kMaxValues + 1, 1.0);
    std::vector<unsigned char> bytes;
    CArchive ar(bytes, CArchive::store);
    d.Serialize(ar);
    nLargest = std::max(nLargest, bytes.size());
  }
  EXPECT_LE(nLargest, 117707u);  // the figure that kMaxFileBytes states
  EXPECT_LT(8 * nLargest, CQuelix2EDoc::kMaxFileBytes);
}

TEST_F(DocumentFileTest, ValuesOutsideTheDialogRangesFallBackToDefaults) {
  DocValues v;
  v.tilt[0] = 1000.0;
  v.tilt[1] = std::nan("");
  v.tilt[2] = -359.99;  // the dialog's limit: kept
  v.dAccuracy = 5.0;
  v.nDivR = 3;
  v.nDivPhi = 100;  // kept
  v.dZoom = 50.0;
  v.fZoom3D = -1.0f;
  v.nGrid = 7;
  v.nAxes = -1;
  v.nCharacters = 1;  // kept
  v.nThickness = 3;
  v.dAngleStart = 300.0;
  v.dAngleEnd = 100.0;  // reversed window
  v.dPathStart = -5.0;
  for (int i = 0; i < 14; ++i) v.flags[i] = i < 7 ? 1 : 0;  // seven curves
  v.flags[14] = 0;
  const std::string path = folder.File("range.qlx");
  WriteBytes(path, FileBytes(33, v, 1));
  ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
  EXPECT_EQ(doc.m_dTiltAlpha, 0.0);
  EXPECT_EQ(doc.m_dTiltBeta, 0.0);
  EXPECT_EQ(doc.m_dTiltGamma, -359.99);
  EXPECT_EQ(doc.m_dAccuracy, 0.0001);
  EXPECT_EQ(doc.m_nForceDivR, 25u);
  EXPECT_EQ(doc.m_nForceDivPhi, 100u);
  EXPECT_EQ(doc.m_dZoom, 1.0);
  EXPECT_EQ(doc.m_fZoom3D, 1.0f);
  EXPECT_EQ(doc.m_nGrid, 1);
  EXPECT_EQ(doc.m_nAxes, 0);
  EXPECT_EQ(doc.m_nCharacters, 1);
  EXPECT_EQ(doc.m_nCurveThickness, 0);
  EXPECT_EQ(doc.m_dAngleStart, 0.0);
  EXPECT_EQ(doc.m_dAngleEnd, 360.0);
  EXPECT_EQ(doc.m_dPathStart, 0.0);
  EXPECT_EQ(doc.m_dPathEnd, 1e40);
  int nSelected = 0;
  for (int i = 0; i < 15; ++i) nSelected += doc.m_pCurveFlags[i] != 0;
  EXPECT_EQ(nSelected, 5);
  EXPECT_EQ(doc.m_pCurveFlags[4], 1);
  EXPECT_EQ(doc.m_pCurveFlags[5], 0);

  // A flag that no check box can hold: the default selection.
  v = DocValues();
  v.flags[3] = 5;
  WriteBytes(path, FileBytes(33, v, 1));
  ASSERT_TRUE(doc.OnOpenDocument(FilePath(path)));
  const int want[15] = {1, 0, 1, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 15; ++i) EXPECT_EQ(doc.m_pCurveFlags[i], want[i]) << i;
}

TEST_F(DocumentFileTest, SavingWithoutAMagnetIsRefusedAndWritesNothing) {
  // Refused before a file name is asked for.
  doc.OnFileSaveAs();
  doc.OnFileSave();
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{"Error, no magnet defined !!!", "Error, no magnet defined !!!"}));
  EXPECT_TRUE(ui.FileDialogs().empty());
  // Also when a path is known.
  ui.ClearMessages();
  EXPECT_FALSE(doc.OnSaveDocument(FilePath(folder.File("none.qlx"))));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Error, no magnet defined !!!"});
  EXPECT_TRUE(folder.Entries().empty());
  EXPECT_TRUE(doc.GetPathName().Empty());
}

// A changed setting without a magnet: closing does not offer a save that could only fail.
TEST_F(DocumentFileTest, ModifiedDocumentWithoutAMagnetIsNotOfferedForSaving) {
  doc.SetModifiedFlag(TRUE);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_TRUE(ui.MessageTexts().empty());
  // With a magnet the prompt comes as before.
  PutComputedMagnet(doc, 2, 2, 4);
  doc.SetModifiedFlag(TRUE);
  ui.QueueAnswer(IDNO);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Save changes to Untitled?"});
}

// A magnet whose record fails halfway through storing.
class FailingMagnet : public TestMagnet {
 public:
  void Archive(CArchive& ar, int, int, int, double, double, double) override {
    ar.WriteF64(1.0);
    throw CFileException("Failed to save document.");
  }
};

TEST_F(DocumentFileTest, FailedSaveLeavesTheExistingFileAndNoTemporaryFile) {
  const std::string path = folder.File("keep.qlx");
  WriteText(path, "previous content");
  delete doc.m_pMagnet;
  doc.m_pMagnet = new FailingMagnet;
  doc.m_nMagnetType = 2;
  EXPECT_FALSE(doc.OnSaveDocument(FilePath(path)));
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Failed to save document."});
  EXPECT_EQ(ReadText(path), "previous content");
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"keep.qlx"});
}

// Saves over files with unusual permissions and over links, as a table: the outcome, the
// mode afterwards, whether the link is still a link, and the old content on every failure.
TEST_F(DocumentFileTest, SaveKeepsPermissionsAndLinksAndRefusesReadOnlyTargets) {
  PutComputedMagnet(doc, 2, 2, 4);
  struct Case {
    const char* name;
    mode_t mode;  // of the file written first (the link's target for linked cases)
    bool linked;  // saved through a symbolic link to that file
    bool saved;   // expected outcome
  };
  const Case cases[] = {
      {"read-only", 0444, false, false},
      {"read-only, owner writes nothing", 0044, false, false},
      {"private", 0600, false, true},
      {"group-readable", 0640, false, true},
      {"ordinary", 0644, false, true},
      {"linked", 0640, true, true},
      {"linked read-only", 0444, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.ClearMessages();
    TempFolder here;
    const std::string target = here.File("target.qlx");
    WriteText(target, "old content");
    ASSERT_EQ(::chmod(target.c_str(), c.mode), 0);
    const std::string saved = c.linked ? here.File("link.qlx") : target;
    if (c.linked) {
      ASSERT_EQ(::symlink("target.qlx", saved.c_str()), 0);
    }

    EXPECT_EQ(doc.OnSaveDocument(FilePath(saved)) != FALSE, c.saved);
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, c.mode);
    if (c.linked) {
      struct stat lst {};
      ASSERT_EQ(::lstat(saved.c_str(), &lst), 0);
      EXPECT_TRUE(S_ISLNK(lst.st_mode));
    }
    if (c.saved) {
      EXPECT_TRUE(ui.MessageTexts().empty());
      CQuelix2EDoc back;
      EXPECT_TRUE(back.OnOpenDocument(FilePath(saved)));
      EXPECT_EQ(back.m_nMagnetType, 2);
    } else {
      EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EACCES)});
      // The old content, read with the owner's read permission (which a file of mode 0044
      // gives no one but root), its mode checked above.
      ASSERT_EQ(::chmod(target.c_str(), c.mode | 0400), 0);
      EXPECT_EQ(ReadText(target), "old content");
    }
    // Nothing is left beside the file.
    const std::vector<std::string> want = c.linked
                                              ? std::vector<std::string>{"link.qlx", "target.qlx"}
                                              : std::vector<std::string>{"target.qlx"};
    EXPECT_EQ(here.Entries(), want);
  }
}

// A write that the system refuses (here: beyond the file size limit, as on a full disk) is
// reported with the system's reason and leaves the existing file as it was, for a document
// small enough to sit in the file's write buffer (its error shows only at the flush) and for
// one larger than that buffer. Save reports no success and offers no other name.
TEST_F(DocumentFileTest, RefusedWriteKeepsTheOldFileAndSaysWhy) {
  struct Case {
    const char* name;
    std::int32_t nPoles;
    std::uint32_t nPoints;
    bool bLarge;  // beyond the 16 kB write buffer
  };
  const Case cases[] = {{"small", 2, 4, false}, {"large", 4, 150, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ui.ClearMessages();
    PutComputedMagnet(doc, 2, c.nPoles, c.nPoints);
    const std::string path = folder.File(std::string(c.name) + ".qlx");
    ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
    const std::vector<unsigned char> before = ReadBytes(path);
    EXPECT_EQ(before.size() > 16384, c.bLarge) << before.size();
    doc.SetPathName(FilePath(path), FALSE);
    doc.m_pMagnet->m_strDescription = "changed";
    doc.SetModifiedFlag(TRUE);
    {
      ScopedFileSizeLimit limit(before.size() / 2);
      doc.OnFileSave();
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EFBIG)});
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_TRUE(ui.FileDialogs().empty());
    // Nothing is left beside the file.
    EXPECT_EQ(folder.Entries().size(), c.bLarge ? 2u : 1u);
  }
}

// Save of a document whose file is read-only: the message with the reason, then the Save As
// prompt with the old name; the document takes the new name, the old file stays as it was.
TEST_F(DocumentFileTest, SaveOfAReadOnlyFileOffersAnotherName) {
  PutComputedMagnet(doc, 2, 2, 4);
  const std::string path = folder.File("locked.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  doc.SetPathName(FilePath(path), FALSE);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  const std::vector<unsigned char> before = ReadBytes(path);
  doc.m_pMagnet->m_strDescription = "changed";

  // The prompt cancelled: nothing saved, the document keeps its name and its mark.
  doc.SetModifiedFlag(TRUE);
  ui.QueueFile(std::nullopt);
  doc.OnFileSave();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{SaveRefusedText(EACCES)});
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(ui.FileDialogs()[0].bOpen);
  EXPECT_EQ(ui.FileDialogs()[0].fileName.Bytes(), path);
  EXPECT_EQ(doc.GetPathName().Bytes(), path);
  EXPECT_TRUE(doc.IsModified());

  // Another name chosen, also from the save prompt on closing.
  ui.ClearMessages();
  const std::string other = folder.File("copy.qlx");
  ui.QueueAnswer(IDYES);
  ui.QueueFile(other);
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{"Save changes to locked.qlx?", SaveRefusedText(EACCES)}));
  EXPECT_EQ(ui.FileDialogs().size(), 2u);
  EXPECT_EQ(doc.GetPathName().Bytes(), other);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(ReadBytes(path), before);
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(other)));
  EXPECT_EQ(back.m_pMagnet->m_strDescription, "changed");
}

// The temporary file has a name of its own, made exclusively: a link or a folder under the
// name a fixed scheme would use changes nothing.
TEST_F(DocumentFileTest, SaveIgnoresWhatLiesUnderAGuessableTemporaryName) {
  PutComputedMagnet(doc, 2, 2, 4);
  const std::string victim = folder.File("victim.txt");
  WriteText(victim, "not yours");
  ASSERT_EQ(::symlink(victim.c_str(), folder.File("a.qlx.tmp~").c_str()), 0);
  ASSERT_EQ(::mkdir(folder.File("b.qlx.tmp~").c_str(), 0755), 0);
  EXPECT_TRUE(doc.OnSaveDocument(FilePath(folder.File("a.qlx"))));
  EXPECT_TRUE(doc.OnSaveDocument(FilePath(folder.File("b.qlx"))));
  EXPECT_EQ(ReadText(victim), "not yours");
  CQuelix2EDoc back;
  EXPECT_TRUE(back.OnOpenDocument(FilePath(folder.File("b.qlx"))));
}

TEST_F(DocumentFileTest, SaveAsAndSaveUseTheChosenPathAndReleaseTheMouse) {
  std::vector<std::string> calls;
  DocumentEnvironment& env = GetDocumentEnvironment();
  env.is3DShown = [] { return true; };
  env.unacquireMouse = [&] { calls.push_back("unacquire"); };
  env.acquireMouse = [&] { calls.push_back("acquire"); };
  env.addToRecentFileList = [&](const FilePath& p) { calls.push_back("recent " + p.Bytes()); };
  PutComputedMagnet(doc, 2, 4, 5);
  doc.SetModifiedFlag(TRUE);
  const std::string path = folder.File("chosen.qlx");
  ui.QueueFile(path);
  doc.OnFileSaveAs();
  ASSERT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(ui.FileDialogs()[0].bOpen);
  EXPECT_EQ(ui.FileDialogs()[0].filter, "Quelix Files (*.qlx)|*.qlx||");
  EXPECT_EQ(ui.FileDialogs()[0].defaultExt, "qlx");
  EXPECT_EQ(doc.GetPathName().Bytes(), path);
  EXPECT_EQ(doc.GetTitle().Bytes(), "chosen.qlx");
  EXPECT_EQ(doc.m_strFilePath.Bytes(), path);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(calls, (std::vector<std::string>{"unacquire", "recent " + path, "acquire"}));

  // Save: the known path, no dialog.
  calls.clear();
  doc.SetModifiedFlag(TRUE);
  doc.OnFileSave();
  EXPECT_EQ(ui.FileDialogs().size(), 1u);
  EXPECT_FALSE(doc.IsModified());

  // Cancelled dialog: nothing written, the mouse taken back all the same.
  calls.clear();
  ui.QueueFile(std::nullopt);
  doc.OnFileSaveAs();
  EXPECT_EQ(calls, (std::vector<std::string>{"unacquire", "acquire"}));
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"chosen.qlx"});
}

TEST_F(DocumentFileTest, DateTextHasEnglishNamesInAnyLocale) {
  std::tm tm{};
  tm.tm_year = 2024 - 1900;
  tm.tm_mon = 0;
  tm.tm_mday = 19;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  const std::int64_t t = std::mktime(&tm);
  EXPECT_EQ(CQuelix2EDoc::FormatFileDate(t), "Friday, January, 19, 2024");
  tm.tm_mon = 8;
  tm.tm_mday = 3;
  EXPECT_EQ(CQuelix2EDoc::FormatFileDate(std::mktime(&tm)), "Tuesday, September, 03, 2024");

  // The date of a saved file is its modification date.
  PutComputedMagnet(doc, 2, 4, 5);
  const std::string path = folder.File("dated.qlx");
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(path)));
  EXPECT_EQ(doc.m_strFileDate, CQuelix2EDoc::FormatFileDate(std::time(nullptr)));
}

class InitialUpdateView : public CView {
 public:
  void OnInitialUpdate() override { ++nInitial; }
  int nInitial = 0;
};

TEST_F(DocumentFileTest, OpenAsTheFrameworkRunsIt) {
  InitialUpdateView view;
  doc.AddView(&view);
  CQuelix2EDoc source(CQuelix2EDoc::NoPersonalData{});
  PutComputedMagnet(source, 2, 4, 5);
  const std::string path = folder.File("opened.qlx");
  ASSERT_TRUE(source.OnSaveDocument(FilePath(path)));

  // A modified analysis: the save prompt comes first; Cancel there stops the open.
  MakeUnusual(doc);
  doc.SetModifiedFlag(TRUE);
  ui.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(doc.OpenDocumentFile(FilePath(path)));
  EXPECT_EQ(doc.m_nMagnetType, 3);
  EXPECT_EQ(view.nInitial, 0);

  ui.QueueAnswer(IDNO);
  EXPECT_TRUE(doc.OpenDocumentFile(FilePath(path)));
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{"Save changes to Untitled?", "Save changes to Untitled?"}));
  EXPECT_EQ(doc.m_nMagnetType, 2);
  EXPECT_EQ(doc.GetPathName().Bytes(), path);
  EXPECT_EQ(doc.GetTitle().Bytes(), "opened.qlx");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(view.nInitial, 1);

  // A refused file keeps the title, the path and the views as they are.
  const std::string bad = folder.File("bad.qlx");
  WriteText(bad, "not a document");
  EXPECT_FALSE(doc.OpenDocumentFile(FilePath(bad)));
  EXPECT_EQ(doc.GetPathName().Bytes(), path);
  EXPECT_EQ(view.nInitial, 1);
}

}  // namespace
