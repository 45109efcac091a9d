// The magnet base: CMyMath, CTools (settings and program folders), the magnet type table and
// the point layout shared by the document, the page view and every magnet type.
#include <gtest/gtest.h>

#include <errno.h>  // program_invocation_name
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "magnet/CMagnet.h"
#include "magnet/CMyMath.h"
#include "magnet/CTools.h"
#include "magnet/MagnetTypes.h"
#include "magnet/PointLayout.h"
#include "platform/CRecordingDC.h"
#include "platform/Exceptions.h"
#include "support/DocumentTestSupport.h"
#include "support/TestMagnet.h"
#include "support/TestMath.h"
#include "support/WithoutProc.h"

namespace {

// ---------------------------------------------------------------------------------------------
// CMyMath

TEST(CMyMath, RotationsTurnTheFrameNotTheVector) {
  CMyMath math;
  double x, y, z;
  // Turning the frame by +90 degrees about z: the old x axis appears at -90 degrees.
  math.RotateAboutZ(kPi / 2, 1, 0, 0, &x, &y, &z);
  EXPECT_NEAR(x, 0, 1e-15);
  EXPECT_NEAR(y, -1, 1e-15);
  EXPECT_EQ(z, 0);
  // About x (y towards z): the old y axis appears at -z.
  math.RotateAboutX(kPi / 2, 0, 1, 0, &x, &y, &z);
  EXPECT_EQ(x, 0);
  EXPECT_NEAR(y, 0, 1e-15);
  EXPECT_NEAR(z, -1, 1e-15);
  // About y (z towards x): the old z axis appears at -x.
  math.RotateAboutY(kPi / 2, 0, 0, 1, &x, &y, &z);
  EXPECT_NEAR(x, -1, 1e-15);
  EXPECT_EQ(y, 0);
  EXPECT_NEAR(z, 0, 1e-15);
}

TEST(CMyMath, RotationsKeepLengthAndInvertWithTheOppositeAngle) {
  CMyMath math;
  using Rot = void (CMyMath::*)(double, double, double, double, double*, double*, double*);
  for (Rot rot : {&CMyMath::RotateAboutX, &CMyMath::RotateAboutY, &CMyMath::RotateAboutZ}) {
    double x = 0.3, y = -1.2, z = 2.5;
    const double len = std::sqrt(x * x + y * y + z * z);
    // The outputs may be the inputs themselves.
    (math.*rot)(0.7, x, y, z, &x, &y, &z);
    EXPECT_NEAR(std::sqrt(x * x + y * y + z * z), len, 1e-14);
    (math.*rot)(-0.7, x, y, z, &x, &y, &z);
    EXPECT_NEAR(x, 0.3, 1e-14);
    EXPECT_NEAR(y, -1.2, 1e-14);
    EXPECT_NEAR(z, 2.5, 1e-14);
  }
}

TEST(CMyMath, SolveQuadratic) {
  CMyMath math;
  EXPECT_DOUBLE_EQ(math.SolveQuadratic(1, -3, 2, 1), 2.0);
  EXPECT_DOUBLE_EQ(math.SolveQuadratic(1, -3, 2, 2), 1.0);
  EXPECT_DOUBLE_EQ(math.SolveQuadratic(1, -3, 2, 0), 1.0);  // any root other than 1: minus
  EXPECT_DOUBLE_EQ(math.SolveQuadratic(2, 0, -8, 1), 2.0);
  EXPECT_TRUE(std::isnan(math.SolveQuadratic(1, 0, 1, 1)));  // no real root
  EXPECT_FALSE(std::isfinite(math.SolveQuadratic(0, 1, 1, 1)));
}

TEST(CMyMath, PolarAngle) {
  CMyMath math;
  struct Case {
    double x, y, angle;
  };
  // clang-format off
  const Case cases[] = {
      {1, 0, 0},           {0, 0, 0},
      {0, 1, kPi / 2},     {-1, 0, kPi},
      {-1, -1, 5 * kPi / 4}, {0, -1, 3 * kPi / 2},
      {1, -1, 7 * kPi / 4}, {1, 1, kPi / 4},
      {-1, 1, 3 * kPi / 4}, {2, 1e-9, 5e-10},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
    EXPECT_NEAR(math.PolarAngle(c.x, c.y), c.angle, 1e-14);
  }
  const double below = math.PolarAngle(1, -1e-6);
  EXPECT_LT(below, 2 * kPi);
  EXPECT_NEAR(below, 2 * kPi - 1e-6, 1e-9);
}

TEST(CMyMath, Sign) {
  EXPECT_EQ(CMyMath::Sign(-0.0), 1);
  EXPECT_EQ(CMyMath::Sign(0.0), 1);
  EXPECT_EQ(CMyMath::Sign(3.0), 1);
  EXPECT_EQ(CMyMath::Sign(-1e-300), -1);
}

TEST(CMyMath, AlternatingSign) {
  CMyMath math;
  struct Case {
    double value;
    int n;
    double lo, hi;
    int enabled;
    double sign;
    const char* why;
  };
  const Case cases[] = {
      {0.5, 4, 0, 4, 1, 1, "first interval"},
      {1.5, 4, 0, 4, 1, -1, "second interval"},
      {2.5, 4, 0, 4, 1, 1, "third interval"},
      {3.5, 4, 0, 4, 1, -1, "fourth interval"},
      {1.0, 4, 0, 4, 1, 0, "on a pole boundary"},
      {1.0 + 5e-11, 4, 0, 4, 1, 0, "within 1e-10 of a boundary"},
      {4.5, 4, 0, 4, 1, 1, "fifth interval, beyond hi"},
      {0.0, 4, 0, 4, 1, 0, "at lo"},
      {0.5, 4, 0, 4, 0, 0, "disabled"},
      {-7.0, 1, 0, 4, 1, 1, "one interval: 1 before any arithmetic"},
      {10.1, 6, 10, 11.2, 1, 1, "offset range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(math.AlternatingSign(c.value, c.n, c.lo, c.hi, c.enabled), c.sign);
  }
  // 10.5 lies in [10.4, 10.6), the third interval (k = 2): +1.
  EXPECT_EQ(math.AlternatingSign(10.5, 6, 10, 11.2, 1), 1);
  EXPECT_EQ(math.AlternatingSign(10.3, 6, 10, 11.2, 1), -1);
}

TEST(CMyMath, AlternatingSignReturnsWhereNoIntervalHoldsTheValue) {
  // These inputs have no interval to find; every call must come back.
  CMyMath math;
  const double inf = INFINITY;
  EXPECT_EQ(math.AlternatingSign(-0.5, 4, 0, 4, 1), 0);  // below lo
  EXPECT_EQ(math.AlternatingSign(1.0, 4, 2, 2, 1), 0);   // zero width
  EXPECT_EQ(math.AlternatingSign(1.0, 4, 4, 0, 1), 0);   // hi below lo
  EXPECT_EQ(math.AlternatingSign(1.0, 0, 0, 4, 1), 0);   // no intervals
  EXPECT_EQ(math.AlternatingSign(1.0, -3, 0, 4, 1), 0);
  EXPECT_EQ(math.AlternatingSign(NAN, 4, 0, 4, 1), 0);
  EXPECT_EQ(math.AlternatingSign(1.0, 4, 0, NAN, 1), 0);
  EXPECT_EQ(math.AlternatingSign(inf, 4, 0, 4, 1), 0);
  EXPECT_EQ(math.AlternatingSign(1.0, 4, 0, inf, 1), 0);
  // Far beyond hi: an interval exists, even where the index exceeds a double's precision.
  EXPECT_EQ(math.AlternatingSign(1e6 + 0.5, 4, 0, 4, 1), 1);
  const double farOut = math.AlternatingSign(1e300, 4, 0, 4, 1);
  EXPECT_TRUE(farOut == 0 || farOut == 1 || farOut == -1);
}

TEST(CMyMath, LinearInterpolate) {
  CMyMath math;
  EXPECT_DOUBLE_EQ(math.LinearInterpolate(2, 1, 3, 1, 5), 3.0);
  EXPECT_DOUBLE_EQ(math.LinearInterpolate(1, 1, 3, 1, 5), 1.0);
  EXPECT_DOUBLE_EQ(math.LinearInterpolate(5, 1, 3, 1, 5), 9.0);  // extrapolates
}

// ---------------------------------------------------------------------------------------------
// CTools

// Sets environment variables for one test and restores them afterwards.
class ToolsTest : public testing::Test {
 protected:
  void SetUp() override {
    Save("HOME");
    Save("XDG_DATA_HOME");
  }
  void TearDown() override {
    for (auto& [name, value] : m_saved) {
      if (value)
        setenv(name.c_str(), value->c_str(), 1);
      else
        unsetenv(name.c_str());
    }
  }
  void Save(const char* name) {
    const char* v = std::getenv(name);
    m_saved.emplace_back(name, v ? std::optional<std::string>(v) : std::nullopt);
  }
  static bool IsDir(const std::string& p) { return std::filesystem::is_directory(p); }

  TempFolder m_folder;
  const std::string m_root = m_folder.Path();
  std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};

TEST_F(ToolsTest, SettingsFolderIsTheXdgDataFolder) {
  setenv("XDG_DATA_HOME", (m_root + "/data/").c_str(), 1);
  CTools tools;
  EXPECT_EQ(tools.LocalAppDataFailed(), FALSE);
  EXPECT_EQ(tools.GetLocalAppDataFolder(), m_root + "/data");
  EXPECT_EQ(tools.GetSettingsFolder(), m_root + "/data/Brenvato/VxQuelix/3.3");
}

TEST_F(ToolsTest, WithoutXdgDataHomeTheHomeFolderIsUsed) {
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", m_root.c_str(), 1);
  CTools tools;
  EXPECT_EQ(tools.GetSettingsFolder(), m_root + "/.local/share/Brenvato/VxQuelix/3.3");
  // A relative XDG_DATA_HOME is invalid and ignored.
  setenv("XDG_DATA_HOME", "relative/data", 1);
  EXPECT_EQ(tools.GetLocalAppDataFolder(), m_root + "/.local/share");
}

TEST_F(ToolsTest, CreateSettingsFolderCreatesEveryLevelAndIsRepeatable) {
  // A fresh account: not even the data folder exists yet.
  setenv("XDG_DATA_HOME", (m_root + "/fresh/share").c_str(), 1);
  CTools tools;
  tools.CreateSettingsFolder();
  EXPECT_TRUE(IsDir(m_root + "/fresh/share/Brenvato"));
  EXPECT_TRUE(IsDir(m_root + "/fresh/share/Brenvato/VxQuelix"));
  EXPECT_TRUE(IsDir(tools.GetSettingsFolder()));
  // A file in the folder survives a second call.
  const std::string file = tools.GetSettingsFolder() + "/Options33.txt";
  FILE* f = std::fopen(file.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fputs("x|", f);
  std::fclose(f);
  tools.CreateSettingsFolder();
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST_F(ToolsTest, CreateSettingsFolderIgnoresFailures) {
  // A plain file where a folder should be: nothing is created, nothing is thrown.
  const std::string blocker = m_root + "/blocked";
  FILE* f = std::fopen(blocker.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  setenv("XDG_DATA_HOME", blocker.c_str(), 1);
  CTools tools;
  EXPECT_NO_THROW(tools.CreateSettingsFolder());
  EXPECT_FALSE(IsDir(tools.GetSettingsFolder()));
}

TEST(CTools, ProgramFolderHoldsTheRunningExecutable) {
  CTools tools;
  const std::string folder = tools.GetProgramFolder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.back(), '/');
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  EXPECT_EQ(folder + exe.filename().string(), exe.string());
}

// Where /proc is not mounted (a chroot, a sandbox), the folder is found by the name the program
// was started by (argv[0]), as the system found the program by it: a path, absolute or from the
// current folder, through a link too (the program's own folder, as /proc names it); a name alone
// in the first folder of PATH that holds an executable file of that name (one that may not be
// run is passed over; an empty entry is the current folder); nothing where none holds it.
TEST(CTools, ProgramFolderWithoutProcFollowsTheNameStartedBy) {
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
  const std::string real = exe.parent_path().string() + "/", name = exe.filename().string();
  const TempFolder temp;
  const std::string link = temp.File("link"), other = temp.File("other");
  ASSERT_EQ(::mkdir(link.c_str(), 0755), 0);
  ASSERT_EQ(::mkdir(other.c_str(), 0755), 0);
  ASSERT_EQ(::symlink(exe.c_str(), (link + "/" + name).c_str()), 0);
  WriteText(other + "/" + name, "not a program");  // mode 0644
  struct Case {
    const char* label;
    std::string started;  // argv[0]
    std::string path;     // PATH
    std::string current;  // the current folder
    std::string folder;   // the folder expected
  };
  const std::string none = temp.File("none");
  const Case cases[] = {
      {"an absolute path", exe.string(), none, temp.Path(), real},
      {"a path from the current folder", "./" + name, none, real, real},
      {"a path through a link", link + "/" + name, none, temp.Path(), real},
      {"a name found in PATH", name, none + ":" + other + ":" + link + ":" + real, "/", real},
      {"a name in the current folder by PATH's empty entry", name, other + "::", real, real},
      {"a name in no folder of PATH", name, none + ":" + other, real, ""},
  };
  std::string whyNot;
  const std::optional<std::string> found = TextWithoutProc(
      [&] {
        std::string text;
        for (const Case& c : cases) {
          std::string started = c.started;
          program_invocation_name = started.data();
          ::setenv("PATH", c.path.c_str(), 1);
          if (::chdir(c.current.c_str()) != 0) return std::string("cannot enter ") + c.current;
          const std::string folder = CTools().GetProgramFolder();
          text += std::string(c.label) + ": " + folder + "\n";
        }
        return text;
      },
      whyNot);
  if (!whyNot.empty()) GTEST_SKIP() << whyNot;
  ASSERT_TRUE(found.has_value());
  std::string expected;
  for (const Case& c : cases) expected += std::string(c.label) + ": " + c.folder + "\n";
  EXPECT_EQ(*found, expected);
}

// ---------------------------------------------------------------------------------------------
// Type table

// Each type's layout as the document reads it from the type's row (stated by its class),
// against the groups and rules written out here.
TEST(MagnetTypes, EachRowCarriesItsClasssPointLayout) {
  for (int code : {-1, 0, 19}) EXPECT_EQ(LayoutOfType(code).group, LayoutGroup::kNone) << code;
  const std::set<int> quarter = {1, 14, 15, 16}, wholeTurn = {5, 10, 11, 12, 17, 18};
  for (int code = 1; code <= kMagnetTypeCount; ++code) {
    SCOPED_TRACE(code);
    const TypeLayout layout = LayoutOfType(code);
    const LayoutGroup expected = quarter.count(code)     ? LayoutGroup::kPerQuarter
                                 : wholeTurn.count(code) ? LayoutGroup::kWholeTurn
                                                         : LayoutGroup::kPerPole;
    EXPECT_EQ(layout.group, expected);
    // Only the multipolar cuboid keeps any count on its whole turn; only the sensor magnets
    // print their quarter-turn lists from the nearest points.
    EXPECT_EQ(layout.bAnyWholeTurnCount, code == 5);
    EXPECT_EQ(layout.bNearestPrintRows, code >= 14 && code <= 16);
  }
}

// ---------------------------------------------------------------------------------------------
// The magnet base

TEST(CMagnet, BaseStartsEmptyAndItsOperationsDoNothing) {
  CMagnet m;
  EXPECT_TRUE(m.m_strDescription.empty());
  EXPECT_EQ(m.m_dRemanence, 0.0);
  EXPECT_EQ(m.m_nPoints, 0u);
  EXPECT_EQ(m.m_nPoles, 0);
  for (const CDoubleArray& a : m.m_aResults) EXPECT_EQ(a.GetSize(), 0);
  EXPECT_EQ(m.m_dPathLength, 0.0);
  EXPECT_EQ(m.m_bMotor, 0);

  // A type without its own motor page (or any other page) leaves the page empty.
  CRecordingDC dc;
  int flags[15] = {};
  COLORREF colours[11] = {};
  m.DrawMotorCharacteristics(&dc, 27, 1000, 800, 100, 40, -2000, -100, 100, -300);
  m.DrawListCircular(&dc, 1, FALSE, 2100, 2970, 100, 2000, -2800, -100, 40, 0, 10);
  m.DrawListLinear(&dc, 1, TRUE, 2100, 2970, 100, 2000, -2800, -100, 40, 0, 10);
  m.DrawGraphCircular(&dc, 4, flags, colours, 0, 360, 1000, 800, 100, 40, -2000, -100, 100, -300);
  m.DrawGraphLinear(&dc, 4, flags, colours, 0, 50, 1000, 800, 100, 40, -2000, -100, 100, -300);
  EXPECT_TRUE(dc.Records().empty()) << dc.Dump();
  m.ComputeCircular();
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[CMagnet::kAbscissa].GetSize(), 0);

  // Element access outside an array raises the invalid-argument error with its text.
  try {
    static_cast<void>(m.m_aResults[CMagnet::kB1][0]);
    FAIL() << "no exception";
  } catch (const CInvalidArgException& e) {
    EXPECT_STREQ(e.what(), "Encountered an improper argument.");
  }
}

// ---------------------------------------------------------------------------------------------
// Point layout

constexpr int kStraight = 0, kCircular = 1;

TEST(PointLayout, FieldValuesAndArraySizesOfEveryGroup) {
  struct Case {
    int type, path;
    std::uint32_t n;
    std::int32_t p;
    std::int64_t values;
  };
  const Case cases[] = {
      {2, kCircular, 45, 8, 360},  // P: per pole
      {13, kCircular, 36, 10, 360},
      {1, kCircular, 90, 2, 360},  // Q: per quarter turn
      {16, kCircular, 25, 2, 100},
      {5, kCircular, 101, 6, 101},  // T: whole turn
      {18, kCircular, 360, 8, 360},
      {2, kStraight, 100, 8, 100},  // straight: whole path, every type
      {1, kStraight, 100, 2, 100},
      {18, kStraight, 7, 3, 7},
      {2, kCircular, 45, -3, 0},  // negative poles count as none
      {0, kCircular, 12, 4, 12},  // no type: counts like a whole path
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " path " << c.path);
    EXPECT_EQ(FieldValueCount(LayoutOfType(c.type), c.path, c.n, c.p), c.values);
    EXPECT_EQ(ResultArraySize(LayoutOfType(c.type), c.path, c.n, c.p), c.values + 1);
  }
}

TEST(PointLayout, ArraysOfTheReferenceEdgeCases) {
  // Type 2, p = 8, N = 45 on the circular path: 361 values per array, 360 field values.
  TestMagnet m(2, 8, 45);
  m.m_nPathType = kCircular;
  m.ResetResults();
  for (const CDoubleArray& a : m.m_aResults) EXPECT_EQ(a.GetSize(), 361);
  EXPECT_EQ(FieldValueCount(LayoutOfMagnet(m, LayoutOfType(2))), 360);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][1], 1.0);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][360], 360.0);
  EXPECT_DOUBLE_EQ(m.m_dPathLength, 10.0 * 6.283186);

  // The same magnet on the straight path with 100 values: 101 per array, 0 .. L in N steps.
  m.m_nPathType = kStraight;
  m.m_nPoints = 100;
  m.ResetResults();
  for (const CDoubleArray& a : m.m_aResults) EXPECT_EQ(a.GetSize(), 101);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][1], 0.5);
  EXPECT_DOUBLE_EQ(m.m_aResults[0][100], 50.0);
  EXPECT_EQ(m.m_aResults[3][100], 0.0);
}

