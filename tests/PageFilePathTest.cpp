// The document's file path on the pages: every screen page that shows it keeps it within the
// room its row has (to the page's right edge, at the view's scroll extent), and the printed
// footer on the printable area, shortened in the middle with the file's name whole, by the one
// rule of document/FilePathText.h, measured as drawn; the seed documents shown as opened from
// folders of any length, of narrow or wide letters and of letters of any script, draw every page
// kind on the screen with no text off the page, and print with none off the sheet.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "document/ActiveDocument.h"
#include "document/CQuelix2EDoc.h"
#include "document/FilePathText.h"
#include "platform/CRecordingDC.h"
#include "support/DocumentTestSupport.h"
#include "support/PageTextChecks.h"
#include "support/ScriptedUi.h"
#include "view2d/CQuelix2EView.h"

namespace {

// The number of characters of a UTF-8 text (a byte that is no UTF-8 counts as one).
std::size_t Characters(const std::string& s) {
  return static_cast<std::size_t>(std::count_if(
      s.begin(), s.end(), [](char b) { return (static_cast<unsigned char>(b) & 0xC0) != 0x80; }));
}

// A path of exactly nLength characters: the folder, then folders of the letters (UTF-8, taken
// in turn, at most 40 of them each), then the file's name.
std::string PathOfLength(std::string folder, const std::string& name, std::size_t nLength,
                         const std::string& letters) {
  std::vector<std::string> cycle;  // the letters one by one
  for (std::size_t i = 0; i < letters.size(); ++i)
    if ((static_cast<unsigned char>(letters[i]) & 0xC0) != 0x80)
      cycle.push_back(letters.substr(i, 1));
    else
      cycle.back() += letters[i];
  std::size_t n = Characters(folder) + 1 + Characters(name), nNext = 0;
  while (n < nLength) {
    const std::size_t nMissing = nLength - n;
    const std::size_t nFolder = nMissing == 1 ? 1 : std::min<std::size_t>(nMissing - 1, 40);
    if (nMissing > 1) folder += "/";
    for (std::size_t i = 0; i < nFolder; ++i) folder += cycle[nNext++ % cycle.size()];
    n += nFolder + (nMissing > 1 ? 1 : 0);
  }
  return folder + "/" + name;
}

// Whether a text is whole UTF-8: every character complete.
bool WholeUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    // clang-format off
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                          : (b & 0xF8) == 0xF0 ? 4 : 0;
    // clang-format on
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

// A seed document opened from the seeds' folder and shown as opened from `path`, with a page
// view on it; the document and the view are the active ones while it lives. The pages draw the
// path the document holds, which is given so: a path in the temporary folder could be no
// shorter than that folder.
class SeedShownAt {
 public:
  SeedShownAt(const std::filesystem::path& seed, const std::string& path)
      : m_doc(CQuelix2EDoc::NoPersonalData{}), m_active(&m_doc) {
    m_bOpened = m_doc.OnOpenDocument(FilePath(seed.string())) != FALSE;
    m_doc.m_strFilePath = FilePath(path);
    m_doc.AddView(&m_view);
    m_view.LoadSettingsFromDoc();
  }
  ~SeedShownAt() { m_doc.RemoveView(&m_view); }
  SeedShownAt(const SeedShownAt&) = delete;
  SeedShownAt& operator=(const SeedShownAt&) = delete;

  bool Opened() const { return m_bOpened; }
  CQuelix2EView& View() { return m_view; }

 private:
  CQuelix2EDoc m_doc;
  ScopedActiveDocument m_active;
  CQuelix2EView m_view;
  ScopedActiveOutputView m_activeView{&m_view};
  bool m_bOpened = false;
};

}  // namespace

