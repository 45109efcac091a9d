// The axially multipolar cylinder's body in the running 3D view (OpenGL on the virtual display):
// the ring with its pole faces, then with the repulsive counter-magnet, then with a soft-iron
// plate, each redrawn as the document changes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <cstdlib>
#include <memory>
#include <string>

#include "document/CQuelix2EDoc.h"
#include "magnets/cylinder/AxZyl/CAxZyl.h"
#include "support/ScriptedUi.h"
#include "view3d/CDirXView.h"
#include "support/CylinderTestSupport.h"

namespace {

// Pixels of the frame whose colour is dominated by red (north) or blue (south).
std::pair<int, int> PolePixels(const QImage& img) {
  int red = 0, blue = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      red += c.red() > 60 && c.red() > 2 * std::max(c.green(), c.blue());
      blue += c.blue() > 60 && c.blue() > 2 * std::max(c.red(), c.green());
    }
  return {red, blue};
}

// Keeps a frame for inspection when QUELIX_SHOT_DIR names a folder.
void Keep(const QImage& img, const char* name) {
  if (const char* dir = std::getenv("QUELIX_SHOT_DIR"))
    img.save(QString::fromUtf8(dir) + QStringLiteral("/") + QString::fromUtf8(name));
}

int Differences(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); ++y)
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}

TEST(AxZylGui, BodyWithCounterMagnetOrPlateInTheThreeDView) {
  ScriptedUi ui;
  CDirXView::SetEffectFolder(std::string(QUELIX_SOURCE_DIR) + "/src/view3d");
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  auto view = std::make_unique<CDirXView>();
  doc.AddView(view.get());
  view->resize(640, 480);
  view->show();
  QApplication::processEvents();
  view->OnInitialUpdate();
  view->GrabFrame();
  view->OnInitialUpdate();
  ASSERT_TRUE(view->HasEffect()) << view->EffectError();

  CAxZyl* m = &PutCylinder<CAxZyl>(doc, {.dRemanence = 1.2,
                                         .dInnerRadius = 5,
                                         .dOuterRadius = 12.5,
                                         .dHeight = 10,
                                         .dMeasRadius = 15,
                                         .nPoles = 4});
  m->m_nPathType = 1;
  doc.UpdateAllViews(nullptr);
  EXPECT_EQ(view->m_nSceneType, 3);
  EXPECT_EQ(view->m_strDescription.rfind("Cylinder Axial Multipolar \n", 0), 0u);
  const QImage alone = view->GrabFrame();
  const auto [red, blue] = PolePixels(alone);
  EXPECT_GT(red, 300);
  EXPECT_GT(blue, 300);

  m->m_bBearingBottom = 1;
  m->m_dMutualDistance = 3;
  doc.UpdateAllViews(nullptr);
  const QImage bearing = view->GrabFrame();
  EXPECT_GT(Differences(alone, bearing), 1000);
  EXPECT_NE(view->m_strDescription.find("Position repulsive magnet: Bottom"), std::string::npos);

  m->m_bBearingBottom = 0;
  m->m_bPlateTop = 1;
  m->m_dPlateDistance = 2;
  doc.UpdateAllViews(nullptr);
  const QImage plate = view->GrabFrame();
  Keep(alone, "axzyl-alone.png");
  Keep(bearing, "axzyl-bearing.png");
  Keep(plate, "axzyl-plate.png");
  EXPECT_GT(Differences(alone, plate), 1000);
  EXPECT_GT(Differences(bearing, plate), 1000);
  EXPECT_NE(view->m_strDescription.find("Position softmagnetic plate: Top"), std::string::npos);

  doc.RemoveView(view.get());
  view.reset();
  CDirXView::SetEffectFolder(std::string());
}

}  // namespace
