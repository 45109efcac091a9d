// The include rules between the source folders, read from the sources themselves: each layer
// includes only itself and the layers it links (the top CMakeLists.txt) and links only layers
// it includes, the numerics library includes nothing outside itself, and no magnet type's
// folder reaches into another type's folder. And the type codes: each type folder states
// the code of one row of the type table, and outside the table and the type folders no source
// compares a type code with a type's number or class.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "magnets/Registry.h"
#include "support/RegisteredTypes.h"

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
// segments/, sensor/), which types may include (registered_types::IsTypeFolder). The folders are
// read from the disk, so a type folder added later is held to the rule without a change here.
using registered_types::IsTypeFolder;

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

// The layers of the source tree: one library per folder under src/.
const std::vector<std::string> kLayers = {"platform", "print",  "magnet", "numerics", "document",
                                          "magnets",  "view2d", "view3d", "app"};

// The layer folder an include of `file` (relative to src/) names, resolved as the compiler
// would (beside the including file first, else from src/); "" for a target outside src/.
std::string LayerOf(const std::string& file, const std::string& target) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  fs::path resolved = fs::path(target).lexically_normal();
  const fs::path beside = (fs::path(file).parent_path() / target).lexically_normal();
  // clang-format off
  if (fs::exists(src / beside)) resolved = beside;
  else if (!fs::exists(src / resolved)) return "";
  // clang-format on
  return resolved.begin()->string();
}

bool IsLayer(const std::string& name) {
  return std::find(kLayers.begin(), kLayers.end(), name) != kLayers.end();
}

// The layers each layer's library links directly, as given text of the form
// "target_link_libraries(view3d PUBLIC magnets view2d PRIVATE Qt6::Core)": the words of a call
// that name a layer (Qt, threads and the keywords are not layers).
std::map<std::string, std::set<std::string>> LinkedLayersIn(const std::string& cmake) {
  std::map<std::string, std::set<std::string>> out;
  static const std::regex call(R"(target_link_libraries\s*\(\s*(\w+)([^)]*)\))");
  static const std::regex word(R"([^\s]+)");
  for (auto it = std::sregex_iterator(cmake.begin(), cmake.end(), call);
       it != std::sregex_iterator(); ++it) {
    if (!IsLayer((*it)[1])) continue;
    const std::string args = (*it)[2];
    for (auto w = std::sregex_iterator(args.begin(), args.end(), word); w != std::sregex_iterator();
         ++w)
      if (IsLayer(w->str())) out[(*it)[1]].insert(w->str());
  }
  return out;
}

// The layers as the top CMakeLists.txt links them.
std::map<std::string, std::set<std::string>> LinkedLayers() {
  std::ifstream in(fs::path(QUELIX_SOURCE_DIR) / "CMakeLists.txt");
  return LinkedLayersIn({std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()});
}

// A layer itself and every layer its library links, directly or through those.
std::set<std::string> ReachableLayers(const std::map<std::string, std::set<std::string>>& links,
                                      const std::string& layer) {
  std::set<std::string> seen{layer};
  std::vector<std::string> open{layer};
  while (!open.empty()) {
    const std::string at = open.back();
    open.pop_back();
    const auto it = links.find(at);
    if (it == links.end()) continue;
    for (const std::string& next : it->second)
      if (seen.insert(next).second) open.push_back(next);
  }
  return seen;
}

TEST(SourceLayers, TheLinksAreReadAsTheBuildWritesThem) {
  const auto links = LinkedLayersIn(
      "target_link_libraries(magnets  PUBLIC document numerics)\n"
      "target_link_libraries(magnets  PUBLIC Threads::Threads)\n"
      "target_link_libraries(view3d PUBLIC magnets view2d\n"
      "  PRIVATE Qt6::Core Qt6::OpenGLWidgets)\n"
      "target_link_libraries(testsupport PUBLIC app GTest::gtest)\n");
  const std::map<std::string, std::set<std::string>> want = {{"magnets", {"document", "numerics"}},
                                                             {"view3d", {"magnets", "view2d"}}};
  EXPECT_EQ(links, want);
  EXPECT_EQ(ReachableLayers({{"view3d", {"view2d"}}, {"view2d", {"document"}}}, "view3d"),
            (std::set<std::string>{"view3d", "view2d", "document"}));
}

