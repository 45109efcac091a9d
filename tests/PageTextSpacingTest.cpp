// Texts that a page places apart stay apart, every digit readable: every page kind of the two
// machines (with the motor page), of the homogeneously multipolar segments and of one type of
// each other family, on both paths, in standard and in bold characters, drawn through the page
// view on a 1366 x 768 screen and printed on the PDF printer's upright sheet; and every page
// kind of all eighteen types with the widest values their dialogs accept
// (support/WidestMagnets.h), in both result systems, on the screen at 100 % and printed on the
// PDF printer's sheet upright and across and on a generic printer's A4 queue, with its own
// margins and with side margins of 40 mm. The pages are recorded by a context that measures texts
// as the screen (96 dpi) or the printer does, so that texts placed by their widths stand where the
// device puts them; each recorded text is measured again with the fonts and metrics that draw
// it (support/PageTextChecks): no two boxes overlap, texts side by side keep at least a tenth of
// their cell height between them, no text leaves the screen's page or the printable area, none
// is moved into the left margin, the pole rows keep their columns in line, the motor page's
// legend is one table and the description (the widest the dialog takes) ends at a whole line
// of its box.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "magnets/cuboid/CubSeg/CCubSeg.h"
#include "magnets/cylinder/LaZyl/CLaZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "magnets/machine2d/Rad2D/CRad2D.h"
#include "magnets/segments/MSeg/CMSeg.h"
#include "magnets/sensor/SensDi/CSensDi.h"
#include "platform/CRecordingDC.h"
#include "support/MachineTestSupport.h"
#include "support/MagnetPageBench.h"
#include "support/PageTestSupport.h"
#include "support/PageTextChecks.h"
#include "support/RegisteredTypes.h"
#include "support/WidestMagnets.h"

namespace {

// Every page kind of a computed magnet of class M on both paths, with the characters option
// standard and bold.
template <class M>
void ExpectEveryPageApart(int nPoles, unsigned nPoints, const std::function<void(M&)>& prepare) {
  const int nType = M::kTypeCode;
  for (bool bLinear : {false, true}) {
    MagnetPageBench bench;
    FakePageHost host;
    host.m_nScreenHeightMm = 203;  // 768 pixels at 96 dpi
    bench.View().SetHost(&host);
    bench.MakeOther<M>(bLinear, 1, nPoles, nPoints, true, [&](M& m) {
      prepare(m);
      // clang-format off
      m.m_strDescription = "A worked example of the magnet with its field path, computed to check "
                           "how the pages place their texts.";
      // clang-format on
    });
    for (int nCharacters : {0, 1}) {
      bench.View().m_nCharacters = nCharacters;
      for (int nKind = 0; nKind < CQuelix2EView::kPageKinds; ++nKind) {
        const bool bMotor = nKind == CQuelix2EView::kMotorPageKind;
        if (bMotor && (bLinear || (nType != 6 && nType != 7))) continue;
        for (bool bPrint : {false, true}) {
          SCOPED_TRACE(testing::Message()
                       << "type " << nType << (bLinear ? " line" : " circle") << " kind " << nKind
                       << (nCharacters ? " bold" : " standard") << (bPrint ? " paper" : " screen"));
          const std::vector<std::string> faults = PageTextFaults(
              bench.View(), nKind, bPrint ? PageDevice::kPortrait : PageDevice::kScreen);
          EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
        }
      }
    }
    bench.View().SetHost(nullptr);
  }
}

// A ring of Ri 12.35, Ro 22.5 and h 10 mm, Br 1.234 T, on the circle r 30 at z 1.5 mm or on the
// line from (-40, 30, 1.5) to (40, 30, 1.5).
template <class M>
void Ring(M& m) {
  m.m_dRemanence = 1.234;
  m.m_dInnerRadius = 12.35, m.m_dOuterRadius = 22.5, m.m_dHeight = 10;
  m.m_dMeasRadius = 30, m.m_dMeasHeight = 1.5;
  m.m_dStartX = -40, m.m_dStartY = 30, m.m_dStartZ = 1.5;
  m.m_dEndX = 40, m.m_dEndY = 30, m.m_dEndZ = 1.5;
}

}  // namespace

TEST(PageTextSpacing, MachinesWithTheMotorPage) {
  auto machine = [](auto& m) {
    SetMachineValues(m);
    SetMotorData(m);
  };
  ExpectEveryPageApart<CMu2D>(4, 8, machine);
  ExpectEveryPageApart<CRad2D>(4, 8, machine);
}