// The rule in a context whose characters are all 10 units wide (a character the single-byte
// code page lacks is measured as one '?'): the whole path where it fits, else the first folder,
// "..." and as many of the folders holding the file as fit, then "..." and the name, then the
// most characters of both ends; no character is cut.
TEST(FilePathText, ShortensInTheMiddleWithTheNameWhole) {
  CRecordingDC dc;
  LOGFONT lf;
  lf.lfHeight = 20;
  lf.lfWidth = 10;
  CFont font;
  font.CreateFontIndirect(&lf);
  dc.SelectObject(&font);
  const std::string path = "/home/user/project/type1-circle.qlx";  // 35 characters
  // clang-format off
  const std::string umlauts = "/h\xC3\xB6he/\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
                              "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC.qlx";
  // clang-format on
  struct Case {
    const char* what;
    std::string path;
    int nCharacters;  // the room
    std::string shown;
  };
  const Case cases[] = {
      {"fits", path, 35, path},
      {"one folder dropped", path, 34, "/home/.../project/type1-circle.qlx"},
      {"every folder but the first dropped", path, 33, "/home/.../type1-circle.qlx"},
      {"the first folder dropped too", path, 25, ".../type1-circle.qlx"},
      {"the name too wide: both ends", path, 19, "/home/us...rcle.qlx"},
      {"nothing fits", path, 2, "..."},
      {"no folder", "type1-circle.qlx", 10, "typ...qlx"},
      {"no path", "", 0, ""},
      {"umlauts fit", umlauts, 22, umlauts},
      {"umlauts: the name whole", umlauts, 21, "..." + umlauts.substr(umlauts.rfind('/'))},
      {"umlauts: both ends", umlauts, 14,
       umlauts.substr(0, 6) + "..." + umlauts.substr(umlauts.size() - 6)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string shown = FilePathInRoom(dc, c.path, 10 * c.nCharacters);
    EXPECT_EQ(shown, c.shown);
    EXPECT_TRUE(WholeUtf8(shown));
    EXPECT_LE(dc.GetTextExtentUtf8(shown).cx, std::max(10 * c.nCharacters, 30));
  }
}

// The seeds of a cylinder, the machines, a segmented and a sensor type on both paths, shown as
// opened from paths of 60 to 250 characters (folders of narrow and of wide letters) and drawn
// on the screen at the view's 100 % for every page kind: no text leaves the page (its scroll
// extent) nor starts left of it, and no texts crowd each other; each page kind that shows the
// whole path at 60 characters names the file whole at every length.
TEST(PageFilePath, LongPathsStayOnTheScreenPage) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  const std::filesystem::path seeds = SeedDocumentFolder();
  for (int nType : {1, 6, 7, 10, 18})
    for (bool bLinear : {false, true}) {
      const std::string name =
          "type" + std::to_string(nType) + (bLinear ? "-line" : "-circle") + ".qlx";
      const bool bMachine = nType == 6 || nType == 7;
      std::set<int> showing;  // the page kinds that show the whole path at 60 characters
      for (char c : {'a', 'W', 'M'})
        for (std::size_t nLength : {60, 100, 160, 250}) {
          const std::string letter(1, c);
          const std::string path = PathOfLength("/home/user/" + letter, name, nLength, letter);
          SCOPED_TRACE(path);
          ASSERT_EQ(path.size(), nLength);
          SeedShownAt shown(seeds / name, path);
          ASSERT_TRUE(shown.Opened());
          CQuelix2EView& view = shown.View();
          for (int nKind = 0; nKind < CQuelix2EView::kPageKinds; ++nKind) {
            // The motor page is the machines' alone.
            if (nKind == CQuelix2EView::kMotorPageKind && !bMachine) continue;
            SCOPED_TRACE(nKind);
            std::vector<DrawnPageTexts> pages;
            const std::vector<std::string> faults =
                PageTextFaults(view, nKind, PageDevice::kScreen, &pages);
            EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
            bool bWhole = false, bName = false;
            for (const DrawnPageTexts& page : pages)
              for (const PageTextBox& box : page.boxes) {
                bWhole = bWhole || box.text == path;
                bName = bName || box.text.ends_with("/" + name);
              }
            if (nLength == 60 && c == 'a' && bWhole) showing.insert(nKind);
            if (showing.count(nKind)) {
              EXPECT_TRUE(bName) << "the file's name is not shown whole";
              EXPECT_TRUE(nLength != 60 || bWhole) << "the path is not shown whole";
            }
          }
        }
      // The parameter page, the single-curve graphs and the machines' motor page (which have
      // no graphs of two components).
      std::set<int> want = {0, 4, 5, 6, 8, 10, 12, 14, 31};
      want.merge(bMachine ? std::set<int>{CQuelix2EView::kMotorPageKind} : std::set<int>{32, 33});
      EXPECT_EQ(showing, want);
    }
}