TEST(SourceLayers, EveryFolderUnderSrcIsALayer) {
  for (const auto& entry : fs::directory_iterator(fs::path(QUELIX_SOURCE_DIR) / "src"))
    if (entry.is_directory()) {
      EXPECT_TRUE(IsLayer(entry.path().filename().string()))
          << entry.path().filename() << " is in no layer";
    }
}

// A layer's files include only headers of its own layer and of the layers its library links,
// directly or through those: what compiles, links.
TEST(SourceLayers, EachLayerIncludesOnlyItselfAndWhatItLinks) {
  const auto links = LinkedLayers();
  // The rule must see the build: every layer above the two at the ground links something.
  for (const std::string& layer : kLayers)
    if (layer != "platform" && layer != "numerics") {
      EXPECT_TRUE(links.count(layer)) << layer << " links no layer";
    }
  std::size_t nChecked = 0;
  for (const std::string& from : kLayers) {
    const std::set<std::string> reachable = ReachableLayers(links, from);
    for (const Include& inc : IncludesUnder(from)) {
      const std::string layer = LayerOf(inc.file, inc.target);
      if (layer.empty()) continue;  // a system or test header
      ASSERT_TRUE(IsLayer(layer)) << inc.file << " includes " << inc.target;
      EXPECT_TRUE(reachable.count(layer))
          << inc.file << " (" << from << ") includes " << inc.target << " of " << layer
          << ", which " << from << " does not link";
      ++nChecked;
    }
  }
  // The rule must see the tree: a moved src/ must not pass it silently.
  EXPECT_GT(nChecked, 1000u);
}

// And each layer links only layers it includes headers of: a library is placed by what it
// uses, not above a layer it needs nothing of. No layer links itself back through another.
TEST(SourceLayers, EachLayerLinksOnlyWhatItIncludes) {
  const auto links = LinkedLayers();
  for (const auto& [from, linked] : links) {
    std::set<std::string> included;
    for (const Include& inc : IncludesUnder(from)) included.insert(LayerOf(inc.file, inc.target));
    for (const std::string& to : linked) {
      EXPECT_TRUE(included.count(to)) << from << " links " << to << " but includes nothing of it";
      EXPECT_FALSE(ReachableLayers(links, to).count(from))
          << from << " and " << to << " link each other";
    }
  }
}

// A class is whole in the layer of its header: the member functions of a class that a layer's
// header declares are defined in that layer's sources (a definition starts a line), so its
// library holds every member it declares and no layer above completes a class below it.
TEST(SourceLayers, EachClassIsDefinedInTheLayerOfItsHeader) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  static const std::regex declared(R"(^(?:class|struct)\s+(\w+)\s*(?:final\s*)?[:{])");
  static const std::regex defined(R"(^[A-Za-z].*?\b(\w+)::~?\w+\s*\()");
  std::map<std::string, std::set<std::string>> layersOf;  // class -> layers declaring it
  std::vector<fs::path> sources;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string ext = entry.path().extension().string();
    if (ext == ".cpp") sources.push_back(entry.path());
    if (ext != ".h") continue;
    const std::string layer = fs::relative(entry.path(), src).begin()->string();
    std::ifstream in(entry.path());
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
      if (std::regex_search(line, m, declared)) layersOf[m[1].str()].insert(layer);
  }
  std::size_t nChecked = 0;
  for (const fs::path& file : sources) {
    const std::string name = fs::relative(file, src).generic_string();
    const std::string layer = fs::relative(file, src).begin()->string();
    std::ifstream in(file);
    std::string line;
    std::smatch m;
    while (std::getline(in, line)) {
      if (!std::regex_search(line, m, defined)) continue;
      const auto it = layersOf.find(m[1].str());
      if (it == layersOf.end()) continue;
      EXPECT_TRUE(it->second.count(layer))
          << name << " (" << layer << ") defines a member of " << m[1].str() << ": " << line;
      ++nChecked;
    }
  }
  EXPECT_GT(nChecked, 500u);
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

