// Document files of every magnet type with a value of the record at the end of the range its
// dialogs accept, and just beyond it: the first opens, its dialog takes the value back as it
// shows it, and saved again it opens again; the second is refused with "Unexpected file format."
// and leaves the analysis shown before as it was; so are combinations the input refuses where
// the computation would be wrong, and result arrays holding NaN, an infinity or an impossible
// flux density. Every coordinate of the straight path beyond +-1e6 mm is refused by its dialog
// with the range message. The ranges are written here as the dialogs state them (their messages
// "Enter a number between %1 and %2." and the checks after OK), not taken from the program.
// Also runs under AddressSanitizer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnet/PointLayout.h"
#include "magnets/common/CMShapeDlg.h"
#include "platform/CArchive.h"
#include "support/DocumentTestSupport.h"
#include "support/PointNumbers.h"
#include "support/RecordLimitCases.h"
#include "support/RegisteredTypes.h"
#include "support/ScriptedUi.h"

namespace {

using record_limits::Change;
using record_limits::kCircle;
using record_limits::kLine;
using record_limits::Limit;
using record_limits::Refusal;
using record_limits::TypeCase;

constexpr double kInf = std::numeric_limits<double>::infinity();

std::vector<TypeCase> Types() { return record_limits::RecordLimitCases(); }

// Writes the analysis of one type (its valid values, then `change`) as a document file on the
// path type nPathType, with results as a reset lays them out; `arrays` may then change those.
class RecordLimits : public ::testing::Test {
 protected:
  std::vector<unsigned char> File(const TypeCase& t, int nPathType, const Change& change,
                                  const Change& arrays = {}) {
    CQuelix2EDoc made{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&made);
    CMagnet& m = record_limits::PutNewMagnet(made, t, nPathType);
    t.valid(m);
    m.ResetResults();
    if (change) {
      change(m);
      // Results laid out for the changed counts where a dialog could have entered them (a
      // layout beyond keeps the valid one's arrays), and the change once more after the reset,
      // which clears a force and a straight path on the circle.
      if (FieldValueCount(LayoutOfType(t.nType), nPathType, m.m_nPoints, m.m_nPoles) <= 3600) {
        m.ResetResults();
        change(m);
      }
    }
    if (arrays) arrays(m);
    std::vector<unsigned char> bytes;
    CArchive out(bytes, CArchive::store);
    made.Serialize(out);
    out.Flush();
    return bytes;
  }

  // Opens `bytes` over the shown analysis: true when it opens; when it is refused, the message
  // is "Unexpected file format." and the shown analysis is the one before.
  bool Opens(const std::vector<unsigned char>& bytes) {
    const std::string path = folder.File("limit.qlx");
    std::remove(path.c_str());
    WriteBytes(path, bytes);
    CMagnet* const pShown = shown.m_pMagnet;
    const CDoubleArray field = pShown->m_aResults[CMagnet::kB1];
    const int nType = shown.m_nMagnetType;
    ui.ClearMessages();
    if (shown.OnOpenDocument(FilePath(path))) return true;
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Unexpected file format."});
    EXPECT_EQ(shown.m_pMagnet, pShown);
    EXPECT_EQ(shown.m_nMagnetType, nType);
    EXPECT_EQ(shown.m_pMagnet->m_aResults[CMagnet::kB1], field);
    return false;
  }

  void ShowValid(const TypeCase& t, int nPathType = kCircle) {
    const std::string path = folder.File("shown.qlx");
    std::remove(path.c_str());
    WriteBytes(path, File(t, nPathType, {}));
    ASSERT_TRUE(shown.OnOpenDocument(FilePath(path)));
  }

  // The shown magnet's record with its results reset, as an input leaves it.
  std::vector<unsigned char> ShownRecord() {
    CMagnet& m = *shown.m_pMagnet;
    m.ResetResults();
    std::vector<unsigned char> bytes;
    CArchive out(bytes, CArchive::store);
    m.Archive(out, 33, shown.m_nPathType, shown.m_nResultCsys, 0, 0, 0);
    out.Flush();
    return bytes;
  }

