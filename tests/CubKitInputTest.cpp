// The cuboid kit's input command: its dialogs' ranges, every check with its message in its
// order on both paths, what an accepted entry stores, and the kit's record byte for byte.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/CubKit/CCubKit.h"
#include "magnets/cuboid/CubKit/CCubKitDlg.h"
#include "magnets/cuboid/CubKit/CubKitInput.h"
#include "platform/CArchive.h"
#include "support/DialogEntry.h"
#include "support/MessageTexts.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

using namespace message_texts;

using D = CubKitInputDialog;
using L = CCubKitDlg;
using C = CCubKitDlgCsys1;

// Blocks count from 1 as on the dialog, but the id table's rows count from 0: Id(2, D::kBr) reads
// row 1. The value index already counts from 0, so a block number of 0 would read before the
// table.
int Id(int block, int value) { return D::kBlockIds[block - 1][value]; }

// Block k's nine values: Br, alpha, gamma, xs, ys, zs, lx, ly, lz.
Fields Block(int k, const std::vector<const char*>& v) {
  // v must hold at least nine texts in the order of the id table's columns, since the loop indexes
  // it without a check.
  Fields f;
  for (int i = 0; i < 9; ++i) f.emplace_back(Id(k, i), v[static_cast<std::size_t>(i)]);
  return f;
}

// Two cubes of 10 mm sharing the face x = 10: [0, 10]^3 and [10, 20] x [0, 10]^2.
Fields TwoCubes(const Fields& changes) {
  // The case's changes go in last, over the two cubes' own values, so a case names only the fields
  // in which it differs from a valid entry.
  Fields f = {{D::IDC_BLOCKS, "2"}};
  for (const auto& e : Block(1, {"1.2", "0", "0", "0", "0", "0", "10", "10", "10"})) f.push_back(e);
  for (const auto& e : Block(2, {"1.1", "30", "90", "10", "0", "0", "10", "10", "10"}))
    f.push_back(e);
  return With(f, changes);
}

// The default path runs along x from -5 to 25 at y = -5, z = 20. That is 5 mm off the faces y = 0
// and 10 mm above the tops at z = 10, so an unchanged Line() passes every check and a refusal
// comes from the case's own change.
Fields Line(const Fields& changes = {}) {
  return TwoCubes(With({{L::IDC_START_X, "-5"},
                        {L::IDC_START_Y, "-5"},
                        {L::IDC_START_Z, "20"},
                        {L::IDC_END_X, "25"},
                        {L::IDC_END_Y, "-5"},
                        {L::IDC_END_Z, "20"}},
                       changes));
}

class CubKitInput : public InputCommandTest<&OnCuboidKit> {
 protected:
  // The cast to a reference throws when the document's magnet is of another type, so tests assert
  // the magnet type before they call this.
  CCubKit& Kit() { return dynamic_cast<CCubKit&>(*doc.m_pMagnet); }

  using Case = EntryCase;
  // The dialog's own refusals: the dialog stays open with the message and is cancelled.
  void ExpectRange(const std::vector<Case>& cases, int nPathType) {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      Messages shown;
      bool bOpen = false;
      // The script runs inside Run() and hands its findings out through the captured locals.
      // Messages and the open state are read before Cancel, which would otherwise close the dialog
      // and hide whether OK had been refused.
      ui.QueueDialog([&](DialogSession& s) {
        EnterFields(s, c.fields);
        s.PressOk();
        shown = s.NewMessages();
        bOpen = s.IsOpen();
        // An accepted entry has already closed the dialog, so Cancel is pressed only after a
        // refusal.
        if (bOpen) s.PressCancel();
      });
      Run(nPathType);
      // An empty message in the table stands for acceptance: no message at all and a closed
      // dialog. Any other text must be the single message shown, with the dialog still open.
      EXPECT_EQ(shown, c.message.empty() ? Messages{} : Messages{c.message});
      EXPECT_EQ(bOpen, !c.message.empty());
      ui.ClearMessages();
    }
  }
};