// The files under src/magnets/ that include `header` (a path relative to src/), by that path or
// from beside it; none outside src/magnets/ names a header of that name.
std::set<std::string> IncludersOf(const std::string& header) {
  std::set<std::string> includers;
  for (const Include& inc : IncludesUnder("magnets")) {
    const fs::path beside = (fs::path(inc.file).parent_path() / inc.target).lexically_normal();
    if (inc.target == header || beside.generic_string() == header) includers.insert(inc.file);
  }
  const std::string name = fs::path(header).filename().string();
  for (const Include& inc : IncludesUnder("")) {
    if (inc.file.rfind("magnets/", 0) == 0) continue;
    EXPECT_EQ(inc.target.find(name), std::string::npos) << inc.file;
  }
  return includers;
}

// The compute skeleton's internals (namespace compute_detail: its progress dialog, workers and
// passes) are its own: only the skeleton's files include their header or name the namespace, so
// no magnet type, family or engine that includes PathComputation.h can reach them.
TEST(SourceLayers, OnlyTheComputeSkeletonReachesItsInternals) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  const std::string header = "magnets/common/ComputeDetail.h";
  const std::set<std::string> skeleton = {"magnets/common/PathComputation.cpp",
                                          "magnets/common/ComputePasses.cpp"};
  EXPECT_EQ(IncludersOf(header), skeleton);
  std::set<std::string> naming;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    std::ifstream in(entry.path());
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (text.find("compute_detail") != std::string::npos)
      naming.insert(fs::relative(entry.path(), src).generic_string());
  }
  std::set<std::string> want = skeleton;
  want.insert(header);
  EXPECT_EQ(naming, want);
}

// The value rules of the guards (a value brought back from where a guard took it, or counted
// short of its accuracy) live in the evaluator beside the skeleton, which only the skeleton
// calls; the skeleton reads as its steps, with no rule of a guard's value and no more than 350
// lines.
TEST(SourceLayers, TheGuardsValueRulesLiveInTheEvaluatorBesideTheSkeleton) {
  EXPECT_EQ(IncludersOf("magnets/common/GuardEvaluation.h"),
            (std::set<std::string>{"magnets/common/GuardEvaluation.cpp",
                                   "magnets/common/PathComputation.cpp"}));
  std::ifstream in(fs::path(QUELIX_SOURCE_DIR) / "src/magnets/common/PathComputation.cpp");
  std::string line;
  int nLines = 0;
  while (std::getline(in, line)) {
    ++nLines;
    for (const char* rule : {"ReportShortOfAccuracy", "kRuleShare", "isfinite"})
      EXPECT_EQ(line.find(rule), std::string::npos) << "line " << nLines << ": " << line;
  }
  EXPECT_GT(nLines, 100);
  EXPECT_LE(nLines, 350);
}