  // What follows OK on a magnet dialog: the shape preview of a deformed magnetisation is
  // accepted; the magnet dialog shown again (a check after OK refused the combination: a
  // record may hold a path the input refuses) is cancelled.
  void QueueAfterOk() {
    ui.QueueDialog([this](DialogSession& s) {
      if (dynamic_cast<CMShapeDlg*>(&s.Dialog()) == nullptr) return s.PressCancel();
      QueueAfterOk();
      EXPECT_TRUE(s.PressOk());
    });
  }

  // The type's input command on the shown analysis, OK pressed on the values as its dialog
  // shows them: the dialog takes every one back (it closes without a message). Accepted, the
  // analysis is saved and opens again.
  void ExpectTakenBackAndSavedAgain(int nType) {
    ScopedActiveDocument active(&shown);
    ui.ClearMessages();
    ui.QueueDialog([](DialogSession& s) {
      EXPECT_TRUE(s.PressOk());
      EXPECT_EQ(s.NewMessages(), std::vector<CString>{});
      if (s.IsOpen()) s.PressCancel();
    });
    QueueAfterOk();
    const CQuelix2EDoc::MagnetInputOutcome input = shown.RunMagnetInputCommand(nType);
    ASSERT_TRUE(input.bHasInput);
    // The script left over goes to the dialog of the magnet's refill, cancelled.
    if (ui.PendingDialogScripts() != 0) shown.OnMagnetInput(nType);
    if (!input.bConfirmed) return;
    const std::string path = folder.File("saved.qlx");
    ASSERT_TRUE(shown.OnSaveDocument(FilePath(path)));
    EXPECT_TRUE(Opens(ReadBytes(path)));
  }

  TempFolder folder;
  CQuelix2EDoc shown{CQuelix2EDoc::NoPersonalData{}};
  ScriptedUi ui;
};

// The cases (which the older-format and the 3D view's size tests take too) hold every type.
TEST(RecordLimitCases, EveryRegisteredTypeHasItsCase) {
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(Types(), &TypeCase::nType)));
}

TEST_F(RecordLimits, EveryValueOpensAtItsLimitAndIsRefusedBeyondIt) {
  for (const TypeCase& t : Types()) {
    SCOPED_TRACE(t.nType);
    ASSERT_NO_FATAL_FAILURE(ShowValid(t));
    for (int nPathType : {kCircle, kLine}) EXPECT_TRUE(Opens(File(t, nPathType, {})));
    for (const Limit& l : t.limits) {
      SCOPED_TRACE(l.name);
      for (const auto& [bound, beyond] :
           {std::pair{l.lo, l.step != 0.0 ? l.lo - l.step : std::nextafter(l.lo, -kInf)},
            std::pair{l.hi, l.step != 0.0 ? l.hi + l.step : std::nextafter(l.hi, kInf)}}) {
        if (std::isnan(bound)) continue;
        SCOPED_TRACE(testing::Message() << bound << " / " << beyond);
        const auto at = [&l](double v) { return [&l, v](CMagnet& m) { l.set(m, v); }; };
        // The dialogs show a number with 15 digits: a bound's text reads back as the bound.
        EXPECT_EQ(PointNumber(DialogNumberText(bound)), bound);
        ASSERT_TRUE(Opens(File(t, l.nPathType, at(bound))));
        ExpectTakenBackAndSavedAgain(t.nType);
        EXPECT_FALSE(Opens(File(t, l.nPathType, at(beyond))));
      }
    }
    for (const Refusal& r : t.refused) {
      SCOPED_TRACE(r.name);
      EXPECT_FALSE(Opens(File(t, r.nPathType, r.change)));
    }
  }
}

