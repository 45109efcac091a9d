// The 3D view at the ends of the sizes the dialogs accept, on a real OpenGL context: every
// magnet type's analysis scaled as a whole (magnet and path) to its largest and to its smallest
// lengths, opened from its document file, shows the picture it shows at ordinary sizes, shaded
// alike by each of the three lights; and magnets of a metre's thousandfold (1e6 mm) show both
// pole colours and their green path as they do at 10 mm.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QRect>

#include <array>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/cuboid/LinSys/CLinSys.h"
#include "magnets/cylinder/MuZyl/CMuZyl.h"
#include "magnets/cylinder/RadZyl/CRadZyl.h"
#include "magnets/machine2d/Mu2D/CMu2D.h"
#include "platform/CArchive.h"
#include "support/DocumentTestSupport.h"
#include "support/RecordLimitCases.h"
#include "support/View3dGuiFixture.h"

namespace {

using record_limits::Change;
using record_limits::kCircle;
using record_limits::kLine;
using record_limits::TypeCase;

// The two ends a test scales a type's valid record to, by name.
struct End {
  const char* name;
  double k;
};
std::array<End, 2> EndsOf(const TypeCase& t) {
  const auto [largest, smallest] = record_limits::EndFactors(t);
  return {End{"largest", largest}, End{"smallest", smallest}};
}

// The frame between the title and the legend (whose texts are coloured): the body, the path
// and the black description.
QRect SceneArea(const QImage& frame) {
  const int w = frame.width(), h = frame.height();
  return QRect(QPoint(0, h / 10), QPoint(w - 1, h * 95 / 100 - 1));
}
PoleCount SceneColoursOf(const QImage& frame) { return CountSceneColours(frame, SceneArea(frame)); }

class View3dSizes : public View3dGui {
 protected:
  // The type's analysis (its valid values, or `fill`) on the path type with every length
  // multiplied by k, written as a document file and opened into the shown document, whose
  // update rebuilds the scene; false when the file does not open.
  bool OpenScaled(const TypeCase& t, int nPathType, double k, const Change& fill = {}) {
    CQuelix2EDoc made{CQuelix2EDoc::NoPersonalData{}};
    ScopedActiveDocument active(&made);
    CMagnet& m = record_limits::PutNewMagnet(made, t, nPathType);
    (fill ? fill : t.valid)(m);
    record_limits::ScaleLengths(t, m, k);
    m.ResetResults();
    std::vector<unsigned char> bytes;
    CArchive out(bytes, CArchive::store);
    made.Serialize(out);
    out.Flush();
    const std::string path = m_folder.File("scaled.qlx");
    WriteBytes(path, bytes);
    m_messages.clear();
    if (!m_doc->OnOpenDocument(FilePath(path))) {
      for (const CString& text : m_messages) ADD_FAILURE() << text;
      return false;
    }
    m_doc->UpdateAllViews(nullptr);
    return true;
  }

  // Keeps a frame a check failed on beside the test's other pictures.
  static void KeepFrame(const QImage& frame, const std::string& name) {
    frame.save(qEnvironmentVariable("QUELIX_BINARY_DIR", QDir::tempPath()) +
               QStringLiteral("/view3d-") + QString::fromStdString(name) + QStringLiteral(".png"));
  }

  TempFolder m_folder;
};

const char* PathName(int nPathType) { return nPathType == kCircle ? "circle" : "line"; }

}  // namespace

