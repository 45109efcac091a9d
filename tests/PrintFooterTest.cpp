// The printed footer on the sheet of the PDF printer (upright and across): whatever the
// Personal Data dialog takes (99 characters a field) and whatever path a document is saved
// under, no footer text covers another, comes closer to one than a tenth of its cell or leaves
// the printable area; with ordinary data every text stands at its place in the block (row k at
// nYHigh - k r, columns 0, 2.5 c and 5.5 c); a single long field changes its own line alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "support/PageTestSupport.h"
#include "support/PageTextChecks.h"

namespace {

// A field of n characters in words of ten, the last letter marking the field.
std::string Field(std::size_t n, char mark) {
  std::string s;
  while (s.size() < n) s += s.size() % 11 == 10 ? ' ' : static_cast<char>('a' + s.size() % 11);
  s.back() = mark;
  return s;
}

// A path of n bytes: folders of up to 200 characters under /home, a document's name at the end.
std::string PathOf(std::size_t n) {
  const std::string name = "/analysis.qlx";
  std::string s = "/home";
  while (s.size() + name.size() < n) {
    const std::size_t nFolder = std::min<std::size_t>(200, n - name.size() - s.size() - 1);
    s += "/" + Field(nFolder, 'f');
  }
  return s + name;
}

struct FooterCase {
  const char* name;
  std::array<std::string, 12> data;  // title, first name, ... e-mail
  std::string path;
  bool bWholeUpright = true;  // the path fits whole on the upright sheet
  bool bWholeAcross = true;   // and across
};

const std::array<std::string, 12> kOrdinary = {"Dr.",     "Ada",    "Lovelace", "Analytical Ltd",
                                               "Engines", "1 Road", "12345",    "London",
                                               "England", "555-1",  "555-2",    "ada@x.test"};

// The footer drawn by the page view alone (a document without a magnet prints its footer).
std::vector<DrawnPageTexts> PrintFooter(const FooterCase& c, PageDevice device,
                                        std::vector<std::string>& faults) {
  PageFixture f;
  for (int i = 0; i < 12; ++i) f.doc.m_strPersonalData[i] = c.data[static_cast<std::size_t>(i)];
  f.doc.m_strFilePath = FilePath(c.path);
  f.doc.UpdateAllViews(nullptr);
  std::vector<DrawnPageTexts> pages;
  faults = PageTextFaults(f.view, 0, device, &pages);
  return pages;
}

// The drawn text that starts with `start`.
const PageTextBox* TextStarting(const DrawnPageTexts& page, const std::string& start) {
  for (const PageTextBox& b : page.boxes)
    if (b.text.rfind(start, 0) == 0) return &b;
  return nullptr;
}

// A text's box and the average character width of its font, for comparisons.
std::string PlaceAndFont(const PageTextBox& b) {
  return std::to_string(b.left) + ".." + std::to_string(b.right) + " x " +
         std::to_string(b.bottom) + ".." + std::to_string(b.top) + ", font width " +
         std::to_string(b.fontWidth);
}

}  // namespace

