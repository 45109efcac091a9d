// The document's file path on the screen's pages: every page that shows it keeps it within the
// room its row has (to the page's right edge, at the view's scroll extent), shortened in the
// middle with the file's name whole, by the one rule of
// document/FilePathText.h; the seed documents opened from folders of any length, of narrow or
// wide letters, draw every page kind on the screen with no text off the page.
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

// A path of exactly nLength characters: the folder, then folders of the letter c (at most 40
// of them each), then the file's name.
std::string PathOfLength(std::string folder, const std::string& name, std::size_t nLength,
                         char c) {
  while (folder.size() + 1 + name.size() < nLength) {
    const std::size_t nMissing = nLength - (folder.size() + 1 + name.size());
    if (nMissing == 1)
      folder += c;
    else
      folder += "/" + std::string(std::min<std::size_t>(nMissing - 1, 40), c);
  }
  return folder + "/" + name;
}

// Whether a text is whole UTF-8: every character complete.
bool WholeUtf8(const std::string& s) {
  for (std::size_t i = 0; i < s.size();) {
    const unsigned char b = static_cast<unsigned char>(s[i]);
    const std::size_t n = b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3
                          : (b & 0xF8) == 0xF0 ? 4 : 0;
    if (n == 0 || i + n > s.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
    i += n;
  }
  return true;
}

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
  const std::string umlauts = "/h\xC3\xB6he/\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC"
                              "\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC\xC3\xBC.qlx";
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
// whole path at 60 characters names the file whole at every length. The pages draw the path
// the document holds, which is given here: a path in the temporary folder could be no shorter
// than that folder.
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
          const std::string path =
              PathOfLength("/home/user/" + std::string(1, c), name, nLength, c);
          SCOPED_TRACE(path);
          ASSERT_EQ(path.size(), nLength);
          CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
          ScopedActiveDocument active(&doc);
          ASSERT_TRUE(doc.OnOpenDocument((seeds / name).string()));
          doc.m_strFilePath = path;
          CQuelix2EView view;
          doc.AddView(&view);
          view.LoadSettingsFromDoc();
          ScopedActiveOutputView activeView(&view);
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
          doc.RemoveView(&view);
        }
      // The parameter page, the single-curve graphs and the machines' motor page (which have
      // no graphs of two components).
      std::set<int> want = {0, 4, 5, 6, 8, 10, 12, 14, 31};
      want.merge(bMachine ? std::set<int>{CQuelix2EView::kMotorPageKind} : std::set<int>{32, 33});
      EXPECT_EQ(showing, want);
    }
}
