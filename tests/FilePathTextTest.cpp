// The folder rule of a shown file path (document/FilePathText.h) on paths of any length: it takes
// the text that trying every shortening in turn takes, in every room, on devices whose texts are
// not as wide as their parts (kerning, rounding, a condensed face), and a path of thousands of
// folders costs it a few measures of its length.
#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "document/FilePathText.h"
#include "platform/CPainterDC.h"

namespace {

using Fits = std::function<bool(const std::string&)>;

// The first and the last nKeep characters of s with "..." between them, s where no longer.
std::string BothEnds(const std::string& s, std::size_t nKeep) {
  std::vector<std::size_t> starts;  // where each character starts
  for (std::size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) starts.push_back(i);
  const std::size_t nChars = starts.size();
  if (2 * nKeep + 3 >= nChars) return s;
  starts.push_back(s.size());
  return s.substr(0, starts[nKeep]) + "..." + s.substr(starts[nChars - nKeep]);
}

// Both ends of s, the most characters that fit, by halving the number kept.
std::string BothEndsByHalving(const std::string& s, const Fits& fits) {
  std::size_t nLo = 0, nHi = s.size() / 2;
  while (nLo < nHi) {
    const std::size_t nMid = (nLo + nHi + 1) / 2;
    if (fits(BothEnds(s, nMid)))
      nLo = nMid;
    else
      nHi = nMid - 1;
  }
  return BothEnds(s, nLo);
}

// The rule as it tried the shortenings before: whole; the folders after the first dropped one by
// one from the front, each measured, the first that fits taken; "..." and the name; both ends.
std::string EachInTurn(const std::string& utf8, const Fits& fits) {
  if (fits(utf8)) return utf8;
  const std::size_t nName = utf8.rfind('/');
  if (nName == std::string::npos) return BothEndsByHalving(utf8, fits);
  const std::size_t nFirstEnd = utf8.find('/', utf8.starts_with('/') ? 1 : 0);
  if (nFirstEnd < nName) {
    const std::string head = utf8.substr(0, nFirstEnd + 1) + "...";
    for (std::size_t nCut = utf8.find('/', nFirstEnd + 1); nCut <= nName;
         nCut = utf8.find('/', nCut + 1))
      if (fits(head + utf8.substr(nCut))) return head + utf8.substr(nCut);
  }
  const std::string name = "..." + utf8.substr(nName);
  return fits(name) ? name : BothEndsByHalving(utf8, fits);
}

// The number of characters of a UTF-8 text (a byte that is no UTF-8 counts as one).
std::size_t Characters(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
}

// A device's width of a text, each text measured once (both rules ask for the same texts).
class Widths {
 public:
  explicit Widths(std::function<int(const std::string&)> measure) : m_measure(std::move(measure)) {}
  int operator()(const std::string& s) {
    const auto it = m_known.find(s);
    return it != m_known.end() ? it->second : m_known.emplace(s, m_measure(s)).first->second;
  }

 private:
  std::function<int(const std::string&)> m_measure;
  std::unordered_map<std::string, int> m_known;
};

// Widths in 1/64 units of a face whose characters differ in advance and whose pairs kern (".."
// and "./" closer, "/" before a letter wider), rounded once for the whole text: no text is as
// wide as its parts together.
int KernedWidth(const std::string& s) {
  long n = 0;
  char before = 0;
  for (char c : s) {
    const unsigned char b = static_cast<unsigned char>(c);
    if ((b & 0xC0) == 0x80) continue;
    n += 300 + 41 * (b % 7);
    if (before == '.' && (c == '.' || c == '/')) n -= 90;
    if (before == '/' && c != '/' && c != '.') n += 23;
    before = c;
  }
  return static_cast<int>((n + 32) / 64);
}

// A folder name of n characters, cycling through `letters` (UTF-8 characters).
std::string Folder(std::size_t n, const std::string& letters) {
  std::vector<std::string> cycle;
  for (std::size_t i = 0; i < letters.size(); ++i)
    if ((static_cast<unsigned char>(letters[i]) & 0xC0) != 0x80)
      cycle.push_back(letters.substr(i, 1));
    else
      cycle.back() += letters[i];
  std::string s;
  for (std::size_t i = 0; i < n; ++i) s += cycle[i % cycle.size()];
  return s;
}

// `first`, then nFolders folders of the lengths 1, 2 ... nLongest, 1, 2 ... of `letters`,
// then `name`.
std::string PathOf(const std::string& first, std::size_t nFolders, std::size_t nLongest,
                   const std::string& letters, const std::string& name) {
  std::string path = first;
  for (std::size_t i = 0; i < nFolders; ++i) path += "/" + Folder(1 + i % nLongest, letters);
  return path + "/" + name;
}

}  // namespace