TEST(PointLayout, LayOutClearsResultsAndCoversEveryGroup) {
  struct Case {
    int type;
    std::int32_t p;
    std::uint32_t n;
    long size;
  };
  for (const Case& c : {Case{2, 4, 90, 361}, Case{1, 2, 90, 361}, Case{10, 6, 120, 121}}) {
    SCOPED_TRACE(c.type);
    TestMagnet m(c.type, c.p, c.n);
    m.m_nPathType = kCircular;
    m.ResetResults();
    m.ComputeCircular();
    ASSERT_NE(m.m_aResults[1][0], 0.0);
    m.ResetResults();
    for (const CDoubleArray& a : m.m_aResults) EXPECT_EQ(a.GetSize(), c.size);
    EXPECT_EQ(m.m_aResults[1][0], 0.0);
    EXPECT_EQ(m.m_aResults[7][c.size - 1], 0.0);
    EXPECT_DOUBLE_EQ(m.m_aResults[0][c.size - 1], 360.0);
  }
}

TEST(PointLayout, LayOutWithoutPointsKeepsOnePoint) {
  TestMagnet m(2, 8, 0);
  m.m_nPathType = kCircular;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0].GetSize(), 1);
  EXPECT_EQ(m.m_aResults[0][0], 0.0);  // not 0 * inf
  m.m_nPathType = kStraight;
  m.ResetResults();
  EXPECT_EQ(m.m_aResults[0][0], 0.0);
}