TEST(PageTextSpacing, HomogeneouslyMultipolarSegments) {
  ExpectEveryPageApart<CMSeg>(4, 8, [](CMSeg& m) {
    Ring(m);
    const double poles[5][2] = {{}, {2.5, 87.5}, {122.5, 177.5}, {182.5, 267.5}, {272.5, 357.5}};
    for (int k = 1; k <= 4; ++k) m.m_aPoleStart[k] = poles[k][0], m.m_aPoleEnd[k] = poles[k][1];
  });
}

TEST(PageTextSpacing, OneTypeOfEachOtherFamily) {
  // The laterally multipolar cylinder with its polarization distortion.
  ExpectEveryPageApart<CLaZyl>(4, 8, [](CLaZyl& m) {
    Ring(m);
    m.m_dDistortion = 0.3;
  });
  // The segmented cuboid: three poles, a bottom plate.
  ExpectEveryPageApart<CCubSeg>(3, 8, [](CCubSeg& m) {
    m.m_dRemanence = 1.2;
    m.m_dLengthX = 40, m.m_dLengthY = 10, m.m_dLengthZ = 8;
    m.m_nDirection = 3;
    const double poles[4][2] = {{}, {-20, -8.5}, {-8, 6.25}, {9, 20}};
    for (int k = 1; k <= 3; ++k) m.m_aPoleStart[k] = poles[k][0], m.m_aPoleEnd[k] = poles[k][1];
    m.m_bPlateBottom = 1;
    m.m_dPlateDistance = 2;
    m.m_dMeasRadius = 30, m.m_dMeasHeight = 2;
    m.m_dStartX = -25, m.m_dStartY = 1, m.m_dStartZ = 5;
    m.m_dEndX = 25, m.m_dEndY = -1, m.m_dEndZ = 5;
  });
  // The diametrical sensor magnet, solid, with two recesses.
  ExpectEveryPageApart<CSensDi>(2, 8, [](CSensDi& m) {
    Ring(m);
    m.m_dInnerRadius = 0;
    m.m_bVol[0] = 1, m.m_dVolRadius[0] = 1.5, m.m_dVolHeight[0] = 1;
    m.m_bVol[2] = 1, m.m_dVolRadius[2] = 2.25, m.m_dVolHeight[2] = 1.2;
  });
}

TEST(PageTextSpacing, EveryPageOfEveryTypeWithTheWidestValues) {
  const std::vector<widest_magnets::Row> rows = widest_magnets::Rows();
  EXPECT_TRUE(registered_types::HoldsEveryRegisteredType(
      registered_types::CodesOf(rows, &widest_magnets::Row::nType)));
  for (const widest_magnets::Row& row : rows) {
    for (bool bLinear : {false, true}) {
      for (int nResultCsys : {0, 1}) {
        MagnetPageBench bench;
        FakePageHost host;
        host.m_nScreenHeightMm = 203;  // 768 pixels at 96 dpi
        CQuelix2EView& view = bench.View();
        view.SetHost(&host);
        view.m_dZoom = 1.0;
        widest_magnets::PutWidest(bench.Doc(), row, bLinear, nResultCsys);
        // The view's mirrors of the document's settings, which it writes back as it draws.
        view.m_nPathType = bench.Doc().m_nPathType;
        view.m_nResultCsys = nResultCsys;
        view.m_dAccuracy = bench.Doc().m_dAccuracy;
        {
          // The parameter page shows the values in their widest form.
          SCOPED_TRACE(testing::Message()
                       << "type " << row.nType << (bLinear ? " line" : " circle"));
          view.m_nPageKind = 0;
          view.OnUpdate(nullptr, 0, nullptr);
          CRecordingDC dc(FALSE);
          view.OnDraw(&dc);
          EXPECT_NE(dc.FindTextContaining(row.nType == 9 ? "e+004" : "e+005"), nullptr);
          EXPECT_NE(dc.FindTextContaining("-8.889e+00"), nullptr);
        }
        for (int nCharacters : {0, 1}) {
          view.m_nCharacters = nCharacters;
          for (int nKind = 0; nKind < CQuelix2EView::kPageKinds; ++nKind) {
            const bool bMotor = nKind == CQuelix2EView::kMotorPageKind;
            if (bMotor && (bLinear || (row.nType != 6 && row.nType != 7))) continue;
            for (PageDevice device :
                 {PageDevice::kScreen, PageDevice::kPortrait, PageDevice::kLandscape,
                  PageDevice::kQueueA4, PageDevice::kQueueA4WideMargins}) {
              SCOPED_TRACE(testing::Message()
                           << "type " << row.nType << " " << row.configuration
                           << (bLinear ? " line" : " circle") << (nResultCsys ? " cyl" : " cart")
                           << " kind " << nKind << (nCharacters ? " bold" : " standard") << " "
                           << DeviceName(device));
              const std::vector<std::string> faults = PageTextFaults(view, nKind, device);
              EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
            }
          }
        }
        view.SetHost(nullptr);
      }
    }
  }
}