// The edits of the straight path's start and end point in the dialog of `s`, found by their
// labels ("Location of start, x-comp. (mm):" .. "End location, z-comp. (mm):").
std::vector<int> StraightPathEdits(DialogSession& s) {
  std::vector<int> ids;
  for (const DialogControl& c : s.Dialog().GetControls()) {
    const std::string label = c.label;
    if (c.kind == DialogControl::Kind::edit &&
        (label.find("Location of start,") != std::string::npos ||
         label.find("End location,") != std::string::npos))
      ids.push_back(c.id);
  }
  return ids;
}

TEST_F(RecordLimits, EveryStraightPathCoordinateBeyondAMillionMillimetresIsRefusedByItsDialog) {
  const std::vector<CString> range{"Enter a number between -1000000 and 1000000."};
  for (const TypeCase& t : Types()) {
    SCOPED_TRACE(t.nType);
    ASSERT_NO_FATAL_FAILURE(ShowValid(t, kLine));
    ScopedActiveDocument active(&shown);
    const std::vector<unsigned char> before = ShownRecord();
    ui.QueueDialog([&](DialogSession& s) {
      const std::vector<int> ids = StraightPathEdits(s);
      EXPECT_EQ(ids.size(), t.nType == 6 || t.nType == 7 ? 4u : 6u);
      for (int id : ids) {
        const CString shownText = s.Text(id);
        for (const char* beyond : {"1000000.0000000002", "-1000000.0000000002", "1.5e6", "-9e307",
                                   "1.7976931348623157e308"}) {
          SCOPED_TRACE(testing::Message() << id << ": " << beyond);
          s.SetText(id, beyond);
          EXPECT_FALSE(s.PressOk());
          EXPECT_EQ(s.NewMessages(), range);
          EXPECT_EQ(s.Focus(), id);
        }
        s.SetText(id, shownText);
      }
      s.PressCancel();
    });
    EXPECT_TRUE(shown.OnMagnetInput(t.nType));
    EXPECT_EQ(ShownRecord(), before);
  }
}

TEST_F(RecordLimits, ResultArraysWithNaNInfinityOrAnImpossibleFieldAreRefused) {
  for (const TypeCase& t : Types()) {
    SCOPED_TRACE(t.nType);
    ASSERT_NO_FATAL_FAILURE(ShowValid(t));
    for (int nPathType : {kCircle, kLine}) {
      SCOPED_TRACE(nPathType);
      const auto put = [](int a, double v) {
        return [a, v](CMagnet& m) { m.m_aResults[a][1] = v; };
      };
      // A field of twice the remanence (near an edge) is a field.
      EXPECT_TRUE(Opens(File(t, nPathType, {}, put(CMagnet::kB1, 2.0))));
      for (double bad : {std::nan(""), kInf, -kInf, 1e200, -1e200}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(Opens(File(t, nPathType, {}, put(CMagnet::kB1, bad))));
        EXPECT_FALSE(Opens(File(t, nPathType, {}, put(CMagnet::kB2, bad))));
        EXPECT_FALSE(Opens(File(t, nPathType, {}, put(CMagnet::kAbscissa, bad))));
      }
    }
  }
}