// The view is the same at every scale: the camera, the path, the axes and the planes all take
// the scene's size, so the pole colours and the path cover the same pixels (to rounding) at
// 1e6 mm, at 1e-6 mm and at the valid record's few millimetres.
TEST_F(View3dSizes, EveryTypeLooksAlikeAtTheEndsOfItsLengths) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  for (const TypeCase& t : record_limits::RecordLimitCases()) {
    if (!t.lengths) {
      ADD_FAILURE() << "type " << t.nType << ": its case in RecordLimitCases.cpp names no lengths";
      continue;
    }
    for (const int nPathType : {kCircle, kLine}) {
      ASSERT_TRUE(OpenScaled(t, nPathType, 1.0)) << t.nType;
      const QImage ordinary = m_view->GrabFrame();
      const PoleCount want = SceneColoursOf(ordinary);
      for (const End& end : EndsOf(t)) {
        const std::string name =
            "type" + std::to_string(t.nType) + "-" + PathName(nPathType) + "-" + end.name;
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenScaled(t, nPathType, end.k));
        ASSERT_EQ(m_view->m_nSceneType, t.nType);
        const QImage frame = m_view->GrabFrame();
        const PoleCount n = SceneColoursOf(frame);
        auto near = [](int a, int b) { return std::abs(a - b) <= b / 50 + 10; };
        EXPECT_TRUE(near(n.red, want.red))
            << n.red << " red pixels, " << want.red << " at ordinary size";
        EXPECT_TRUE(near(n.blue, want.blue))
            << n.blue << " blue pixels, " << want.blue << " at ordinary size";
        EXPECT_TRUE(near(n.green, want.green))
            << n.green << " green pixels, " << want.green << " at ordinary size";
        if (!near(n.red, want.red) || !near(n.blue, want.blue) || !near(n.green, want.green)) {
          KeepFrame(ordinary, name + "-ordinary");
          KeepFrame(frame, name);
        }
      }
    }
  }
}

// Magnets with lengths of 1e6 mm, the largest the dialogs take, with their paths beside or
// above them: a ring of 999999 mm radius and 1e6 mm height (circumferentially and radially
// multipolar), a row of four poles 1e6 mm long, a two-dimensional machine of 1e6 mm; and the
// same a hundred thousand times smaller. Each shows the north pole's red, the south pole's blue
// and its path's green on either path.
TEST_F(View3dSizes, BothPolesAndThePathOfMagnetsOfAThousandMetres) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  const std::vector<TypeCase> types = record_limits::RecordLimitCases();
  auto ring = [](auto* m) {
    m->m_dRemanence = 1.2, m->m_nPoles = 8, m->m_nPoints = 4;
    m->m_dInnerRadius = 5e5, m->m_dOuterRadius = 999999, m->m_dHeight = 1e6;
    m->m_dMeasRadius = 1e6, m->m_dMeasHeight = 1e6;
    m->m_dStartX = -1e6, m->m_dStartY = 0, m->m_dStartZ = 1e6;
    m->m_dEndX = 1e6, m->m_dEndY = 0, m->m_dEndZ = 1e6;
  };
  const struct {
    int nType;
    Change fill;
  } magnets[] = {
      {2, [&](CMagnet& m) { ring(&dynamic_cast<CMuZyl&>(m)); }},
      {5,
       [](CMagnet& base) {
         auto& m = dynamic_cast<CLinSys&>(base);
         m.m_dRemanence = 1.2, m.m_nPoles = 4, m.m_nDirection = 3, m.m_nPoints = 8;
         m.m_dLengthX = 1e6, m.m_dLengthY = 5e5, m.m_dLengthZ = 2.5e5;
         m.m_dMeasRadius = 1e6, m.m_dMeasHeight = 0;
         m.m_dStartX = -1e6, m.m_dStartY = 0, m.m_dStartZ = 5e5;
         m.m_dEndX = 1e6, m.m_dEndY = 0, m.m_dEndZ = 5e5;
       }},
      {6,
       [](CMagnet& base) {
         auto& m = dynamic_cast<CMu2D&>(base);
         m.m_dRemanence = 1.0, m.m_dPermeability = 1.1, m.m_dFillingFactor = 0.8;
         m.m_nPoles = 8, m.m_nPoints = 4;
         m.m_dRotorRadius = 5e5, m.m_dMagnetRadius = 6e5, m.m_dArmatureRadius = 1e6;
         m.m_dMeasRadius = 8e5;
         m.m_dStartX = 8e5, m.m_dStartY = -4e5, m.m_dEndX = 8e5, m.m_dEndY = 4e5;
       }},
      {8, [&](CMagnet& m) { ring(&dynamic_cast<CRadZyl&>(m)); }},
  };
  for (const auto& magnet : magnets) {
    const TypeCase& t = types[static_cast<std::size_t>(magnet.nType - 1)];
    ASSERT_EQ(t.nType, magnet.nType);
    for (const int nPathType : {kCircle, kLine}) {
      for (const double k : {1.0, 1e-5}) {
        const std::string name = "type" + std::to_string(t.nType) + "-" + PathName(nPathType) +
                                 (k == 1.0 ? "-1e6mm" : "-10mm");
        SCOPED_TRACE(name);
        ASSERT_TRUE(OpenScaled(t, nPathType, k, magnet.fill));
        const QImage frame = m_view->GrabFrame();
        const PoleCount n = SceneColoursOf(frame);
        EXPECT_GT(n.red, 1000);
        EXPECT_GT(n.blue, 1000);
        EXPECT_GT(n.green, 50);
        if (n.red <= 1000 || n.blue <= 1000 || n.green <= 50) KeepFrame(frame, name);
      }
    }
  }
}