TEST(PointLayout, LayOutRefusesLayoutsNoArrayCanHold) {
  TestMagnet m(2, 0x7fffffff, 0xffffffffu);
  m.m_nPathType = kCircular;
  EXPECT_THROW(m.ResetResults(), CInvalidArgException);
}

TEST(PointLayout, RoundingToTheLayoutAndNFromFieldValues) {
  struct Case {
    int type, path;
    std::int32_t p;
    std::uint32_t d, rounded, n;
    const char* why;
  };
  const Case cases[] = {
      {2, kCircular, 6, 100, 96, 16, "P: multiple of p"},
      {2, kCircular, 6, 96, 96, 16, "P: already a multiple"},
      {10, kCircular, 6, 101, 100, 100, "segments: whole pole pairs"},
      {18, kCircular, 3, 101, 100, 100, "cuboid kit: whole pole pairs"},
      {5, kCircular, 6, 101, 101, 101, "cuboid keeps any count"},
      {1, kCircular, 2, 361, 360, 90, "Q: four quarters"},
      {1, kCircular, 2, 362, 360, 90, "Q: 362 cannot be laid out as 4 x N"},
      {14, kCircular, 2, 364, 364, 91, "Q: multiple of four stays"},
      {3, kCircular, 1, 1, 1, 1, "one pole, one value"},
      {2, kCircular, 0, 50, 50, 50, "no poles counts as one"},
      {2, kStraight, 6, 101, 101, 101, "straight: any count"},
      {1, kStraight, 2, 999, 999, 999, "straight: any count"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    const std::uint32_t rounded = RoundFieldValuesToLayout(LayoutOfType(c.type), c.path, c.d, c.p);
    EXPECT_EQ(rounded, c.rounded);
    const std::uint32_t n = PointsFromFieldValues(LayoutOfType(c.type), c.path, rounded, c.p);
    EXPECT_EQ(n, c.n);
    if (c.p > 0) {
      EXPECT_EQ(FieldValueCount(LayoutOfType(c.type), c.path, n, c.p), rounded);
    }
  }
}

TEST(PointLayout, DefaultsAfterAPathTypeChange) {
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(2), kStraight, 8), 100u);
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(1), kStraight, 2), 100u);
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(1), kCircular, 2), 90u);
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(12), kCircular, 8), 360u);
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(2), kCircular, 8), 45u);
  // 7 poles: 51 points per pole, so the layout holds 357 field values, not 360.
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(2), kCircular, 7), 51u);
  EXPECT_EQ(FieldValueCount(LayoutOfType(2), kCircular, 51, 7), 357);
  EXPECT_EQ(DefaultPointsForPathType(LayoutOfType(2), kCircular, 0), 360u);
}

