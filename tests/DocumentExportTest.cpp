// The ASCII exports of field values and field angles: headers, widths, number texts and
// line ends byte for byte, the two-dimensional machines' three columns, and the messages; an
// export on a full disk or onto a read-only file leaves the earlier file as it was.
#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "document/CQuelix2EDoc.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/ScriptedUi.h"

namespace {

// The message of an export that the system refused with `error`: the export's line and the
// system's reason.
std::string ExportRefusedText(int error) {
  return "Error, File could not be opened or written !!!\n" + SystemReasonShown(error);
}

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
  EXPECT_EQ(ui.MessageTexts(),
            (std::vector<CString>{"Error, no magnet defined !!!", "Error, no magnet defined !!!"}));
  EXPECT_TRUE(ui.FileDialogs().empty());

  // Cancel: nothing written, no message.
  ui.ClearMessages();
  PutComputedMagnet(doc, 2, 4, 3);
  ui.QueueFile(std::nullopt);
  doc.OnExportFields();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_TRUE(folder.Entries().empty());

  // A file that cannot be created: the message and the system's reason.
  ui.QueueFile(folder.File("no-such-folder/export.txt"));
  doc.OnExportAngles();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{ExportRefusedText(ENOENT)});
  EXPECT_FALSE(doc.IsModified());
}

// An export is written as a document is saved: where the disk runs full (the file-size limit,
// whose refused writes the export meets as a full disk's), the earlier export stays whole,
// beside it nothing, and the message says why; a file with a second name (written into
// itself) shows its earlier export under both. With room the new export arrives whole.
TEST_F(DocumentExportTest, AFullDiskLeavesTheEarlierExportWhole) {
  const std::string path = folder.File("export.txt"), second = folder.File("second.txt");
  PutComputedMagnet(doc, 2, 2, 4);
  ui.QueueFile(path);
  doc.OnExportFields();
  const std::string earlier = ReadText(path);
  PutComputedMagnet(doc, 2, 4, 90);
  const CString wanted = doc.ExportText(false);
  ASSERT_GT(wanted.size(), 8 * earlier.size());
  struct Case {
    const char* label;
    bool bSecondName;
    rlim_t limit;
  };
  const Case cases[] = {{"beside the export, 2 kB", false, 2048},
                        {"beside the export, nothing", false, 0},
                        {"with a second name, 2 kB", true, 2048}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.bSecondName) {
      ASSERT_EQ(::link(path.c_str(), second.c_str()), 0);
    }
    ui.ClearMessages();
    ui.QueueFile(path);
    {
      ScopedFileSizeLimit limit(c.limit);
      doc.OnExportFields();
    }
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{ExportRefusedText(EFBIG)});
    EXPECT_EQ(ReadText(path), earlier);
    if (c.bSecondName) {
      EXPECT_EQ(ReadText(second), earlier);
    }
    EXPECT_EQ(folder.Entries(), c.bSecondName
                                    ? (std::vector<std::string>{"export.txt", "second.txt"})
                                    : std::vector<std::string>{"export.txt"});
  }
  ui.ClearMessages();
  ui.QueueFile(path);
  doc.OnExportFields();
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(ReadText(path), wanted);
  EXPECT_EQ(ReadText(second), wanted);
}

// Root's export onto a user's read-only file (mode 0444) is refused as root's save of it is,
// for the same reason, and the file keeps its bytes, owner and mode: the system would let root
// write it, the program does not.
TEST_F(DocumentExportTest, RootsExportOntoAReadOnlyFileIsRefusedAsItsSave) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "needs root: the system itself refuses an ordinary user's write to a "
                    "read-only file (the export's message for a refused file: MessagesAndCancel)";
  const passwd* user = ::getpwnam("nobody");
  if (user == nullptr) GTEST_SKIP() << "needs the user nobody to own the file";
  PutComputedMagnet(doc, 2, 2, 4);
  const std::string path = folder.File("export.txt");
  WriteText(path, "the user's export\r\n");
  ASSERT_EQ(::chown(path.c_str(), user->pw_uid, user->pw_gid), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  // What root's save of the file says below its first line.
  ASSERT_FALSE(doc.OnSaveDocument(FilePath(path)));
  ASSERT_EQ(ui.MessageTexts().size(), 1u);
  const std::string saved = ui.MessageTexts().front();
  ASSERT_EQ(saved.substr(0, saved.find('\n')), "Failed to save document.");
  const std::string reason = saved.substr(saved.find('\n'));
  EXPECT_EQ(reason, "\n" + SystemReasonShown(EACCES));
  for (const bool bAngles : {false, true}) {
    SCOPED_TRACE(bAngles ? "angles" : "fields");
    ui.ClearMessages();
    ui.QueueFile(path);
    if (bAngles)
      doc.OnExportAngles();
    else
      doc.OnExportFields();
    EXPECT_EQ(ui.MessageTexts(),
              std::vector<CString>{"Error, File could not be opened or written !!!" + reason});
    EXPECT_EQ(ReadText(path), "the user's export\r\n");
    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, user->pw_uid);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_EQ(folder.Entries(), std::vector<std::string>{"export.txt"});
  }
}

}  // namespace