const CString kRange18 = "Enter a number between 1 and 8.";
CString Cuts(int k) { return "Error, block " + std::to_string(k) + " cuts or touches path !"; }

}  // namespace

TEST_F(CubKitInput, TheDialogsRefuseValuesOutsideTheirRanges) {
  const std::vector<Case> cases = {
      {"no blocks", Line({{D::IDC_BLOCKS, "0"}}), kRange18},
      {"nine blocks", Line({{D::IDC_BLOCKS, "9"}}), kRange18},
      {"remanence 2.31", Line({{Id(1, D::kBr), "2.31"}}), "Enter a number between 0 and 2.3."},
      {"negative remanence", Line({{Id(1, D::kBr), "-0.5"}}), "Enter a number between 0 and 2.3."},
      {"alpha 360", Line({{Id(2, D::kAlpha), "360"}}),
       "Enter a number between -359.99 and 359.99."},
      {"gamma -1", Line({{Id(2, D::kGamma), "-1"}}), "Enter a number between 0 and 180."},
      // Every block's fields are checked, also those of blocks beyond the number.
      {"block 8 unused", Line({{Id(8, D::kBr), "3"}}), "Enter a number between 0 and 2.3."},
      {"not a number", Line({{Id(3, D::kLx), "ten"}}), "Enter a number."},
      {"the bounds",
       Line({{Id(1, D::kBr), "2.3"}, {Id(2, D::kAlpha), "-359.99"}, {Id(2, D::kGamma), "180"}}),
       ""},
  };
  ExpectRange(cases, 0);
  // The farthest corner in the xy plane, (20, 10), lies 22.4 mm from the axis, so radius 40 clears
  // both cubes. Height -3 matters for the radius 0 case: the path shrinks to the point (0, 0, -3),
  // below the corner of block 1 at the origin, which it would touch at height 0.
  const Fields circle = TwoCubes({{C::IDC_MEAS_RADIUS, "40"}, {C::IDC_MEAS_HEIGHT, "-3"}});
  ExpectRange({{"negative radius", With(circle, {{C::IDC_MEAS_RADIUS, "-1"}}),
                "Enter a number between 0 and 1000000."},
               {"radius 0 off the blocks", With(circle, {{C::IDC_MEAS_RADIUS, "0"}}), ""}},
              1);
}