// The seeds of a cylinder, the machines and a sensor type on both paths, shown as opened from
// paths of 100 and 250 characters whose folders hold letters the single-byte code page lacks
// (CJK, emoji, Cyrillic, Greek, a mix with umlauts) and from a file whose name's bytes are no
// UTF-8 (as older systems write Latin-1 names): each text measured as the device draws it
// (U+FFFD for a foreign byte). On the screen every page kind keeps every text within the page
// and names the file whole wherever it shows the path; printed upright and across (the
// parameter page and a field's graph), every text stands on the printable area and the
// footer's "File:" line names the file whole, in characters of no less than half their width.
TEST(PageFilePath, PathsOfEveryScriptStayOnTheScreenAndOnTheSheet) {
  ScopedDataHome dataHome;
  ScriptedUi ui;
  const std::filesystem::path seeds = SeedDocumentFolder();
  struct Shape {
    const char* what;
    std::string letters;  // of the folders
    std::string prefix;   // before the seed's name
  };
  const Shape shapes[] = {
      {"CJK", "\xE6\xB8\xAC", ""},        // U+6E2C
      {"emoji", "\xF0\x9F\xA7\xB2", ""},  // U+1F9F2
      {"Cyrillic", "\xD0\x96", ""},       // U+0416
      {"Greek", "\xCE\xA9", ""},          // U+03A9
      {"umlauts, CJK and emoji", "\xC3\xBC\xE6\xB8\xAC\xF0\x9F\xA7\xB2", "\xC3\xA4\xC3\xB6 "},
      {"a Latin-1 name", "a", "Messung_\xE4\xF6\xFC_"},
  };
  for (int nType : {1, 6, 10})
    for (bool bLinear : {false, true}) {
      const std::string seed =
          "type" + std::to_string(nType) + (bLinear ? "-line" : "-circle") + ".qlx";
      for (const Shape& shape : shapes)
        for (std::size_t nLength : {100, 250}) {
          const std::string name = shape.prefix + seed;
          const std::string path = PathOfLength("/home/user/" + std::string(1, shape.what[0]), name,
                                                nLength, shape.letters);
          SCOPED_TRACE(std::string(shape.what) + ", " + std::to_string(nLength) + ": " + seed);
          SeedShownAt shown(seeds / seed, path);
          ASSERT_TRUE(shown.Opened());
          CQuelix2EView& view = shown.View();
          // Every text drawn as UTF-8 is the path, shortened or whole, ending in the name.
          const auto namesTheFile = [&](const PageTextBox& box) {
            return box.utf8.ends_with("/" + name);
          };
          for (int nKind = 0; nKind < CQuelix2EView::kPageKinds; ++nKind) {
            if (nKind == CQuelix2EView::kMotorPageKind && nType != 6) continue;
            SCOPED_TRACE(nKind);
            std::vector<DrawnPageTexts> pages;
            const std::vector<std::string> faults =
                PageTextFaults(view, nKind, PageDevice::kScreen, &pages);
            EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
            for (const PageTextBox& box : pages.front().boxes) {
              if (box.utf8.empty()) continue;
              EXPECT_TRUE(namesTheFile(box)) << box.utf8;
            }
          }
          for (PageDevice device : {PageDevice::kPortrait, PageDevice::kLandscape})
            for (int nKind : {0, 4}) {
              SCOPED_TRACE(testing::Message()
                           << "kind " << nKind
                           << (device == PageDevice::kPortrait ? " upright" : " across"));
              std::vector<DrawnPageTexts> pages;
              const std::vector<std::string> faults = PageTextFaults(view, nKind, device, &pages);
              EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
              for (const DrawnPageTexts& page : pages) {
                const auto file = std::find_if(
                    page.boxes.begin(), page.boxes.end(),
                    [](const PageTextBox& box) { return box.utf8.starts_with("File: "); });
                ASSERT_NE(file, page.boxes.end());
                EXPECT_TRUE(namesTheFile(*file)) << file->utf8;
                EXPECT_TRUE(file->fontWidth == 0 ||
                            2 * file->fontWidth >= ArialAverageCharWidth(file->fontHeight))
                    << file->fontWidth;
              }
            }
        }
    }
}