// Each of the three lights (keys 1, 2 and 3) shades a body at the largest and at the smallest
// of its lengths as at its ordinary size: the point light stands and reaches, and the spot
// light reaches, in proportion to the scene, as the camera does, so that a metre-sized magnet
// is not left in ambient light alone and a micrometre-sized one is not lit as from afar. A
// ring, a row of cuboid poles and a two-dimensional machine; the poles' pixels counted by
// their brightness.
TEST_F(View3dSizes, EveryLightShadesTheBodyAlikeAtTheEndsOfItsLengths) {
  OpenView();
  ASSERT_TRUE(m_view->HasEffect()) << m_view->EffectError();
  const std::vector<TypeCase> types = record_limits::RecordLimitCases();
  const struct {
    int nType;
    int nPathType;
    Change fill;  // the valid record's values unless given
  } magnets[] = {{2, kCircle, {}},
                 // without its soft-magnetic plate, which would cover the poles
                 {5, kLine,
                  [&](CMagnet& m) {
                    types[4].valid(m);
                    dynamic_cast<CLinSys&>(m).m_bPlateTop = 0;
                  }},
                 {6, kCircle, {}}};
  const struct {
    Qt::Key key;
    const char* text;
    const char* name;
  } lights[] = {{Qt::Key_1, "1", "parallel"}, {Qt::Key_2, "2", "point"}, {Qt::Key_3, "3", "spot"}};
  for (const auto& magnet : magnets) {
    const TypeCase& t = types[static_cast<std::size_t>(magnet.nType - 1)];
    ASSERT_EQ(t.nType, magnet.nType);
    const std::string type = "type" + std::to_string(t.nType) + "-" + PathName(magnet.nPathType);
    // A document update sets the parallel light again: the user chooses the light anew.
    ASSERT_TRUE(OpenScaled(t, magnet.nPathType, 1.0, magnet.fill));
    QImage ordinary[3];
    PoleShading want[3];
    for (int i = 0; i < 3; ++i) {
      ordinary[i] = PressKey(lights[i].key, QString::fromLatin1(lights[i].text));
      ASSERT_EQ(m_view->m_nLightType, i);
      want[i] = PoleShadingOf(ordinary[i], SceneArea(ordinary[i]));
    }
    // The lights differ, so that a light that fails to take shows.
    EXPECT_GT(ShadingDifference(want[0], want[1]), PixelsOf(want[0]) / 10) << type;
    EXPECT_GT(ShadingDifference(want[0], want[2]), PixelsOf(want[0]) / 10) << type;
    for (const End& end : EndsOf(t)) {
      ASSERT_TRUE(OpenScaled(t, magnet.nPathType, end.k, magnet.fill));
      for (int i = 0; i < 3; ++i) {
        const std::string name = type + "-" + end.name + "-" + lights[i].name;
        SCOPED_TRACE(name);
        const QImage frame = PressKey(lights[i].key, QString::fromLatin1(lights[i].text));
        const PoleShading n = PoleShadingOf(frame, SceneArea(frame));
        const int moved = ShadingDifference(n, want[i]);
        EXPECT_LE(moved, PixelsOf(want[i]) / 50 + 20)
            << moved << " of " << PixelsOf(want[i])
            << " pole pixels shaded otherwise than at ordinary size";
        if (moved > PixelsOf(want[i]) / 50 + 20) {
          KeepFrame(ordinary[i], name + "-ordinary");
          KeepFrame(frame, name);
        }
      }
    }
  }
}
