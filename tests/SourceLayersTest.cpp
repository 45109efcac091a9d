// The include rules between the source folders, read from the sources themselves: the document
// never reaches the page view, and the 3D view never reaches the application layer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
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

}  // namespace
