// The house limits of the C++ sources under src/, tests/ and bench/ (the width .clang-format
// keeps): no line over 100 characters, counted as UTF-8 characters, and no file over 1,000 lines.
// A breach is named by file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kMostCharsInLine = 100;
constexpr std::size_t kMostLinesInFile = 1000;

// The characters of a line of UTF-8: its bytes less the continuation bytes (10xxxxxx).
std::size_t Utf8Chars(const std::string& line) {
  std::size_t n = 0;
  for (const char c : line) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The breaches of the limits in `text`, the content of the file `name`: "name:line: N
// characters" for each line too long, "name: N lines" for a file too long. A line ends at a line
// feed (a carriage return before it is not counted); a last line without one counts too.
std::vector<std::string> LimitBreachesIn(const std::string& text, const std::string& name) {
  std::vector<std::string> breaches;
  std::size_t nLines = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    ++nLines;
    const std::size_t nChars = Utf8Chars(line);
    if (nChars > kMostCharsInLine)
      breaches.push_back(name + ":" + std::to_string(nLines) + ": " + std::to_string(nChars) +
                         " characters");
    start = end + 1;
  }
  if (nLines > kMostLinesInFile)
    breaches.push_back(name + ": " + std::to_string(nLines) + " lines");
  return breaches;
}

bool IsCppFile(const fs::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp" || ext == ".cxx";
}

TEST(SourceLimits, LinesAndFilesAreMeasuredAsTheyShow) {
  const std::string a99(99, 'a');
  const std::string umlauts100 = a99.substr(0, 96) + "\xC3\xA4\xC3\xB6\xC3\x9F\xE2\x82\xAC";
  auto lines = [](std::size_t n) {
    std::string text;
    for (std::size_t i = 0; i < n; ++i) text += "x\n";
    return text;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> want;
  } cases[] = {
      {"100 characters", a99 + "a\n", {}},
      {"101 characters on line 2", "x\n" + a99 + "ab\nx\n", {"f.cpp:2: 101 characters"}},
      {"100 characters in 105 bytes (ä, ö, ß, €)", umlauts100 + "\n", {}},
      {"101 characters with ä", umlauts100 + "a\n", {"f.cpp:1: 101 characters"}},
      {"a carriage return is no character", a99 + "a\r\n", {}},
      {"a last line without its line feed", "x\n" + a99 + "ab", {"f.cpp:2: 101 characters"}},
      {"1,000 lines", lines(1000), {}},
      {"1,001 lines", lines(1001), {"f.cpp: 1001 lines"}},
      {"1,001 lines, the last without its line feed", lines(1000) + "x", {"f.cpp: 1001 lines"}},
      {"an empty file", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitBreachesIn(c.text, "f.cpp"), c.want) << c.name;
}

TEST(SourceLimits, NoCppFileHasALineOver100CharactersOrMoreThan1000Lines) {
  std::vector<std::string> breaches;
  std::size_t nFiles = 0;
  for (const char* folder : {"src", "tests", "bench"}) {
    const fs::path root = fs::path(QUELIX_SOURCE_DIR) / folder;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file() || !IsCppFile(entry.path())) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      const std::string name =
          fs::relative(entry.path(), fs::path(QUELIX_SOURCE_DIR)).generic_string();
      for (std::string& b : LimitBreachesIn(text, name)) breaches.push_back(std::move(b));
      ++nFiles;
    }
  }
  for (const std::string& b : breaches) ADD_FAILURE() << b;
  // The rule must see the tree: a moved folder must not pass it silently.
  EXPECT_GT(nFiles, 500u);
}

}  // namespace