TEST(PointLayout, CircularPointsFromFieldValuesKeepsAPerPoleLayout) {
  struct Case {
    int type;
    std::uint32_t d;
    std::int32_t p;
    std::uint32_t n;
    const char* why;
  };
  const Case cases[] = {
      {2, 720, 8, 90, "per pole: d/p"},    {3, 5, 8, 45, "fewer values than poles: 360/p"},
      {2, 0, 7, 51, "no values: 360/p"},   {2, 3, 400, 1, "more poles than degrees: at least 1"},
      {2, 50, 0, 50, "no poles: d"},       {1, 2, 2, 0, "quarter layout keeps d/4"},
      {12, 7, 6, 7, "whole turn keeps d"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_EQ(CircularPointsFromFieldValues(LayoutOfType(c.type), c.d, c.p), c.n);
  }
}

TEST(PointLayout, HighestWaveIndex) {
  struct Case {
    int type, path, csys;
    std::uint32_t n;
    std::int32_t p;
    std::uint32_t highest;
  };
  const Case cases[] = {
      {2, kStraight, 0, 100, 8, 50},  {2, kStraight, 1, 7, 8, 3},
      {1, kCircular, 0, 90, 2, 180},  {14, kCircular, 1, 90, 2, 180},
      {5, kCircular, 0, 360, 6, 180}, {10, kCircular, 1, 101, 6, 50},
      {2, kCircular, 1, 45, 8, 45},   {2, kCircular, 0, 45, 8, 180},
      {13, kCircular, 0, 5, 3, 7},    {2, kCircular, 0, 45, -2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "type " << c.type << " path " << c.path << " csys " << c.csys << " N " << c.n);
    PointLayout l{LayoutOfType(c.type), c.path, c.n, c.p, c.csys, 50.0};
    EXPECT_EQ(HighestWaveIndex(l), c.highest);
  }
}

TEST(PointLayout, WaveWindowIsClamped) {
  struct Case {
    std::uint32_t lower, upper, highest, wantLower, wantUpper;
  };
  const Case cases[] = {
      {0, 1000000, 50, 0, 50},   // unset
      {0, 0, 50, 0, 50},         // unset
      {10, 20, 50, 10, 20},      // inside
      {10, 200, 50, 10, 50},     // beyond the highest
      {30, 20, 50, 0, 50},       // reversed: the whole range
      {70, 1000000, 50, 0, 50},  // lower beyond the highest
      // Never an empty window, which "Wave no. Limits" refuses: the lower end moves down with
      // the upper one.
      {6, 17, 6, 5, 6},      // the upper end clamped onto the lower one
      {70, 90, 50, 49, 50},  // both beyond the highest
      {6, 6, 18, 5, 6},      // equal ends (a file's)
      {1, 9, 1, 0, 1},
      {0, 9, 0, 0, 0},  // no order but 0: the only window there is
  };
  for (const Case& c : cases) {
    std::uint32_t lower = c.lower, upper = c.upper;
    ClampWaveWindow(lower, upper, c.highest);
    EXPECT_EQ(lower, c.wantLower);
    EXPECT_EQ(upper, c.wantUpper);
  }
}

TEST(PointLayout, ListKinds) {
  for (int k : {1, 2, 3, 7, 9, 11, 13, 28, 29, 30}) EXPECT_TRUE(IsValueTableKind(k)) << k;
  for (int k : {0, 4, 19, 27, 31}) EXPECT_FALSE(IsValueTableKind(k)) << k;
  for (int k : {0, 1, 19, 22, 30}) EXPECT_TRUE(IsListKind(k)) << k;
  for (int k : {4, 5, 6, 8, 23, 27, 31, 33}) EXPECT_FALSE(IsListKind(k)) << k;
}

TEST(PointLayout, ScreenPageCounts) {
  ListWindows w;  // angle window 0..360
  // 36 points per pole on 8 poles: 36 x 8 + 8 = 296 rows, two screen pages.
  EXPECT_EQ(ScreenPageCount(1, PointLayout{LayoutOfType(2), kCircular, 36, 8, 0, 0}, w), 2);
  // Quarter-turn types count 2 N m p + 8 rows: 2 x 90 x 2 + 8 = 368 -> 3 pages.
  EXPECT_EQ(ScreenPageCount(9, PointLayout{LayoutOfType(1), kCircular, 90, 2, 0, 0}, w), 3);
  // Whole-turn types N m + 8: 360 + 8 -> 3 pages; half the window -> 188 -> 2 pages.
  EXPECT_EQ(ScreenPageCount(7, PointLayout{LayoutOfType(12), kCircular, 360, 8, 0, 0}, w), 3);
  ListWindows half = w;
  half.dAngleEnd = 180;
  EXPECT_EQ(ScreenPageCount(7, PointLayout{LayoutOfType(12), kCircular, 360, 8, 0, 0}, half), 2);
  // Fourier list 0..200: ceil(201 / 76) = 3.
  ListWindows fourier;
  fourier.nWaveLower = 0;
  fourier.nWaveUpper = 200;
  EXPECT_EQ(ScreenPageCount(19, PointLayout{LayoutOfType(2), kCircular, 45, 8, 0, 0}, fourier), 3);
  // Graph and parameter pages: one.
  EXPECT_EQ(ScreenPageCount(0, PointLayout{LayoutOfType(2), kCircular, 36, 8, 0, 0}, w), 1);
  EXPECT_EQ(ScreenPageCount(4, PointLayout{LayoutOfType(2), kCircular, 36, 8, 0, 0}, w), 1);
  // Straight path: (end - start) / L x N rows, no header rows.
  ListWindows straight;
  straight.dPathEnd = 50;
  EXPECT_EQ(ScreenPageCount(1, PointLayout{LayoutOfType(2), kStraight, 1000, 8, 0, 50}, straight),
            7);
  // A path of no length, a reversed window: at least one page, no arithmetic fault.
  EXPECT_EQ(ScreenPageCount(1, PointLayout{LayoutOfType(2), kStraight, 100, 8, 0, 0}, straight), 1);
  ListWindows reversed;
  reversed.dAngleStart = 300;
  reversed.dAngleEnd = 10;
  EXPECT_EQ(ScreenPageCount(1, PointLayout{LayoutOfType(2), kCircular, 36, 8, 0, 0}, reversed), 1);
}

TEST(PointLayout, ScreenRowWindows) {
  struct Case {
    const char* why;
    PointLayout l;
    double from, to;  // angle (circular) or path (straight) window
    int first, last;
  };
  const Case cases[] = {
      {"P whole turn", {LayoutOfType(2), kCircular, 45, 8, 0, 0}, 0, 360, 0, 360},
      {"P quarter of a turn", {LayoutOfType(2), kCircular, 45, 8, 0, 0}, 90, 180, 90, 180},
      {"P between points: rounded up",
       {LayoutOfType(2), kCircular, 45, 8, 0, 0},
       90.5,
       180.5,
       91,
       181},
      {"T", {LayoutOfType(5), kCircular, 120, 6, 0, 0}, 90, 180, 30, 60},
      {"Q doubled", {LayoutOfType(1), kCircular, 90, 2, 0, 0}, 0, 360, 0, 360},
      {"Q doubled after rounding up", {LayoutOfType(1), kCircular, 90, 2, 0, 0}, 1, 359, 2, 360},
      {"straight half", {LayoutOfType(2), kStraight, 100, 8, 0, 50}, 0, 25, 0, 50},
      {"reversed window: every point", {LayoutOfType(2), kCircular, 45, 8, 0, 0}, 200, 100, 0, 360},
      {"beyond the turn: clamped", {LayoutOfType(2), kCircular, 45, 8, 0, 0}, -30, 400, 0, 360},
      {"straight, no length: every point",
       {LayoutOfType(2), kStraight, 100, 8, 0, 0},
       0,
       25,
       0,
       100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    ListWindows w;
    w.dAngleStart = w.dPathStart = c.from;
    w.dAngleEnd = w.dPathEnd = c.to;
    const RowWindow r = ScreenRowWindow(c.l, w);
    EXPECT_EQ(r.nFirst, c.first);
    EXPECT_EQ(r.nLast, c.last);
  }
}

TEST(PointLayout, PrintedListRows) {
  const PointLayout p8{LayoutOfType(2), kCircular, 45, 8, 0, 0};  // Cartesian: Fourier up to 180
  ListWindows w;
  // 45 points per pole, 8 poles, window 0..360: count 361, five pages; page 5 lists 320..360.
  PrintRows rows = PrintRowRange(1, p8, w);
  EXPECT_EQ(rows.nFirst, 0);
  EXPECT_EQ(rows.nCount, 361);
  ASSERT_EQ(PrintPageCount(1, p8, w), 5);
  RowWindow page = PrintPageRows(rows, 5, 5, PrintRowsPerPage(1));
  EXPECT_EQ(page.nFirst, 320);
  EXPECT_EQ(page.nLast, 360);
  page = PrintPageRows(rows, 1, 5, 80);
  EXPECT_EQ(page.nFirst, 0);
  EXPECT_EQ(page.nLast, 79);

  // Window 90..180: first 90, count 91, two pages: 90..169 and 170..180.
  w.dAngleStart = 90;
  w.dAngleEnd = 180;
  rows = PrintRowRange(1, p8, w);
  EXPECT_EQ(rows.nFirst, 90);
  EXPECT_EQ(rows.nCount, 91);
  ASSERT_EQ(PrintPageCount(1, p8, w), 2);
  EXPECT_EQ(PrintPageRows(rows, 1, 2, 80).nLast, 169);
  EXPECT_EQ(PrintPageRows(rows, 2, 2, 80).nFirst, 170);
  EXPECT_EQ(PrintPageRows(rows, 2, 2, 80).nLast, 180);

  // Fourier list 0..100: 101 rows, pages of 38, 38 and 25.
  ListWindows f;
  f.nWaveUpper = 100;
  rows = PrintRowRange(20, p8, f);
  EXPECT_EQ(rows.nCount, 101);
  ASSERT_EQ(PrintPageCount(20, p8, f), 3);
  EXPECT_EQ(PrintRowsPerPage(20), 38);
  const RowWindow last = PrintPageRows(rows, 3, 3, 38);
  EXPECT_EQ(last.nLast - last.nFirst + 1, 25);

  // Straight path of 100 points, window 0..L/2: first 0, count 51, one page.
  const PointLayout s{LayoutOfType(2), kStraight, 100, 8, 0, 50};
  ListWindows sw;
  sw.dPathEnd = 25;
  rows = PrintRowRange(1, s, sw);
  EXPECT_EQ(rows.nFirst, 0);
  EXPECT_EQ(rows.nCount, 51);
  EXPECT_EQ(PrintPageCount(1, s, sw), 1);

  // Graph, motor and parameter pages print on one page.
  for (int kind : {0, 4, 23, 27, 31}) EXPECT_EQ(PrintPageCount(kind, p8, ListWindows{}), 1);
}

TEST(PointLayout, PrintedRowsStayInsideTheArrays) {
  // Quarter-turn types double the rounded-up start: from 1 degree the last row would be 361
  // of an array of 361 entries; it stops at 360.
  const PointLayout q{LayoutOfType(1), kCircular, 90, 2, 0, 0};
  ListWindows w;
  w.dAngleStart = 1;
  w.dAngleEnd = 360;
  const PrintRows rows = PrintRowRange(1, q, w);
  EXPECT_EQ(rows.nFirst, 2);
  EXPECT_LE(rows.nFirst + rows.nCount - 1, 360);
  // A reversed window prints every point; a Fourier window beyond the arrays is clamped.
  w.dAngleStart = 300;
  w.dAngleEnd = 100;
  const PrintRows all = PrintRowRange(1, q, w);
  EXPECT_EQ(all.nFirst, 0);
  EXPECT_EQ(all.nCount, 361);
  ListWindows f;
  f.nWaveLower = 500;
  f.nWaveUpper = 400;
  const PrintRows fr = PrintRowRange(19, PointLayout{LayoutOfType(2), kCircular, 45, 8, 1, 0}, f);
  EXPECT_EQ(fr.nFirst, 0);
  EXPECT_EQ(fr.nCount, 46);  // orders 0..45 with cylindrical results
}

}  // namespace