// Every room from nothing to the whole path, on a device of even characters (the recording
// context's 10 units), on the kerned face rounded whole, and through the painter context and
// the menu's metrics in faces normal and condensed: the text the rule takes is the one that
// trying each shortening in turn takes, and it fits as measured whole (but where nothing does:
// "...", after the bytes before the first character where a path starts with such). The paths:
// folders of one letter and of mixed lengths, umlauts, CJK and emoji, a name whose bytes are no
// UTF-8, no root, doubled separators, no folder between the first and the name, a closing
// separator (no name), a long name, and no folder at all (of foreign bytes at both ends too).
TEST(FilePathText, TakesTheShorteningThatTryingEachInTurnTakes) {
  const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC\xC3\x9F";
  const std::string scripts = "a\xE6\xB8\xAC\xF0\x9F\xA7\xB2\xD0\x96";  // a, CJK, emoji, Cyrillic
  const std::vector<std::string> paths = {
      "/home/user/project/type1-circle.qlx",
      PathOf("/m", 60, 1, "a", "rotor.qlx"),
      PathOf("/home/engineer", 30, 9, "Wil", "rotor analysis.qlx"),
      PathOf("/daten", 20, 7, umlauts, "Messung \xC3\xA4.qlx"),
      PathOf("/data", 16, 5, scripts, "rotor.qlx"),
      PathOf("/home", 12, 4, "x", "Messung_\xE4\xF6\xFC.qlx"),
      PathOf("projects", 12, 6, "ab", "rotor.qlx"),
      "//server//share///a//b/c.qlx",
      "/home/rotor.qlx",
      "/rotor.qlx",
      PathOf("/home", 10, 3, "q", ""),
      PathOf("/home", 8, 8, "k", std::string(60, 'n') + ".qlx"),
      std::string(70, 'n') + ".qlx",
      "\x80\xBF" + std::string(40, 'x') + "\xE4\xF6\xFC.qlx",
  };
  QImage image(800, 600, QImage::Format_RGB32);
  image.setDotsPerMeterX(3780);
  image.setDotsPerMeterY(3780);
  QPainter painter(&image);
  CPainterDC pageDc(&painter, FALSE);
  LOGFONT pageLog;
  pageLog.lfHeight = 42;
  CFont pageFont, condensedFont;
  pageFont.CreateFontIndirect(&pageLog);
  pageLog.lfWidth = 9;
  condensedFont.CreateFontIndirect(&pageLog);
  QFont menu;
  menu.setStretch(QFont::Condensed);
  const QFontMetrics menuMetrics(QFont{}), condensedMenu(menu);
  struct Device {
    const char* what;
    std::function<int(const std::string&)> width;
    CFont* pFont;  // selected into the page context first
  };
  const auto pageWidth = [&](const std::string& s) { return pageDc.GetTextExtentUtf8(s).cx; };
  const Device devices[] = {
      {"characters of 10",
       [](const std::string& s) { return 10 * static_cast<int>(Characters(s)); }, nullptr},
      {"kerned, rounded whole", KernedWidth, nullptr},
      {"page font", pageWidth, &pageFont},
      {"page font condensed", pageWidth, &condensedFont},
      {"menu font",
       [&](const std::string& s) {
         return menuMetrics.horizontalAdvance(QString::fromStdString(s));
       },
       nullptr},
      {"menu font condensed",
       [&](const std::string& s) {
         return condensedMenu.horizontalAdvance(QString::fromStdString(s));
       },
       nullptr},
  };
  for (const Device& device : devices) {
    SCOPED_TRACE(device.what);
    if (device.pFont) pageDc.SelectObject(device.pFont);
    for (const std::string& path : paths) {
      SCOPED_TRACE(path);
      Widths width(device.width);
      const int nWhole = width(path);
      int nDiffering = 0;
      for (int nRoom = 0; nRoom <= nWhole + 1; ++nRoom) {
        const Fits fits = [&](const std::string& s) { return width(s) <= nRoom; };
        const std::string shown = FilePathToFit(path, fits);
        const std::string want = EachInTurn(path, fits);
        if (shown != want && ++nDiffering <= 3)
          ADD_FAILURE() << "room " << nRoom << ": " << shown << " instead of " << want;
        EXPECT_TRUE(fits(shown) || shown.ends_with("...")) << nRoom << ": " << shown;
      }
      EXPECT_EQ(nDiffering, 0);
    }
  }
}