// The print wing (src/print/: libcups, the relay and the program's own questions to the print
// server) is the application's print code's alone: outside the wing only the app's files of
// printing include it (PagePrinting, Print...), and the header by which the queue code reaches
// past the relay (PrintServerRoute.h) is the wing's own.
TEST(SourceLayers, OnlyTheApplicationsPrintCodeIncludesThePrintWing) {
  std::size_t nChecked = 0;
  for (const Include& inc : IncludesUnder("")) {
    if (LayerOf(inc.file, inc.target) != "print") continue;
    ++nChecked;
    if (inc.file.rfind("print/", 0) == 0) continue;
    const std::string name = fs::path(inc.file).filename().string();
    EXPECT_TRUE(inc.file.rfind("app/", 0) == 0 &&
                (name.rfind("Print", 0) == 0 || name.rfind("PagePrinting", 0) == 0))
        << inc.file << " includes " << inc.target << " of the print wing";
  }
  EXPECT_GT(nChecked, 5u);
  std::set<std::string> route;
  for (const Include& inc : IncludesUnder(""))
    if (fs::path(inc.target).filename() == "PrintServerRoute.h") route.insert(inc.file);
  EXPECT_EQ(route, (std::set<std::string>{"print/PrintQueue.cpp", "print/PrintServerRelay.cpp"}));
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

// ---------------------------------------------------------------------------------------------
// Type codes. What a type is and does is a fact of its row in the type table
// (magnets/Registry.cpp) or of its class in its own folder; the rest of the program reads it
// from there (the row's facts, the scene reader, the layout) instead of asking which type it
// holds. So outside those places a type code is compared only with 0 (no magnet) or with a
// code held in a variable, never with a type's number or its class's kTypeCode, and nothing
// switches over it.

// The files that may name a type by its number (relative to src/): the type table, the type
// folders, and the header that states the range of the codes.
bool MayCompareTypeCodes(const std::string& file, const std::set<std::string>& typeFolders) {
  if (file == "magnets/Registry.h" || file == "magnets/Registry.cpp" ||
      file == "magnet/MagnetTypes.h")
    return true;
  const std::string folder = fs::path(file).parent_path().generic_string();
  return folder.rfind("magnets/", 0) == 0 && typeFolders.count(folder.substr(8)) != 0;
}

// A source line as code: its // comment dropped, its string and character literals emptied,
// "->" read as "." and the shifts "<<", ">>" blanked, so that what remains of <, > compares.
// (A comment running over several lines is read as code; a type code in one is still refused.)
std::string CodeOf(const std::string& line) {
  std::string out;
  char quote = 0;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quote != 0) {
      // clang-format off
      if (c == '\\') ++i;
      else if (c == quote) out += quote, quote = 0;
      // clang-format on
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      out += c;
    } else if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') {
      break;
    } else {
      out += c;
    }
  }
  static const std::regex arrow("->"), shift("<<|>>");
  return std::regex_replace(std::regex_replace(out, arrow, "."), shift, "  ");
}

// The last name of an operand ("pDoc.m_nMagnetType" -> "m_nMagnetType", "CLinSys::kTypeCode"
// -> "kTypeCode", "m.TypeCode()" -> "TypeCode()").
std::string LastName(const std::string& operand) {
  const std::size_t at = operand.find_last_of(".:");
  return at == std::string::npos ? operand : operand.substr(at + 1);
}

// A name that holds a type code: one ending in Type or TypeCode (m_nMagnetType, nType,
// m_nSceneType) or nCode, other than the path, light and file types.
bool HoldsTypeCode(const std::string& operand) {
  static const std::regex name(R"(\w*(Type|TypeCode)|nCode)");
  static const std::regex other(R"(\w*(Path|Light|File)\w*)");
  const std::string last = LastName(operand);
  return std::regex_match(last, name) && !std::regex_match(last, other);
}

// A class's own code: C<Type>::kTypeCode, or a magnet's TypeCode().
bool IsClassCode(const std::string& operand) {
  const std::string last = LastName(operand);
  return last == "kTypeCode" || last == "TypeCode()";
}

bool IsTypeNumber(const std::string& operand) {
  return !operand.empty() &&
         std::all_of(operand.begin(), operand.end(), [](char c) { return c >= '0' && c <= '9'; }) &&
         operand.find_first_not_of('0') != std::string::npos;
}

// What the code of one line compares a type code with, as written ("nType != 6"); empty when
// it compares none with a type's number or class.
std::string TypeCodeComparison(const std::string& line) {
  const std::string code = CodeOf(line);
  static const std::regex compare(
      R"(([A-Za-z_][\w.:]*(?:\(\))?|\d+)\s*(==|!=|<=|>=|<|>)\s*([A-Za-z_][\w.:]*(?:\(\))?|\d+))");
  for (auto it = std::sregex_iterator(code.begin(), code.end(), compare);
       it != std::sregex_iterator(); ++it) {
    const std::string a = (*it)[1], b = (*it)[3];
    if (IsClassCode(a) || IsClassCode(b) || (HoldsTypeCode(a) && IsTypeNumber(b)) ||
        (HoldsTypeCode(b) && IsTypeNumber(a)))
      return it->str();
  }
  static const std::regex switchOn(R"(\bswitch\s*\(\s*([A-Za-z_][\w.:]*(?:\(\))?)\s*\))");
  std::smatch m;
  if (std::regex_search(code, m, switchOn) && (HoldsTypeCode(m[1]) || IsClassCode(m[1])))
    return m.str();
  return "";
}