TEST_F(CubKitInput, StraightChecksInTheirOrder) {
  auto path = [](const char* sx, const char* sy, const char* sz, const char* ex, const char* ey,
                 const char* ez) {
    return Fields{{L::IDC_START_X, sx}, {L::IDC_START_Y, sy}, {L::IDC_START_Z, sz},
                  {L::IDC_END_X, ex},   {L::IDC_END_Y, ey},   {L::IDC_END_Z, ez}};
  };
  // Entries with two faults pin the order: the remanences of all blocks come first, then the
  // lengths block by block in x, y, z, and a cut path is reported before an overlap. Touching
  // counts as cutting for the path, but two blocks may share a face: at x = 10 they pass, at 9.999
  // they overlap. The diagonal past the corner follows x + y = -5 and so stays about 3.5 mm away
  // from (0, 0).
  const std::vector<Case> cases = {
      {"two cubes sharing a face", Line(), ""},
      {"remanence of block 2", Line({{Id(2, D::kBr), "0"}}),
       "Error, absolute value of remanence of block 2 must be >1.e-6T !"},
      {"remanence 1e-6 passes", Line({{Id(2, D::kBr), "1e-6"}}), ""},
      {"remanences before lengths", Line({{Id(2, D::kBr), "0"}, {Id(1, D::kLx), "0"}}),
       "Error, absolute value of remanence of block 2 must be >1.e-6T !"},
      {"blocks in turn", Line({{Id(1, D::kLy), "0"}, {Id(2, D::kLx), "0"}}),
       "Error, length of block 1 in y-direction must be greater zero !"},
      {"x before z", Line({{Id(2, D::kLz), "-3"}, {Id(2, D::kLx), "0"}}),
       "Error, length of block 2 in x-direction must be greater zero !"},
      {"negative z length", Line({{Id(2, D::kLz), "-3"}}),
       "Error, length of block 2 in z-direction must be greater zero !"},
      {"length 1e-6 passes", Line({{Id(2, D::kLx), "1e-6"}}), ""},
      {"zero length path", Line(path("3", "4", "30", "3", "4", "30")), kZeroLength},
      {"along the face y = ys", Line(path("-5", "0", "5", "25", "0", "5")), Cuts(1)},
      {"ending on a face", Line(path("-5", "5", "5", "0", "5", "5")), Cuts(1)},
      {"grazing an edge", Line(path("-5", "-5", "10", "25", "25", "10")), Cuts(1)},
      {"wholly inside a block", Line(path("1", "1", "1", "2", "2", "2")), Cuts(1)},
      {"through the second block only", Line(path("15", "5", "-5", "15", "5", "25")), Cuts(2)},
      // Diagonal in the plane z = 5 past the corner (0, 0): its bounding box overlaps the
      // block's cross-section but the path misses it.
      {"diagonal past the corner", Line(path("-10", "5", "5", "5", "-10", "5")), ""},
      {"overlapping by a micrometre", Line({{Id(2, D::kXs), "9.999"}}),
       "Error,block 1 and 2 are overlapping !"},
      {"equal blocks", Line({{Id(2, D::kXs), "0"}}), "Error,block 1 and 2 are overlapping !"},
      {"one in the other",
       Line({{Id(2, D::kXs), "2"},
             {Id(2, D::kLx), "1"},
             {Id(2, D::kLy), "1"},
             {Id(2, D::kLz), "1"}}),
       "Error,block 1 and 2 are overlapping !"},
      {"path before overlap",
       Line(With(path("15", "5", "-5", "15", "5", "25"), {{Id(2, D::kXs), "9"}})), Cuts(2)},
      // Blocks beyond the number take part in no check.
      {"unused block 2", Line({{D::IDC_BLOCKS, "1"}, {Id(2, D::kBr), "0"}, {Id(2, D::kXs), "0"}}),
       ""},
  };
  ExpectEntries(cases, 0);
}

TEST_F(CubKitInput, CircularChecksInTheirOrder) {
  // Block 1 [-10, 10] x [5, 8] x [-1, 1] alone.
  const Fields bar = With(Block(1, {"1", "0", "0", "-10", "5", "-1", "20", "3", "2"}),
                          {{D::IDC_BLOCKS, "1"}, {C::IDC_MEAS_HEIGHT, "0"}});
  // Height 0 is the middle of the bar's z range, so by default the radius alone decides whether
  // the circle meets the block.
  auto at = [&](const char* r, const char* h = "0") {
    return With(bar, {{C::IDC_MEAS_RADIUS, r}, {C::IDC_MEAS_HEIGHT, h}});
  };
  // Block 1 [-10, 10]^2 x [-1, 1] about the axis.
  auto square = [](const char* r) {
    return With(Block(1, {"1", "0", "0", "-10", "-10", "-1", "20", "20", "2"}),
                {{D::IDC_BLOCKS, "1"}, {C::IDC_MEAS_RADIUS, r}, {C::IDC_MEAS_HEIGHT, "0"}});
  };
  // The bar is nearest to the axis at its face y = 5 and farthest at the corners (-10, 8) and (10,
  // 8), at sqrt(164) = 12.80625 mm. Radius 12.806 therefore still meets it and 12.81 does not. The
  // square's corners lie at sqrt(200) = 14.14, just inside 14.2. In the overlap case radius 30
  // clears both blocks, which leaves only the shared region [0, 2] x [6, 8] x [0, 1] to report.
  const std::vector<Case> cases = {
      {"inside the nearest face", at("4.9"), ""},
      {"on the nearest face", at("5"), Cuts(1)},
      {"across the cross-section", at("9"), Cuts(1)},
      {"through the far corners", at("12.806"), Cuts(1)},
      {"beyond the far corners", at("12.81"), ""},
      {"radius 0", at("0"), ""},
      {"in the bottom face plane", at("9", "-1"), Cuts(1)},
      {"below the block", at("9", "-1.001"), ""},
      {"remanence first", With(at("9"), {{Id(1, D::kBr), "0"}}),
       "Error, absolute value of remanence of block 1 must be >1.e-6T !"},
      // A circle inside a block that holds the axis runs through its material.
      {"inside the square block", square("5"), Cuts(1)},
      {"on its faces", square("10"), Cuts(1)},
      {"beyond its corners", square("14.2"), ""},
      {"overlap after the path",
       With(With(at("30"), Block(2, {"1", "0", "0", "0", "6", "0", "2", "2", "2"})),
            {{D::IDC_BLOCKS, "2"}}),
       "Error,block 1 and 2 are overlapping !"},
  };
  ExpectEntries(cases, 1);
}