TEST(PrintFooter, LongDataAndPathsStayApartAndOnTheSheet) {
  FooterCase everyField{"every field of 99 characters, a path of 250", {}, PathOf(250)};
  for (std::size_t i = 0; i < 12; ++i) everyField.data[i] = Field(99, static_cast<char>('A' + i));
  FooterCase phoneAndEmail{"a phone of 24 characters, an e-mail of 70", kOrdinary, PathOf(60)};
  phoneAndEmail.data[9] = "+49 (0) 7721 123456-7890";
  phoneAndEmail.data[11] = Field(60, 'x') + "@x.example";
  // A path of 500 bytes upright and the longest path the file system opens (4095 bytes) on
  // both sheets cannot be written out whole in characters of half their width: their first
  // folder, "..." and the folders that hold the file as far as they fit stand on the sheet, the
  // file's name whole. Across, the path of 500 bytes stands whole.
  const FooterCase longPath{"a path of 500 bytes", kOrdinary, PathOf(500), false, true};
  const FooterCase longestPath{"a path of 4095 bytes", kOrdinary, PathOf(4095), false, false};
  for (const FooterCase& c : {everyField, phoneAndEmail, longPath, longestPath})
    for (PageDevice device : {PageDevice::kPortrait, PageDevice::kLandscape}) {
      SCOPED_TRACE(testing::Message()
                   << c.name << (device == PageDevice::kPortrait ? " upright" : " across"));
      std::vector<std::string> faults;
      const std::vector<DrawnPageTexts> pages = PrintFooter(c, device, faults);
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
      ASSERT_EQ(pages.size(), 1u);
      for (const std::string& field : c.data)  // every field printed whole
        EXPECT_TRUE(std::any_of(
            pages[0].boxes.begin(), pages[0].boxes.end(),
            [&](const PageTextBox& b) { return b.text.find(field) != std::string::npos; }))
            << field;
      const PageTextBox* file = TextStarting(pages[0], "File: /home/");
      ASSERT_NE(file, nullptr);
      // Condensed to no less than half its characters' average width, which still reads.
      EXPECT_TRUE(file->fontWidth == 0 ||
                  2 * file->fontWidth >= ArialAverageCharWidth(file->fontHeight))
          << PlaceAndFont(*file);
      if (device == PageDevice::kPortrait ? c.bWholeUpright : c.bWholeAcross) {
        EXPECT_EQ(file->text, "File: " + c.path);
      } else {
        EXPECT_EQ(file->text.substr(0, 15), "File: /home/...");
        const std::string rest = file->text.substr(15);
        EXPECT_TRUE(rest.starts_with("/") && c.path.ends_with(rest)) << file->text;
        EXPECT_TRUE(rest.ends_with("/analysis.qlx")) << file->text;
      }
    }
}

// Ordinary data keep the footer's places: no text moves, row k at nYHigh - k r with nYHigh and
// nYLow 0.85 and 1.03 times the bottom margin and r a tenth of the eleventh of their distance,
// the fax at 2.5 columns, the date and the title at 5.5 columns of (right - left) / 8.
TEST(PrintFooter, OrdinaryDataStandAtTheirPlaces) {
  const FooterCase ordinary{"ordinary", kOrdinary, "/home/ada/analysis.qlx"};
  for (PageDevice device : {PageDevice::kPortrait, PageDevice::kLandscape}) {
    const PrinterSheet& sheet = PdfPrinterSheet(device == PageDevice::kLandscape);
    SCOPED_TRACE(device == PageDevice::kPortrait ? "upright" : "across");
    std::vector<std::string> faults;
    const std::vector<DrawnPageTexts> pages = PrintFooter(ordinary, device, faults);
    EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
    ASSERT_EQ(pages.size(), 1u);
    const DrawnPageTexts& page = pages[0];
    EXPECT_EQ(page.x, page.xPage);
    // The print layout of the sheet: margins 3 W / 40 and 95 W / 100, bottom -975 H / 1000.
    const int W = sheet.nHorzSize * 10, H = sheet.nVertSize * 10;
    const int nLeft = 3 * W / 40, nRight = 95 * W / 100, nBottom = -975 * H / 1000;
    const int yHigh = static_cast<int>(nBottom * 0.85), yLow = static_cast<int>(nBottom * 1.03);
    const int r = (yHigh - yLow) / 11, c = (nRight - nLeft) / 8;
    struct Place {
      std::string start;
      int x, row;
    };
    // clang-format off
    const Place places[] = {
        {"Dr. Ada Lovelace", nLeft, 0},   {"Analytical Ltd", nLeft, 1},
        {"Engines", nLeft, 2},            {"1 Road", nLeft, 3},
        {"12345 London", nLeft, 4},       {"England", nLeft, 5},
        {"Phone: 555-1", nLeft, 6},       {"Fax: 555-2", nLeft + static_cast<int>(2.5 * c), 6},
        {"Email: ada@x.test", nLeft, 7},  {"File: /home/ada/analysis.qlx", nLeft, 9},
        {"VX-QUELIX 3.3", nLeft + static_cast<int>(5.5 * c), 5}};
    // clang-format on
    for (const Place& p : places) {
      SCOPED_TRACE(p.start);
      const PageTextBox* b = TextStarting(page, p.start);
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->left, p.x);
      EXPECT_EQ(b->top, yHigh - p.row * r);
    }
    // The date, the text after the e-mail on row 7.
    const auto date = std::find_if(page.boxes.begin(), page.boxes.end(), [&](const PageTextBox& b) {
      return b.top == yHigh - 7 * r && b.left != nLeft;
    });
    ASSERT_NE(date, page.boxes.end());
    EXPECT_EQ(date->left, nLeft + static_cast<int>(5.5 * c));
  }
}

