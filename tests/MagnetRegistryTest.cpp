// One row per type per layer: every type code the registry creates a magnet for has a body
// row in the 3D view and a scene reader that reads its own class and no other.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "magnet/CMagnet.h"
#include "magnets/MagnetScene.h"
#include "magnets/Registry.h"
#include "view3d/CMagKoerpX.h"
#include "view3d/SceneBodies.h"

namespace {

TEST(MagnetRegistry, CreatesExactlyTheListedTypes) {
  const std::vector<int> codes = RegisteredMagnetTypes();
  ASSERT_FALSE(codes.empty());
  for (int code = -1; code <= 19; ++code) {
    const bool bListed = std::find(codes.begin(), codes.end(), code) != codes.end();
    EXPECT_EQ(IsRegisteredMagnetType(code), bListed) << code;
    EXPECT_EQ(SceneReaderOfType(code) != nullptr, bListed) << code;
    std::unique_ptr<CMagnet> m(CreateMagnetOfType(code));
    EXPECT_EQ(m != nullptr, bListed) << code;
  }
}

TEST(MagnetRegistry, EveryTypeHasABodyRowAndASceneReaderOfItsOwnClass) {
  const std::vector<int> codes = RegisteredMagnetTypes();
  EXPECT_TRUE(HasSceneBody(0));  // the empty scene
  for (int code : codes) {
    SCOPED_TRACE(code);
    EXPECT_TRUE(HasSceneBody(code));
    const MagnetSceneReader* reader = SceneReaderOfType(code);
    ASSERT_NE(reader, nullptr);
    ASSERT_NE(reader->sceneSize, nullptr);
    ASSERT_NE(reader->fieldPath, nullptr);
    for (int other : codes) {
      SCOPED_TRACE(other);
      std::unique_ptr<CMagnet> m(CreateMagnetOfType(other));
      const bool bOwn = other == code;
      float fSize = -1.0f;
      SceneFieldPath path;
      EXPECT_EQ(reader->sceneSize(*m, fSize), bOwn);
      EXPECT_EQ(reader->fieldPath(*m, path), bOwn);
      // The body of `code` describes a magnet of its own class only.
      std::unique_ptr<CMagKoerpX> body(CreateSceneBody(code));
      body->BuildMesh(m.get());
      EXPECT_EQ(!body->m_strDescription.empty(), bOwn);
    }
  }
}

}  // namespace
