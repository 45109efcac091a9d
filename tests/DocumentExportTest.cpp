// The ASCII exports of field values and field angles: headers, widths, number texts and
// line ends byte for byte, the two-dimensional machines' three columns, and the messages.
#include <gtest/gtest.h>

#include "document/CQuelix2EDoc.h"
#include "support/DocumentTestSupport.h"
#include "support/ScriptedUi.h"

namespace {

class DocumentExportTest : public ::testing::Test {
 protected:
  DocumentExportTest() : magnets(&doc) {}

  // A magnet of `nType` with three known rows.
  void PutKnownRows(int nType) {
    PutComputedMagnet(doc, nType, 2, 1);
    CMagnet& m = *doc.m_pMagnet;
    const double rows[3][8] = {
        // abscissa, B1, B2, B3, Bsum, Alpha, Beta, Gamma
        {0.0, 0.0, 1.5, -0.000123, 0.0, 1e39, 90.0, -45.25},
        {180.0, 12345.678, -2.0, 0.0, 0.0, 0.00012345, -179.99995, 0.0},
        {360.0, -1e-300, 9.9996, 1e39, 0.0, 360.0, 1e39, 5.0},
    };
    for (CDoubleArray& a : m.m_aResults) a.SetSize(3);
    for (long i = 0; i < 3; ++i)
      for (int a = 0; a < 8; ++a) m.m_aResults[a][i] = rows[i][a];
  }

  TempFolder folder;
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  ScopedTestMagnets magnets;
  ScriptedUi ui;
};

TEST_F(DocumentExportTest, FieldsAndAnglesByteForByte) {
  struct Case {
    const char* name;
    int nPathType, nResultCsys, nType;
    bool bAngles;
    const char* text;
  };
  const Case cases[] = {
      {"fields, circular, cylindrical", 1, 1, 2, false,
       "Angle             Radial.field      Tangent.field     Axial.field       \r\n"
       "0.000e+00         0.000e+00         1.500e+00         -1.230e-04        \r\n"
       "1.800e+02         1.235e+04         -2.000e+00        0.000e+00         \r\n"
       "3.600e+02         -1.000e-300       1.000e+01         1.000e+39         \r\n"},
      {"fields, straight, Cartesian", 0, 0, 2, false,
       "Position          x-Comp.field      y-Comp.field      z-Comp.field      \r\n"
       "0.000e+00         0.000e+00         1.500e+00         -1.230e-04        \r\n"
       "1.800e+02         1.235e+04         -2.000e+00        0.000e+00         \r\n"
       "3.600e+02         -1.000e-300       1.000e+01         1.000e+39         \r\n"},
      {"angles, straight", 0, 1, 2, true,
       "Position          Alpha             Beta              Gamma             \r\n"
       "0.0000e+00        1.0000e+39        9.0000e+01        -4.5250e+01       \r\n"
       "1.8000e+02        1.2345e-04        -1.8000e+02       0.0000e+00        \r\n"
       "3.6000e+02        3.6000e+02        1.0000e+39        5.0000e+00        \r\n"},
      {"fields, two-dimensional machine", 1, 0, 6, false,
       "Angle             x-Comp.field      y-Comp.field      \r\n"
       "0.000e+00         0.000e+00         1.500e+00         \r\n"
       "1.800e+02         1.235e+04         -2.000e+00        \r\n"
       "3.600e+02         -1.000e-300       1.000e+01         \r\n"},
      {"angles, two-dimensional machine", 1, 1, 7, true,
       "Angle             Alpha             Beta              \r\n"
       "0.0000e+00        1.0000e+39        9.0000e+01        \r\n"
       "1.8000e+02        1.2345e-04        -1.8000e+02       \r\n"
       "3.6000e+02        3.6000e+02        1.0000e+39        \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    doc.m_nPathType = c.nPathType;
    doc.m_nResultCsys = c.nResultCsys;
    PutKnownRows(c.nType);
    const std::string path = folder.File("export.txt");
    ui.QueueFile(path);
    if (c.bAngles)
      doc.OnExportAngles();
    else
      doc.OnExportFields();
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_EQ(ReadText(path), c.text);
  }
  const FileDialogRequest& r = ui.FileDialogs().at(0);
  EXPECT_FALSE(r.bOpen);
  EXPECT_EQ(r.defaultExt, "txt");
  EXPECT_EQ(r.filter, "ASCII-Textfile (*.txt)|*.txt|");
  EXPECT_TRUE(r.fileName.Empty());
  EXPECT_NE(r.flags & OFN_OVERWRITEPROMPT, 0u);
  // Each dialog is titled with its command.
  for (std::size_t i = 0; i < ui.FileDialogs().size(); ++i)
    EXPECT_EQ(ui.FileDialogs()[i].title, cases[i].bAngles ? "Export Angles" : "Export Fields");
}

TEST_F(DocumentExportTest, WholeCircularPathRightAfterInput) {
  // Type 2 with 8 poles and 45 points per pole, not computed: 361 lines of zero fields.
  doc.m_nPathType = 1;
  doc.m_nResultCsys = 1;
  PutComputedMagnet(doc, 2, 8, 45);
  doc.m_pMagnet->ResetResults();
  const CString text = doc.ExportText(false);
  std::vector<std::string> lines;
  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t end = text.find("\r\n", pos);
    ASSERT_NE(end, CString::npos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  ASSERT_EQ(lines.size(), 362u);
  EXPECT_EQ(lines[1], "0.000e+00         0.000e+00         0.000e+00         0.000e+00         ");
  EXPECT_EQ(lines[361].substr(0, 18), "3.600e+02         ");
}

TEST_F(DocumentExportTest, MessagesAndCancel) {
  // No magnet: the message, no file dialog.
  doc.OnExportFields();
  doc.OnExportAngles();
  EXPECT_EQ(ui.MessageTexts(), (std::vector<CString>{"Error, no magnet defined !!!",
                                                     "Error, no magnet defined !!!"}));
  EXPECT_TRUE(ui.FileDialogs().empty());

  // Cancel: nothing written, no message.
  ui.ClearMessages();
  PutComputedMagnet(doc, 2, 4, 3);
  ui.QueueFile(std::nullopt);
  doc.OnExportFields();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(folder.Entries().empty());

  // A file that cannot be created.
  ui.QueueFile(folder.File("no-such-folder/export.txt"));
  doc.OnExportAngles();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Error, File could not be opened or written !!!"});
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
