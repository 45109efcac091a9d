// Listing and graph pages of the two-dimensional machines on the screen and on paper: titles in
// the machine's words, the machine's header and parameter rows, the values of the plane; the
// kinds of the axial component (Bz, Beta, Gamma, Bxz, Byz) show the header alone.
#include <gtest/gtest.h>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "platform/CRecordingDC.h"
#include "support/ComputingDocTest.h"
#include "support/ComputingTestMagnet.h"
#include "support/MachineTestSupport.h"
#include "support/ScriptedUi.h"

namespace {

// The y coordinates are negative and fall toward the foot of the page, from kTop at -50 to kBottom
// at -3480, so a lower row has the smaller y.
constexpr int kW = 2100, kLeft = 157, kRight = 1995, kTop = -50, kBottom = -3480, kLine = 52;
// The product is formed before the division: 1890 * 15 / 100 gives 283 in integers, whereas 15 /
// 100 taken first would give 0. kGY is -175 - 1575 = -1750, one graph height below the -175 that
// Graph passes as the top.
constexpr int kGW = 1890, kGH = 1575, kGX = kGW * 15 / 100, kGY = -175 - kGH;

class Machine2DPages : public ComputingDocTest {
 protected:
  // Puts a new machine into the shared document and runs the computation through the document's
  // own start handler. Each call empties the document first, so use only the reference from the
  // latest call.
  template <class Machine>
  Machine& Computed(int nPathType) {
    doc.DeleteContents();
    auto* m = new Machine;
    doc.m_pMagnet = m;
    doc.m_nMagnetType = Machine::kTypeCode;
    m->m_nPoles = 4;
    // A path type other than 0 is the circle, with 360 path points; 0 is the straight path with
    // 50.
    m->m_nPoints = nPathType != 0 ? 90 : 50;
    SetMachineValues(*m);
    doc.m_nPathType = nPathType;
    doc.m_nResultCsys = 1;
    doc.m_nPathPoints = nPathType != 0 ? 360 : 50;
    // The path settings above must be in place before the results are reset and the computation
    // starts.
    m->ResetResults();
    doc.OnStartComputation();
    return *m;
  }
};

// The printing flag comes from the recording context, so the page layout and the context cannot
// disagree about screen or paper.
void List(CMagnet& m, bool bLinear, int nKind, CRecordingDC& dc, int nFirst, int nLast) {
  const BOOL bPrinting = dc.IsPrinting();
  if (bLinear)
    m.DrawListLinear(&dc, nKind, bPrinting, kW, 3570, kLeft, kRight, kBottom, kTop, kLine, nFirst,
                     nLast);
  else
    m.DrawListCircular(&dc, nKind, bPrinting, kW, 3570, kLeft, kRight, kBottom, kTop, kLine, nFirst,
                       nLast);
}

// All fifteen flags are set, so no curve is deselected here; the zeroed colours are black as
// COLORREF values.
void Graph(CMagnet& m, bool bLinear, int nKind, CRecordingDC& dc, double dFrom, double dTo) {
  int flags[15] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
  COLORREF colours[11] = {};
  if (bLinear)
    m.DrawGraphLinear(&dc, nKind, flags, colours, dFrom, dTo, kGW, kGH, kLeft, kLine, kBottom, -175,
                      kGX, kGY);
  else
    m.DrawGraphCircular(&dc, nKind, flags, colours, dFrom, dTo, kGW, kGH, kLeft, kLine, kBottom,
                        -175, kGX, kGY);
}

}  // namespace

