// The include rules between the source folders, read from the sources themselves: the layers
// include only themselves and the layers before them (platform < magnet < numerics < document <
// magnets < view2d < view3d < app), the numerics library nothing outside itself, and no magnet
// type's folder reaches into another type's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

struct Include {
  std::string file;  // relative to src/
  std::string target;
};

std::vector<Include> IncludesUnder(const std::string& folder) {
  std::vector<Include> out;
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
  for (const auto& entry : fs::recursive_directory_iterator(src / folder)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext != ".h" && ext != ".cpp") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, include))
        out.push_back({fs::relative(entry.path(), src).generic_string(), m[1].str()});
  }
  return out;
}

TEST(SourceLayers, TheDocumentDoesNotIncludeThePageView) {
  for (const Include& inc : IncludesUnder("document"))
    EXPECT_NE(inc.target, "view2d/CQuelix2EView.h") << inc.file;
}

TEST(SourceLayers, The3DViewDoesNotIncludeTheApplicationLayer) {
  for (const Include& inc : IncludesUnder("view3d"))
    EXPECT_NE(inc.target.rfind("app/", 0), 0u) << inc.file << " includes " << inc.target;
}

// The folders under src/magnets/ are of two kinds (the project layout): a type's own folder
// (AxZyl/, LinSys/, ...), CamelCase like the type's class, inside the folder of its family, and
// the shared folders in lower case (common/ and the families cylinder/, cuboid/, machine2d/,
// segments/, sensor/), which types may include. The folders are read from the disk, so a type
// folder added later is held to the rule without a change here.
bool IsTypeFolder(const std::string& folder) {
  const std::string name = fs::path(folder).filename().string();
  return !name.empty() && name[0] >= 'A' && name[0] <= 'Z';
}

// The type folders as paths below src/magnets/ ("cylinder/AxZyl").
std::set<std::string> TypeFolders() {
  const fs::path magnets = fs::path(QUELIX_SOURCE_DIR) / "src/magnets";
  std::set<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(magnets))
    if (entry.is_directory() && IsTypeFolder(entry.path().filename().string()))
      out.insert(entry.path().lexically_relative(magnets).generic_string());
  return out;
}

// The folder below src/magnets/ that an include of `file` (relative to src/) names: the type
// folder ("cylinder/AxZyl") or the shared folder ("cylinder", "common"), or "" for a target
// outside src/magnets/'s folders. Includes are written from src/
// ("magnets/cylinder/AxZyl/CAxZyl.h"); one written relative to the including file
// ("../MuZyl/CMuZyl.h", "CAxZyl.h") is resolved as the compiler would, beside the file first.
std::string MagnetsFolderOf(const std::string& file, const std::string& target) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  fs::path resolved = fs::path(target).lexically_normal();
  const fs::path beside = (fs::path(file).parent_path() / target).lexically_normal();
  if (fs::exists(src / beside)) resolved = beside;
  auto part = resolved.begin();
  if (part == resolved.end() || *part != "magnets") return "";
  ++part;
  fs::path folder;
  for (; part != resolved.end() && std::next(part) != resolved.end(); ++part) {
    folder /= *part;
    if (IsTypeFolder(part->string())) break;
  }
  return folder.generic_string();
}

TEST(SourceLayers, EveryTypeFolderLiesInItsFamilysFolder) {
  const std::set<std::string> types = TypeFolders();
  // The rule must see the types it guards: a renamed or moved folder must not empty it silently.
  for (const char* known : {"cylinder/AxZyl", "cylinder/MuZyl", "cuboid/LinSys", "machine2d/Mu2D",
                            "segments/AxSeg", "sensor/SensAl"})
    EXPECT_TRUE(types.count(known)) << known << " is not found as a type folder";
  for (const std::string& type : types) {
    const fs::path family = fs::path(type).parent_path();
    EXPECT_TRUE(!family.empty() && family.parent_path().empty() && !IsTypeFolder(family.string()))
        << type << " does not lie directly in a family's folder";
  }
}

TEST(SourceLayers, NoTypeFolderIncludesAnotherTypesHeader) {
  const std::set<std::string> types = TypeFolders();
  ASSERT_EQ(types.size(), 18u);
  for (const std::string& type : types)
    for (const Include& inc : IncludesUnder("magnets/" + type)) {
      const std::string folder = MagnetsFolderOf(inc.file, inc.target);
      EXPECT_FALSE(folder != type && IsTypeFolder(folder))
          << inc.file << " includes " << inc.target << " of the type folder " << folder;
    }
}

