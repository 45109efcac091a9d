// The effect file of the 3D view: the shipped "light.fxo" holds the technique the view
// needs, the build puts it beside the executable, and damaged files are refused with a
// reason a user can act on.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include <fstream>
#include <sstream>
#include <string>

#include "view3d/EffectFile.h"

namespace {

const std::string kSourceEffect = std::string(QUELIX_SOURCE_DIR) + "/src/view3d/light.fxo";

// Binary mode keeps line endings as they are, so two files can be compared byte for byte.
std::string ReadAll(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

TEST(EffectFile, ShippedFileHoldsLightTech) {
  EffectFile fx;
  std::string error;
  // On failure the loader's own reason is printed, and ASSERT stops the test before fx is used.
  ASSERT_TRUE(LoadEffectFile(kSourceEffect, fx, error)) << error;
  const EffectTechnique* tech = fx.FindTechnique("LightTech");
  ASSERT_NE(tech, nullptr);
  ASSERT_GE(tech->passes.size(), 1u);
  const EffectPass& p = tech->passes[0];
  // These are plain substring searches in the shader text; nothing is compiled, so the test needs
  // no graphics context.
  for (const char* name : {"POSITION", "NORMAL", "DIFFUSE", "SPECULAR", "gWVP", "gWorld"}) {
    EXPECT_NE(p.vertexSource.find(name), std::string::npos) << name;
  }
  for (const char* name : {"gEyePosW", "gLight", "gLightType"}) {
    EXPECT_NE(p.fragmentSource.find(name), std::string::npos) << name;
  }
}

TEST(EffectFile, BuildPutsItBesideTheExecutable) {
  // The program is built into the folder above the test programs.
  const std::string bin = QCoreApplication::applicationDirPath().toStdString() + "/..";
  // Opening the program file tells whether it was built; if not, the test is skipped rather than
  // failed, as the copy is not expected then.
  if (!std::ifstream(bin + "/Quelix2E")) GTEST_SKIP() << "the program is not built";
  EXPECT_EQ(ReadAll(bin + "/light.fxo"), ReadAll(kSourceEffect));
}

// Each text breaks one rule of the section order, and the parser must return false with a message
// containing the given reason.
TEST(EffectFile, DamagedFilesAreRefusedWithAReason) {
  struct Case {
    const char* name;
    const char* text;
    const char* reason;
  };
  const Case cases[] = {
      {"empty", "", "no technique"},
      {"pass outside technique", "@pass P0\n", "line 1: a pass outside a technique"},
      {"shader outside pass", "@technique T\n@vertex\nvoid main(){}\n",
       "line 2: a shader outside a pass"},
      {"missing fragment", "@technique T\n@pass P0\n@vertex\nvoid main(){}\n",
       "needs a vertex and a fragment shader"},
      {"unknown section", "@technique T\n@geometry\n", "line 2: unknown section \"@geometry\""},
      {"stray text", "@technique T\nfloat x;\n", "line 2: text outside a shader"},
      {"second vertex shader", "@technique T\n@pass P\n@vertex\na\n@vertex\n",
       "line 5: a second vertex shader"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EffectFile fx;
    std::string error;
    EXPECT_FALSE(ParseEffectFile(c.text, fx, error));
    // Only part of the message is matched, so wording around the reason may change without
    // breaking the test.
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  EffectFile fx;
  std::string error;
  EXPECT_FALSE(LoadEffectFile("/nonexistent/light.fxo", fx, error));
  EXPECT_EQ(error, "cannot be opened");
}

// Two techniques in one text show where a section ends: a shader's source runs up to the next line
// starting a section, and a comment is accepted before the first technique.
TEST(EffectFile, SectionsAndComments) {
  EffectFile fx;
  std::string error;
  // clang-format off
  ASSERT_TRUE(ParseEffectFile("// comment\n@technique A\n@pass\n@vertex\nv1\nv2\n@fragment\nf\n"
                              "@technique B\n@pass Q\n@vertex\nx\n@fragment\ny\n",
                              fx, error))
      << error;
  // clang-format on
  ASSERT_EQ(fx.techniques.size(), 2u);
  // The first @pass carries no name and receives "P0", while the second keeps its own, "Q".
  EXPECT_EQ(fx.techniques[0].passes[0].name, "P0");
  // Both source lines are kept with their line breaks, and the @vertex line itself is left out.
  EXPECT_EQ(fx.techniques[0].passes[0].vertexSource, "v1\nv2\n");
  EXPECT_EQ(fx.techniques[0].passes[0].fragmentSource, "f\n");
  EXPECT_EQ(fx.FindTechnique("B")->passes[0].name, "Q");
  // An unknown name yields null, so callers must check before using the result.
  EXPECT_EQ(fx.FindTechnique("C"), nullptr);
}