// The abscissa as the program lays it out and computes it: point i at i equal steps from 0 over
// the whole turn or the path's length. Off those steps by what a writer's roundings could make
// (a thousandth of a step) it opens; with a point off its place, as no writer puts it, it is
// refused for every type on both paths: the segment rule of the integrals divides by the steps
// (a step of 1e-310 drew "nan" on the graph pages).
TEST_F(RecordLimits, AnAbscissaOffItsLayoutsStepsIsRefused) {
  using Abscissa = std::vector<double>;
  const auto onAbscissa = [](void (*edit)(Abscissa & x, double step)) -> Change {
    return [edit](CMagnet& m) {
      Abscissa& x = m.m_aResults[CMagnet::kAbscissa].Vector();
      edit(x, x[1] - x[0]);
    };
  };
  const struct {
    const char* name;
    Change change;
    bool bOpens;
  } cases[] = {
      {"as laid out", {}, true},
      {"every point a thousandth of a step off", onAbscissa([](Abscissa& x, double step) {
         for (std::size_t i = 0; i < x.size(); ++i) x[i] += (i % 2 == 0 ? -1e-3 : 1e-3) * step;
       }),
       true},
      {"second point 1e-310", onAbscissa([](Abscissa& x, double) { x[1] = 1e-310; }), false},
      {"second point 5e-324", onAbscissa([](Abscissa& x, double) { x[1] = 5e-324; }), false},
      {"second point -1e-310", onAbscissa([](Abscissa& x, double) { x[1] = -1e-310; }), false},
      {"first point 5e-324", onAbscissa([](Abscissa& x, double) { x[0] = 5e-324; }), true},
      {"second point on the first", onAbscissa([](Abscissa& x, double) { x[1] = x[0]; }), false},
      {"second point on the third", onAbscissa([](Abscissa& x, double) { x[1] = x[2]; }), false},
      {"second and third swapped", onAbscissa([](Abscissa& x, double) { std::swap(x[1], x[2]); }),
       false},
      {"reversed", onAbscissa([](Abscissa& x, double) { std::reverse(x.begin(), x.end()); }),
       false},
      {"last point a tenth of a step short",
       onAbscissa([](Abscissa& x, double step) { x.back() -= 0.1 * step; }), false},
      {"steps of 1e-300", onAbscissa([](Abscissa& x, double) {
         for (std::size_t i = 0; i < x.size(); ++i) x[i] = 1e-300 * static_cast<double>(i);
       }),
       false},
      {"every point 0", onAbscissa([](Abscissa& x, double) { std::fill(x.begin(), x.end(), 0.0); }),
       false},
  };
  for (const TypeCase& t : Types()) {
    SCOPED_TRACE(t.nType);
    ASSERT_NO_FATAL_FAILURE(ShowValid(t));
    for (int nPathType : {kCircle, kLine}) {
      SCOPED_TRACE(nPathType);
      for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Opens(File(t, nPathType, {}, c.change)), c.bOpens);
      }
    }
  }
}

// The fuzzer's seeds beside the limits: for each type one document file with every value at the
// upper end of its range (those it can take at once, on the circle) and one with every value at
// the lower end (on the straight path), with one interval (per pole) and small fields, so that
// the corpus stays small. They open; with QUELIX_WRITE_LIMIT_SEEDS=1 they are written into the
// fuzzer's seed corpus.
TEST_F(RecordLimits, SeedsWithEveryValueAtOneEndOfItsRangeOpen) {
  const char* write = std::getenv("QUELIX_WRITE_LIMIT_SEEDS");
  const Change fields = [](CMagnet& m) {
    for (int a = CMagnet::kB1; a <= CMagnet::kB3; ++a)
      for (long i = 0; i < m.m_aResults[a].GetSize(); ++i)
        m.m_aResults[a][i] = 1e-7 * static_cast<double>(a + i);
  };
  for (const TypeCase& t : Types()) {
    SCOPED_TRACE(t.nType);
    ASSERT_NO_FATAL_FAILURE(ShowValid(t));
    for (const bool bUpper : {true, false}) {
      // In reverse, so that the range of a sign's remanence ends at the magnitude's end.
      const Change atEnd = [&t, bUpper](CMagnet& m) {
        for (auto l = t.limits.rbegin(); l != t.limits.rend(); ++l) {
          const double v = bUpper ? l->hi : l->lo;
          if (l->nPathType == kCircle && !std::isnan(v)) l->set(m, v);
        }
        m.m_nPoints = 1;
      };
      const std::vector<unsigned char> bytes = File(t, bUpper ? kCircle : kLine, atEnd, fields);
      EXPECT_TRUE(Opens(bytes)) << (bUpper ? "upper" : "lower");
      // clang-format off
      if (write != nullptr && std::string(write) == "1")
        WriteBytes((SeedDocumentFolder() / ("type" + std::to_string(t.nType) +
                                            (bUpper ? "-upper.qlx" : "-lower.qlx"))).string(),
                   bytes);
      // clang-format on
    }
  }
}

}  // namespace