TEST(SourceLayers, IncludesAreResolvedToTheirMagnetsFolder) {
  // The resolution the rule above relies on, for each way an include can be written.
  struct Case {
    const char* file;
    const char* target;
    const char* folder;
  } cases[] = {
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "magnets/cylinder/MuZyl/CMuZyl.h", "cylinder/MuZyl"},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "magnets/cylinder/RingGeometry.h", "cylinder"},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "../MuZyl/CMuZyl.h", "cylinder/MuZyl"},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "CAxZyl.h", "cylinder/AxZyl"},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "magnets/common/MagnetPlumbing.h", "common"},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "document/PathChecks.h", ""},
      {"magnets/cylinder/AxZyl/CAxZyl.cpp", "magnets/Registry.h", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MagnetsFolderOf(c.file, c.target), c.folder) << c.file << " -> " << c.target;
}

// The layers of the source tree in their order: a folder's files include only headers of its
// own layer and of those before it (the build links them in the same chain).
const std::vector<std::string> kLayers = {"platform", "magnet",  "numerics", "document",
                                          "magnets",  "view2d",  "view3d",   "app"};

// The layer folder an include of `file` (relative to src/) names, resolved as the compiler
// would (beside the including file first, else from src/); "" for a target outside src/.
std::string LayerOf(const std::string& file, const std::string& target) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  fs::path resolved = fs::path(target).lexically_normal();
  const fs::path beside = (fs::path(file).parent_path() / target).lexically_normal();
  if (fs::exists(src / beside)) resolved = beside;
  else if (!fs::exists(src / resolved)) return "";
  return resolved.begin()->string();
}

TEST(SourceLayers, EveryFolderUnderSrcHasItsPlaceInTheChain) {
  for (const auto& entry : fs::directory_iterator(fs::path(QUELIX_SOURCE_DIR) / "src"))
    if (entry.is_directory()) {
      EXPECT_NE(std::find(kLayers.begin(), kLayers.end(), entry.path().filename().string()),
                kLayers.end())
          << entry.path().filename() << " is in no layer";
    }
}

TEST(SourceLayers, EachLayerIncludesOnlyItselfAndTheLayersBeforeIt) {
  std::size_t nChecked = 0;
  for (std::size_t rank = 0; rank < kLayers.size(); ++rank)
    for (const Include& inc : IncludesUnder(kLayers[rank])) {
      const std::string layer = LayerOf(inc.file, inc.target);
      if (layer.empty()) continue;  // a system or test header
      const auto it = std::find(kLayers.begin(), kLayers.end(), layer);
      ASSERT_NE(it, kLayers.end()) << inc.file << " includes " << inc.target;
      EXPECT_LE(static_cast<std::size_t>(it - kLayers.begin()), rank)
          << inc.file << " (" << kLayers[rank] << ") includes " << inc.target << " of the later layer "
          << layer;
      ++nChecked;
    }
  // The rule must see the tree: a moved src/ must not pass it silently.
  EXPECT_GT(nChecked, 1000u);
}

// The numerics library stands on its own: its files include only each other and the standard
// library, so it builds and is tested apart from every layer, the magnet base included.
TEST(SourceLayers, TheNumericsIncludeNothingOutsideThemselves) {
  std::size_t nChecked = 0;
  for (const Include& inc : IncludesUnder("numerics")) {
    const std::string layer = LayerOf(inc.file, inc.target);
    EXPECT_TRUE(layer.empty() || layer == "numerics") << inc.file << " includes " << inc.target;
    nChecked += layer == "numerics";
  }
  EXPECT_GT(nChecked, 5u);
}

TEST(SourceLayers, IncludesAreResolvedToTheirLayer) {
  struct Case {
    const char* file;
    const char* target;
    const char* layer;
  } cases[] = {
      {"document/PathChecks.cpp", "magnets/Registry.h", "magnets"},
      {"magnets/common/pages/GraphPages.cpp", "PageEngine.h", "magnets"},
      {"magnets/common/pages/GraphPages.cpp", "../MagnetPlumbing.h", "magnets"},
      {"view2d/CQuelix2EView.cpp", "document/CQuelix2EDoc.h", "document"},
      {"view2d/CQuelix2EView.cpp", "gtest/gtest.h", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(LayerOf(c.file, c.target), c.layer) << c.file << " -> " << c.target;
}

}  // namespace