// Paths of thousands of folders (the recent list of a profile can hold one of any length), of
// one letter, of mixed lengths with umlauts, with one folder of 20,000 letters near the file or
// a name of 20,000, and one of 30,000 characters without a folder, shown in rooms of 20 to 400
// characters: the texts the rule measures are together a few dozen times as long as the room at
// most (about ten times as a rule), however long the path, and the text it takes keeps as many
// folders as fit (one more would not); in a room that holds it, twice the path's length.
TEST(FilePathText, MeasuresALongPathAsFarAsItsRoomReaches) {
  const std::string umlauts = "\xC3\xA4\xC3\xB6\xC3\xBC";
  struct Case {
    const char* what;
    std::string path;
    std::string head;  // the first folder's, ending in "..."
  };
  const std::string huge(20000, 'h');
  const Case cases[] = {
      {"16,000 folders of one letter", PathOf("/home", 16000, 1, "a", "rotor.qlx"), "/home/..."},
      {"50,000 folders of one letter", PathOf("/home", 50000, 1, "a", "rotor.qlx"), "/home/..."},
      {"2,020 folders of 1 to 40 letters", PathOf("/daten", 2020, 40, umlauts, "rotor.qlx"),
       "/daten/..."},
      {"a folder of 20,000 near the file",
       PathOf("/home", 3000, 1, "a", "") + huge + "/a/b/rotor.qlx", "/home/..."},
      {"a name of 20,000", PathOf("/home", 2000, 3, "a", huge + ".qlx"), ""},
      {"no folder", std::string(30000, 'n'), ""},
  };
  for (const Case& c : cases) {
    const std::size_t nPath = Characters(c.path);
    for (std::size_t nRoom :
         {std::size_t{20}, std::size_t{60}, std::size_t{200}, std::size_t{400}}) {
      SCOPED_TRACE(testing::Message() << c.what << " in " << nRoom);
      std::size_t nMeasured = 0;
      const Fits fits = [&](const std::string& s) {
        nMeasured += Characters(s);
        return Characters(s) <= nRoom;
      };
      const std::string shown = FilePathToFit(c.path, fits);
      EXPECT_LE(nMeasured, 24 * nRoom) << nMeasured << " characters measured of " << nPath;
      EXPECT_LE(Characters(shown), nRoom) << shown;
      if (c.head.empty()) continue;
      ASSERT_TRUE(shown.starts_with(c.head + "/")) << shown;
      const std::string kept = shown.substr(c.head.size());
      ASSERT_TRUE(c.path.ends_with(kept)) << shown;
      const std::size_t nWider = c.path.rfind('/', c.path.size() - kept.size() - 1);
      EXPECT_GT(Characters(c.head + c.path.substr(nWider)), nRoom);
    }
    // Where the whole path fits, it is measured whole, and its beginnings as long together.
    std::size_t nMeasured = 0;
    const std::string shown = FilePathToFit(c.path, [&](const std::string& s) {
      nMeasured += Characters(s);
      return Characters(s) <= nPath;
    });
    EXPECT_EQ(shown, c.path);
    EXPECT_LE(nMeasured, 2 * nPath) << c.what;
  }
}