TEST_F(Machine2DPages, ListingsOnBothPathsScreenAndPaper) {
  for (int nPath : {1, 0}) {
    const bool bLinear = nPath == 0;
    SCOPED_TRACE(bLinear ? "straight" : "circle");
    CMagnet& m = Computed<CMu2D>(nPath);
    for (BOOL bPrinting : {FALSE, TRUE}) {
      CRecordingDC dc(bPrinting);
      List(m, bLinear, 0, dc, 0, 0);
      EXPECT_NE(dc.FindText("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR"), nullptr);
      EXPECT_NE(dc.FindText("Recoil permeability:"), nullptr);
      // The straight path's page words the shape otherwise and has no motor rows.
      EXPECT_NE(dc.FindText(!bLinear    ? "Air gap outside of magnets"
                            : bPrinting ? "Air gap: outside"
                                        : "Air gap: outside of magnets"),
                nullptr);
      // Comparing two truth values checks both directions: the motor row must appear on the circle
      // and must be absent on the straight path.
      EXPECT_EQ(dc.FindText("Motor constant:") != nullptr, !bLinear);
      // Each page needs an empty record: "Magnet radius [mm]:" also stands on the parameter page,
      // and a leftover title would break the absence check below.
      dc.Clear();
      List(m, bLinear, 1, dc, 0, 20);
      EXPECT_NE(dc.FindText("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR, RADIAL FIELD"), nullptr);
      EXPECT_NE(dc.FindText("Magnet radius [mm]:"), nullptr);
      EXPECT_NE(dc.FindText("Brad[T]"), nullptr);
      dc.Clear();
      List(m, bLinear, 7, dc, 0, 20);
      EXPECT_NE(dc.FindText("2D MACHINE CIRCUMFERENTIALLY MULTIPOLAR, ABSOLUTE FIELD VALUE"),
                nullptr);
      // The axial component: the header alone.
      for (int nKind : {3, 11, 13, 21, 29, 30}) {
        dc.Clear();
        List(m, bLinear, nKind, dc, 0, 20);
        EXPECT_NE(dc.FindText("Magnet radius [mm]:"), nullptr) << nKind;
        // The search is for a part of the text, so a title with any component name after the
        // machine's words would fail here.
        EXPECT_EQ(dc.FindTextContaining("2D MACHINE"), nullptr) << nKind;
      }
    }
  }
  CMagnet& rad = Computed<CRad2D>(1);
  CRecordingDC dc(FALSE);
  List(rad, false, 19, dc, 0, 10);
  EXPECT_NE(dc.FindText("2D MACHINE RADIALLY MULTIPOLAR, REAL HARMONIC COEFFICIENTS BR"), nullptr);
}

TEST_F(Machine2DPages, GraphsOfThePlane) {
  for (int nPath : {1, 0}) {
    const bool bLinear = nPath == 0;
    SCOPED_TRACE(bLinear ? "straight" : "circle");
    CMagnet& m = Computed<CRad2D>(nPath);
    // The graph's range is in path units: 4 mm along the straight path, 360 degrees round the
    // circle.
    const double to = bLinear ? 4.0 : 360.0;
    for (BOOL bPrinting : {FALSE, TRUE}) {
      CRecordingDC dc(bPrinting);
      Graph(m, bLinear, 4, dc, 0, to);
      EXPECT_NE(dc.FindTextContaining("2D MACHINE RADIALLY MULTIPOLAR"), nullptr);
      EXPECT_NE(dc.FindText("Magnet radius [mm]:"), nullptr);
      // The count takes in every line drawn on the page, not just the curve, and serves as the
      // baseline for the Bz page, which must stay below it.
      const size_t nCurve = dc.OfType(DcRecord::Type::lineTo).size();
      EXPECT_GT(nCurve, 50u);
      // Bz: no curve of its own.
      dc.Clear();
      Graph(m, bLinear, 6, dc, 0, to);
      EXPECT_LT(dc.OfType(DcRecord::Type::lineTo).size(), nCurve);
      dc.Clear();
      Graph(m, bLinear, 15, dc, 0, to);  // harmonic approximation of B1
      EXPECT_NE(dc.FindTextContaining("2D MACHINE RADIALLY MULTIPOLAR"), nullptr);
      dc.Clear();
      // The range 0 to 10 replaces the path range, since a spectrum is not plotted over the path.
      Graph(m, bLinear, 23, dc, 0, 10);  // spectrum of B1
      EXPECT_NE(dc.FindTextContaining("2D MACHINE RADIALLY MULTIPOLAR"), nullptr);
    }
  }
}