// One field of 99 characters among ordinary data condenses its own line, and only where that
// line does not fit on the sheet or beside the title (which spans rows 5 and 6): the title and
// every text the field does not reach keep their places and fonts, a short phone beside a long
// fax among them; the text the field reaches on its line ("Fax:" after the phone, the date after
// the e-mail) stands at its place or right of it, never left of it.
TEST(PrintFooter, ALongFieldChangesItsOwnLineAlone) {
  struct LongField {
    std::size_t nField;
    std::string ordinary;  // the field's text with ordinary data
    std::string prefix;    // what the footer writes before the field
    bool bCondensedUpright, bCondensedAcross;
  };
  const LongField cases[] = {{8, "England", "", true, false},
                             {9, "Phone: 555-1", "Phone: ", true, false},
                             {10, "Fax: 555-2", "Fax: ", true, true},
                             {11, "Email: ada@x.test", "Email: ", true, false}};
  for (PageDevice device : {PageDevice::kPortrait, PageDevice::kLandscape}) {
    const bool bUpright = device == PageDevice::kPortrait;
    std::vector<std::string> faults;
    const FooterCase ordinary{"ordinary", kOrdinary, "/home/ada/analysis.qlx"};
    const std::vector<DrawnPageTexts> ordinaryPages = PrintFooter(ordinary, device, faults);
    ASSERT_EQ(ordinaryPages.size(), 1u);
    for (const LongField& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "field " << c.nField << (bUpright ? " upright" : " across"));
      FooterCase longField = ordinary;
      longField.data[c.nField] = Field(99, 'Z');
      const std::vector<DrawnPageTexts> pages = PrintFooter(longField, device, faults);
      EXPECT_TRUE(faults.empty()) << testing::PrintToString(faults);
      ASSERT_EQ(pages.size(), 1u);
      const PageTextBox* field = TextStarting(pages[0], c.prefix + longField.data[c.nField]);
      const PageTextBox* before = TextStarting(ordinaryPages[0], c.ordinary);
      ASSERT_NE(field, nullptr);
      ASSERT_NE(before, nullptr);
      EXPECT_EQ(field->left, before->left);
      EXPECT_EQ(field->fontWidth != 0, bUpright ? c.bCondensedUpright : c.bCondensedAcross);
      for (const PageTextBox& b : ordinaryPages[0].boxes) {
        if (&b == before) continue;
        SCOPED_TRACE(b.text);
        const PageTextBox* now = TextStarting(pages[0], b.text);
        ASSERT_NE(now, nullptr);
        if (b.text != "VX-QUELIX 3.3" && BoxesShareLine(*now, *field) && b.left > before->left) {
          EXPECT_GE(now->left, b.left);  // reached by the field: at its place or right of it
          EXPECT_EQ(now->top, b.top);
        } else {
          EXPECT_EQ(PlaceAndFont(*now), PlaceAndFont(b));
        }
      }
    }
  }
}