TEST_F(CubKitInput, AnAcceptedEntryCreatesOrRefillsTheKit) {
  // The checks in this script run when Run() opens the dialog, before anything is typed: a
  // document without a kit shows a block count of 0. Radius 40 clears all three blocks whatever
  // the height, as none reaches farther than 22.4 mm from the axis.
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 212u);
    EXPECT_EQ(s.Caption(), "Cuboid Kit");
    EXPECT_EQ(s.Text(D::IDC_BLOCKS), "0");
    EnterFields(s, TwoCubes({{D::IDC_BLOCKS, "3"}, {C::IDC_MEAS_RADIUS, "40"}}));
    EnterFields(s, Block(3, {"0.5", "-45", "10", "0", "20", "0", "1", "2", "3"}));
    s.PressOk();
  });
  Run(1);
  // An ASSERT, because Kit() below depends on a cuboid kit having been created.
  ASSERT_EQ(doc.m_nMagnetType, 18);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  // The reference is kept through the later entries; comparing addresses after the second one
  // shows that the kit is refilled in place, not replaced.
  CCubKit& kit = Kit();
  EXPECT_EQ(kit.m_nPoles, 3);
  EXPECT_EQ(kit.m_nPoints, 360u);
  // N intervals need N + 1 results, so 360 points give 361 entries.
  EXPECT_EQ(kit.m_aResults[0].GetSize(), 361);
  EXPECT_EQ(kit.m_dMeasRadius, 40.0);
  // The block tables are indexed by block number from 1: entry 3 is block 3, and entry 4, which
  // was not entered, stays 0.
  EXPECT_EQ(kit.m_aBlockAlpha[3], -45.0);
  EXPECT_EQ(kit.m_aBlockLz[3], 3.0);
  EXPECT_EQ(kit.m_aBlockX[2], 10.0);
  EXPECT_EQ(kit.m_aBlockBr[4], 0.0);

  // Lowering the count to 2 keeps 2 blocks: block 3 stays in the tables, takes part in no check
  // and shows again.
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(D::IDC_BLOCKS), "3");
    EXPECT_EQ(s.Text(Id(3, D::kBr)), "0.5");
    s.SetText(D::IDC_BLOCKS, "2");
    s.SetText(Id(3, D::kBr), "0");  // no remanence: no matter, block 3 is no longer in use
    s.SetText(Id(3, D::kYs), "1");  // inside block 1: no overlap checked either
    s.PressOk();
    EXPECT_FALSE(s.IsOpen());
  });
  Run(1);
  EXPECT_EQ(ui.MessageTexts(), Messages{});
  EXPECT_EQ(&Kit(), &kit);
  EXPECT_EQ(kit.m_nPoles, 2);
  // What was typed for block 3 (remanence 0, y = 1) is dropped along with its checks: entries
  // above the new count keep their earlier values.
  EXPECT_EQ(kit.m_aBlockBr[3], 0.5);
  EXPECT_EQ(kit.m_aBlockY[3], 20.0);
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.Text(D::IDC_BLOCKS), "2");
    s.PressCancel();
  });
  Run(1);

  // On the straight path the dialog comes with the kit's blocks and a path of no length.
  doc.m_nPathType = 0;
  // The number of points is held by both the kit and the document, so both are changed before the
  // results are reset.
  kit.m_nPoints = 100;
  doc.m_nPathPoints = 100;
  kit.ResetResults();
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 211u);
    EXPECT_EQ(s.Text(L::IDC_END_X), "0");
    EXPECT_EQ(s.Text(Id(2, D::kXs)), "10");
    s.PressOk();
  });
  // This refusal differs from the range checks: the dialog closes on OK, the message follows, and
  // the command opens the dialog again. The second queued answer cancels that one.
  ui.QueueDialog(ScriptedUi::Cancel());
  Run(0);
  EXPECT_EQ(ui.MessageTexts(), Messages{kZeroLength});
  // The measuring radius belongs to the circular path and outlives the visit to the straight one.
  EXPECT_EQ(kit.m_dMeasRadius, 40.0);
}