// Each type folder states one type code (its class's kTypeCode), and the type table has a row for
// exactly the codes the folders state: a type is its folder and its row.
TEST(SourceTypeCodes, EveryTypeFolderHasARowAndEveryRowAFolder) {
  std::multiset<int> folderCodes;
  for (const std::string& type : TypeFolders()) {
    const std::vector<int> codes = registered_types::TypeCodesStatedIn(type);
    EXPECT_EQ(codes.size(), 1u) << type << " states " << codes.size() << " type codes";
    folderCodes.insert(codes.begin(), codes.end());
  }
  const std::vector<int> rows = RegisteredMagnetTypes();
  EXPECT_EQ(folderCodes, std::multiset<int>(rows.begin(), rows.end()));
}

TEST(SourceTypeCodes, TheScanSeesEachWayOfComparingACode) {
  struct Case {
    const char* line;
    bool bRefused;
  } cases[] = {
      {"  if (nType != 6 && nType != 7) return;", true},
      {"  const bool b = pDoc->m_nMagnetType == 18;", true},
      {"  if (5 == m_nSceneType) {", true},
      {"  return nCode >= 14 && nCode <= 16;", true},
      {"  if (m.TypeCode() == 18) Draw();", true},
      {"  if (nType == CCubKit::kTypeCode) Draw();", true},
      {"  switch (doc.m_nMagnetType) {", true},
      {"  if (m_nMagnetType == 0 || m_nMagnetType == nType) return;", false},
      {"  return pDoc->m_nMagnetType != 0 ? pDoc->m_pMagnet : nullptr;", false},
      {"  if (m_nPathType == 1 && nPathType != 0) Lay();", false},
      {"  if (m_nLightType == 2) Spot();", false},
      {"  Note(\"nType == 5\");  // the cuboid, type 5 == LinSys", false},
      {"  std::span<const MagnetTypeRow> rows = MagnetTypeRows();", false},
      {"  BodyRow{5, &Make<CLinSysX>, kSteep},", false},
      {"  BuildSegmentRing(pMagnet, CMSeg::kTypeCode, kTitle);", false},
      {"  if (nValue >> 2 == 5 && x->nType < y) Shift();", false},
  };
  for (const Case& c : cases) EXPECT_EQ(!TypeCodeComparison(c.line).empty(), c.bRefused) << c.line;
}

TEST(SourceTypeCodes, NoTypeCodeIsComparedOutsideTheTypeTableAndTheTypeFolders) {
  const fs::path src = fs::path(QUELIX_SOURCE_DIR) / "src";
  const std::set<std::string> typeFolders = TypeFolders();
  ASSERT_EQ(typeFolders.size(), 18u);
  static const std::regex magnetTypeCompared(R"(m_nMagnetType\s*[=!]=)");
  std::size_t nFiles = 0, nCodeComparisons = 0;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
    const std::string file = fs::relative(entry.path(), src).generic_string();
    if (MayCompareTypeCodes(file, typeFolders)) continue;
    ++nFiles;
    std::ifstream in(entry.path());
    std::string line;
    for (int nLine = 1; std::getline(in, line); ++nLine) {
      // Every name the rule reads holds "Type" or "Code".
      if (line.find("Type") == std::string::npos && line.find("Code") == std::string::npos)
        continue;
      const std::string found = TypeCodeComparison(line);
      // clang-format off
      EXPECT_TRUE(found.empty()) << file << ":" << nLine << " compares a type code with a type: "
                                 << found << " (read the fact from the type's row)";
      // clang-format on
      nCodeComparisons += std::regex_search(CodeOf(line), magnetTypeCompared);
    }
  }
  // The rule must see the tree and the codes it guards: a moved src/ or a renamed member must
  // not pass it silently.
  EXPECT_GT(nFiles, 300u);
  EXPECT_GT(nCodeComparisons, 10u);
}

}  // namespace