// ---- record ---------------------------------------------------------------------------------

TEST(CubKitRecord, StoresTheLayoutOfItsFieldsAndLoadsThemBack) {
  CCubKit kit;
  kit.m_nPoles = 2, kit.m_nPoints = 2, kit.m_strDescription = "kit";
  kit.m_dStartX = 1, kit.m_dStartY = 2, kit.m_dStartZ = 3, kit.m_dEndX = 4, kit.m_dEndY = 5,
  kit.m_dEndZ = 6, kit.m_dMeasRadius = 7, kit.m_dMeasHeight = 8;
  // Value k of block i, each one of its own within the dialogs' ranges.
  const auto value = [](int i, int k) { return k == 0 ? 0.25 * i : 10.0 * i + k + 1; };
  // Remanences run from 0.25 to 2, the other values from 12 to 89, all different, so a swapped
  // field or block shows up in the bytes. Value 3 of block 2, for example, is 24.
  for (int i = 1; i <= 8; ++i) {
    // The order of these pointers is the order in which the record holds a block's nine values,
    // and the offsets checked below rely on it.
    CDoubleArray* t[9] = {&kit.m_aBlockBr, &kit.m_aBlockAlpha, &kit.m_aBlockGamma,
                          &kit.m_aBlockX,  &kit.m_aBlockY,     &kit.m_aBlockZ,
                          &kit.m_aBlockLx, &kit.m_aBlockLy,    &kit.m_aBlockLz};
    for (int k = 0; k < 9; ++k) (*t[k])[i] = value(i, k);
  }
  // The record holds only result arrays 0 to 3. Each gets three entries, N + 1 for the two points
  // set above.
  for (int a = 0; a < 4; ++a) {
    kit.m_aResults[a].SetSize(3);
    for (long i = 0; i < 3; ++i) kit.m_aResults[a][i] = a == 0 ? 180.0 * i : 0.1 * a - 0.03 * i;
  }
  std::vector<unsigned char> bytes;
  {
    CArchive ar(bytes, CArchive::store);
    kit.Archive(ar, 33, 1, 1, 0, 0, 0);
    ar.Flush();
  }
  // Counts, eight path doubles and N (72 bytes), "kit" with its length byte, 72 doubles of
  // the eight blocks, four arrays of 3 with their 16-bit counts.
  ASSERT_EQ(bytes.size(), 72u + 4 + 576 + 4 * (2 + 24));
  std::int32_t poles;
  std::memcpy(&poles, bytes.data(), 4);
  EXPECT_EQ(poles, 2);
  double d;
  // The eight path doubles follow the 4-byte block count, so the last one starts at 4 + 7 * 8 = 60
  // and the number of points at 68.
  std::memcpy(&d, bytes.data() + 4 + 7 * 8, 8);
  EXPECT_EQ(d, 8.0);  // the measuring height, the last of the eight
  std::uint32_t points;
  std::memcpy(&points, bytes.data() + 68, 4);
  EXPECT_EQ(points, 2u);
  EXPECT_EQ(bytes[72], 3);
  for (int i = 1; i <= 8; ++i)
    for (int k = 0; k < 9; ++k) {
      // The blocks start at 76, after the 72 bytes and the four of the description, and are stored
      // block by block, not table by table: x of block 2 (k = 3) lies at 76 + 8 * 12 = 172.
      std::memcpy(&d, bytes.data() + 76 + 8 * (9 * (i - 1) + k), 8);
      EXPECT_EQ(d, value(i, k)) << i << " " << k;  // Br, alpha, gamma, x, y, z, lx, ly, lz
    }

  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedActiveDocument active(&doc);
  CCubKit back;
  // Loading works on a copy, which leaves the first bytes untouched for the comparison.
  std::vector<unsigned char> copy = bytes;
  CArchive in(copy, CArchive::load);
  back.Archive(in, 27, 1, 1, 0, 0, 0);  // any format number: one layout
  std::vector<unsigned char> again;
  {
    CArchive ar(again, CArchive::store);
    back.Archive(ar, 33, 1, 1, 0, 0, 0);
    ar.Flush();
  }
  // Storing the loaded kit again compares every stored field at once, including the path, the
  // description and the results.
  EXPECT_EQ(again, bytes);
  EXPECT_EQ(back.m_aResults[4].GetSize(), 3);  // derived results rebuilt
}

TEST_F(CubKitInput, AComputedKitSurvivesTheDocumentFileByteForByte) {
  ui.QueueDialog([](DialogSession& s) {
    EnterFields(s, Line());
    s.PressOk();
  });
  Run(0);
  ASSERT_EQ(doc.m_nMagnetType, 18);
  // Ten points instead of the entry's own number keep the computation short.
  doc.m_nPathPoints = 10;
  Kit().m_nPoints = 10;
  Kit().ResetResults();
  doc.OnStartComputation();
  // A copy of the computed results, to be held against those read back from the file.
  const CDoubleArray b2 = Kit().m_aResults[2];
  // Without a nonzero value here, a kit that was never computed could pass the comparison below
  // with zeros on both sides.
  ASSERT_NE(b2[3], 0.0);
  const std::string first = ::testing::TempDir() + "kit-first.qlx";
  const std::string second = ::testing::TempDir() + "kit-second.qlx";
  ASSERT_TRUE(doc.OnSaveDocument(FilePath(first)));
  CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
  ASSERT_TRUE(back.OnOpenDocument(FilePath(first)));
  ASSERT_EQ(back.m_nMagnetType, 18);
  const auto& kit = dynamic_cast<const CCubKit&>(*back.m_pMagnet);
  EXPECT_EQ(kit.m_nPoles, 2);
  EXPECT_EQ(kit.m_aBlockAlpha[2], 30.0);
  EXPECT_EQ(kit.m_aResults[2], b2);
  EXPECT_EQ(back.m_nPathPoints, 10u);
  ASSERT_TRUE(back.OnSaveDocument(FilePath(second)));
  // Binary mode and the stream buffer iterator deliver each byte as it is, with no newline
  // translation and no skipped white space.
  auto bytes = [](const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>(std::istreambuf_iterator<char>(in), {});
  };
  EXPECT_EQ(bytes(second), bytes(first));
}
