// The document's state: values after construction, clearing for New, the personal-data file
// and its dialog, the description command, views and the active-document access.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>

#include "document/ActiveDocument.h"
#include "document/CBeschreibungDlg.h"
#include "document/CPersonalDataDlg.h"
#include "document/CQuelix2EDoc.h"
#include "document/CView.h"
#include "magnet/CMagnet.h"
#include "magnets/Registry.h"
#include "support/DocumentTestSupport.h"
#include "support/FileSizeLimit.h"
#include "support/OrdinaryUser.h"
#include "support/ScriptedUi.h"

namespace {

namespace fs = std::filesystem;

class RecordingView : public CView {
 public:
  void OnUpdate(CView* pSender, long lHint, void* pHint) override {
    ++nUpdates;
    lastSender = pSender;
    lastHint = lHint;
    lastPHint = pHint;
  }
  int nUpdates = 0;
  CView* lastSender = reinterpret_cast<CView*>(1);
  long lastHint = -1;
  void* lastPHint = reinterpret_cast<void*>(1);
};

std::string PersonalDataFile(const ScopedDataHome& home) {
  return home.SettingsFolder() + "/PDaten33.txt";
}

TEST(DocumentState, FirstStartCreatesTheFolderAndTwelveEmptyFields) {
  ScopedDataHome home;
  ASSERT_FALSE(fs::exists(home.SettingsFolder()));
  CQuelix2EDoc doc;
  EXPECT_TRUE(fs::is_directory(home.SettingsFolder()));
  EXPECT_EQ(ReadText(PersonalDataFile(home)), "||||||||||||");
  for (const CString& s : doc.m_strPersonalData) EXPECT_TRUE(s.empty());

  // Every member's value after construction.
  EXPECT_EQ(doc.m_pMagnet, nullptr);
  EXPECT_EQ(doc.m_nMagnetType, 0);
  EXPECT_EQ(doc.m_nPathType, 1);
  EXPECT_EQ(doc.m_nResultCsys, 1);
  EXPECT_EQ(doc.m_dTiltAlpha, 0.0);
  EXPECT_EQ(doc.m_dTiltBeta, 0.0);
  EXPECT_EQ(doc.m_dTiltGamma, 0.0);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  EXPECT_TRUE(doc.m_strFilePath.Empty());
  EXPECT_TRUE(doc.m_strFileDate.empty());
  EXPECT_EQ(doc.m_dAccuracy, 0.0001);
  EXPECT_EQ(doc.m_nForceDivR, 25u);
  EXPECT_EQ(doc.m_nForceDivPhi, 25u);
  EXPECT_EQ(doc.m_bIdle, 1);
  EXPECT_EQ(doc.m_nFileVersion, 33);
  ASSERT_NE(doc.m_pColourNames, nullptr);
  for (int i = 0; i < 11; ++i) EXPECT_TRUE(doc.m_pColourNames[i].empty());
  ASSERT_NE(doc.m_pCurveFlags, nullptr);
  EXPECT_EQ(doc.m_dPathStart, 0.0);
  EXPECT_EQ(doc.m_dPathEnd, 1e40);
  EXPECT_EQ(doc.m_dAngleStart, 0.0);
  EXPECT_EQ(doc.m_dAngleEnd, 360.0);
  EXPECT_EQ(doc.m_dZoom, 1.0);
  EXPECT_EQ(doc.m_fZoom3D, 1.0f);
  EXPECT_EQ(doc.m_nGrid, 1);
  EXPECT_EQ(doc.m_nAxes, 0);
  EXPECT_EQ(doc.m_nCharacters, 0);
  EXPECT_EQ(doc.m_nCurveThickness, 0);
  EXPECT_EQ(doc.m_nWaveLower, 0u);
  EXPECT_EQ(doc.m_nWaveUpper, 1000000u);
  EXPECT_FALSE(doc.IsModified());
}

TEST(DocumentState, PersonalDataFieldsSplitAtBarsAndCutTo99Characters) {
  const std::string f99(99, 'a'), f100(100, 'b');
  struct Case {
    const char* name;
    std::string file;
    std::vector<std::string> want;  // the first fields; the rest empty
  };
  const Case cases[] = {
      {"twelve fields",
       "Dr.|Ada|Lovelace|Works|R&D|Road 1|12345|City|Country|+1|+2|a@b.c|",
       {"Dr.", "Ada", "Lovelace", "Works", "R&D", "Road 1", "12345", "City", "Country", "+1", "+2",
        "a@b.c"}},
      {"99 characters read whole", f99 + "|second|", {f99, "second"}},
      {"100 characters: 99 kept, the rest empty",
       "x|" + f100 + "|third|fourth|",
       {"x", std::string(99, 'b')}},
      {"five fields", "1|2|3|4|5|", {"1", "2", "3", "4", "5"}},
      {"last field without its bar", "1|2", {"1", "2"}},
      {"code page 1252 bytes kept", "M\xFCller|\xB0|", {"M\xFCller", "\xB0"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedDataHome home;
    fs::create_directories(home.SettingsFolder());
    WriteText(PersonalDataFile(home), c.file);
    CQuelix2EDoc doc;
    for (int i = 0; i < 12; ++i)
      EXPECT_EQ(doc.m_strPersonalData[i], i < static_cast<int>(c.want.size()) ? c.want[i] : "")
          << i;
    EXPECT_EQ(ReadText(PersonalDataFile(home)), c.file);  // reading leaves the file as it is
  }
}

// OK writes the fields. The dialog shows what the file holds now, also what another instance
// wrote since; Cancel writes nothing: the file keeps it, and one removed meanwhile is not made
// again.
TEST(DocumentState, PersonalDataCommandWritesAfterOkOnly) {
  ScopedDataHome home;
  CQuelix2EDoc doc;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 140u);
    EXPECT_EQ(s.Caption(), "Input and saving of personal data");
    s.SetText(1040, "Lovelace");
    s.SetText(1049, "ada@example.org");
    EXPECT_TRUE(s.PressOk());
  });
  doc.OnPersonalData();
  EXPECT_EQ(doc.m_strPersonalData[2], "Lovelace");
  EXPECT_EQ(ReadText(PersonalDataFile(home)), "||Lovelace|||||||||ada@example.org|");
  EXPECT_FALSE(doc.IsModified());

  const std::string other = "Prof.|Charles|Babbage|||||||||cb@example.org|";
  WriteText(PersonalDataFile(home), other);
  const auto cancel = [&] {
    ui.QueueDialog([](DialogSession& s) {
      EXPECT_EQ(s.Text(1038), "Prof.");
      EXPECT_EQ(s.Text(1040), "Babbage");
      s.SetText(1040, "changed");
      s.PressCancel();
    });
    doc.OnPersonalData();
    EXPECT_EQ(doc.m_strPersonalData[2], "Babbage");
  };
  cancel();
  EXPECT_EQ(ReadText(PersonalDataFile(home)), other);
  fs::remove(PersonalDataFile(home));
  cancel();
  EXPECT_FALSE(fs::exists(PersonalDataFile(home)));
  EXPECT_TRUE(ui.MessageTexts().empty());
}

// A personal-data file that exists but cannot be read at the start: the start says which and
// why, the fields stay empty and the file is left as it is. Once it can be read, Personal Data
// shows what it holds; Cancel leaves it, and OK of the fields as shown writes them back. Where
// it still cannot be read, Personal Data says so again and OK without a change writes nothing.
TEST(DocumentState, APersonalDataFileThatCannotBeReadIsToldAndKept) {
  const std::string stored = "Dr.|Ada|Lovelace|||||||||ada@example.org|";
  struct Case {
    const char* name;
    int error;                                     // 0: not a regular file
    std::function<void(const std::string&)> make;  // what stands at the file's place
  };
  const Case cases[] = {
      {"a folder", EISDIR, [](const std::string& f) { fs::create_directory(f); }},
      {"a FIFO", 0, [](const std::string& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
      {"a link that leads round", ELOOP,
       [](const std::string& f) { fs::create_symlink(fs::path(f).filename(), f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScopedDataHome home;
    fs::create_directories(home.SettingsFolder());
    const std::string file = PersonalDataFile(home);
    c.make(file);
    const std::string told = "Failed to read personal data.\n" + file + ": " +
                             (c.error == 0 ? "Not a regular file" : SystemReasonShown(c.error));
    std::error_code notRead;
    ScriptedUi ui;
    CQuelix2EDoc doc;
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{told});
    for (const CString& s : doc.m_strPersonalData) EXPECT_TRUE(s.empty());
    EXPECT_FALSE(fs::is_regular_file(file, notRead));

    // Still not readable: told again; OK of the empty fields writes nothing.
    ui.ClearMessages();
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    doc.OnPersonalData();
    EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{told});
    EXPECT_FALSE(fs::is_regular_file(file, notRead));

    // Readable now: shown, Cancel leaves it, OK writes what is shown.
    fs::remove(file);
    WriteText(file, stored);
    ui.ClearMessages();
    ui.QueueDialog([](DialogSession& s) {
      EXPECT_EQ(s.Text(1040), "Lovelace");
      s.PressCancel();
    });
    doc.OnPersonalData();
    EXPECT_EQ(doc.m_strPersonalData[2], "Lovelace");
    EXPECT_EQ(ReadText(file), stored);
    ui.QueueDialog([](DialogSession& s) { EXPECT_TRUE(s.PressOk()); });
    doc.OnPersonalData();
    EXPECT_EQ(ReadText(file), stored);
    EXPECT_TRUE(ui.MessageTexts().empty());
  }
}

// The settings folder closed (mode 000) at the start, as an ordinary user meets it (root reads
// it anyway): the start says why, and once it is open again, Cancel leaves the file as it is.
TEST(DocumentState, PersonalDataInAFolderClosedAtTheStartAreToldAndKept) {
  ScopedDataHome home;
  std::string why;
  const std::optional<OrdinaryUser> user = OrdinaryUserOf(home.Path(), why);
  if (!user) GTEST_SKIP() << why;
  const std::string stored = "Dr.|Ada|Lovelace|||||||||ada@example.org|";
  const std::string file = PersonalDataFile(home);
  const std::optional<std::string> seen = RunAsOrdinaryUser(*user, [&] {
    ScriptedUi ui;
    fs::create_directories(home.SettingsFolder());
    WriteText(file, stored);
    ::chmod(home.SettingsFolder().c_str(), 0);
    CQuelix2EDoc doc;
    ::chmod(home.SettingsFolder().c_str(), 0700);
    std::string report = doc.m_strPersonalData[2] + "\n";
    for (const CString& text : ui.MessageTexts()) report += text + "\n";
    // The dialog looks again and finds the data.
    ui.QueueDialog([&report](DialogSession& s) {
      report += s.Text(1040) + "\n";
      s.PressCancel();
    });
    doc.OnPersonalData();
    return report + ReadText(file);
  });
  ASSERT_TRUE(seen.has_value()) << "the work as an ordinary user did not end";
  EXPECT_EQ(*seen, "\nFailed to read personal data.\n" + file + ": " + SystemReasonShown(EACCES) +
                       "\nLovelace\n" + stored);
}

// The personal-data file is written as a document is saved: where the disk runs full (the
// file-size limit, whose refused writes the writer meets as a full disk's), OK in Personal Data
// says why and the file keeps the data saved before, nothing beside it (the data entered hold
// for the run); Cancel, which changed nothing, says nothing. A first start on a full disk
// leaves no file (not an empty one) and says nothing.
TEST(DocumentState, AFullDiskKeepsThePersonalDataSavedAndOkSaysWhy) {
  ScopedDataHome home;
  ScriptedUi ui;
  {
    ScopedFileSizeLimit limit(0);
    CQuelix2EDoc first;
    EXPECT_TRUE(ui.MessageTexts().empty());
    EXPECT_TRUE(FolderEntries(home.SettingsFolder()).empty());
  }
  CQuelix2EDoc doc;
  const auto enter = [&](const CString& name, bool bOk) {
    ui.QueueDialog([name, bOk](DialogSession& s) {
      s.SetText(1040, name);
      if (bOk)
        EXPECT_TRUE(s.PressOk());
      else
        s.PressCancel();
    });
    doc.OnPersonalData();
  };
  enter("Lovelace", true);
  const std::string saved = "||Lovelace|" + std::string(9, '|');
  ASSERT_EQ(ReadText(PersonalDataFile(home)), saved);
  for (const bool bOk : {true, false}) {
    SCOPED_TRACE(bOk ? "OK" : "Cancel");
    ui.ClearMessages();
    {
      ScopedFileSizeLimit limit(4);
      enter("Babbage", bOk);
    }
    EXPECT_EQ(ui.MessageTexts(), bOk ? std::vector<CString>{"Failed to save personal data.\n" +
                                                            SystemReasonShown(EFBIG)}
                                     : std::vector<CString>{});
    EXPECT_EQ(doc.m_strPersonalData[2], "Babbage");
    EXPECT_EQ(ReadText(PersonalDataFile(home)), saved);
    EXPECT_EQ(FolderEntries(home.SettingsFolder()), std::vector<std::string>{"PDaten33.txt"});
  }
  ui.ClearMessages();
  enter("Babbage", true);
  EXPECT_TRUE(ui.MessageTexts().empty());
  EXPECT_EQ(ReadText(PersonalDataFile(home)), "||Babbage|" + std::string(9, '|'));
}

TEST(DocumentState, PersonalDataDialogKeepsTheFileReadable) {
  ScopedDataHome home;
  CQuelix2EDoc doc;
  ScriptedUi ui;
  ui.QueueDialog([](DialogSession& s) {
    // A bar would split the field when the file is read again: refused, the dialog stays.
    s.SetText(1038, "Dr.|Prof.");
    EXPECT_FALSE(s.PressOk());
    EXPECT_EQ(s.NewMessages(), std::vector<CString>{CPersonalDataDlg::kBarMessage});
    EXPECT_EQ(s.Focus(), 1038);
    // More than 99 characters cannot be entered.
    s.SetText(1038, std::string(150, 't'));
    EXPECT_EQ(s.Text(1038).size(), 99u);
    s.SetText(1039, "Ada");
    EXPECT_TRUE(s.PressOk());
  });
  doc.OnPersonalData();
  EXPECT_EQ(doc.m_strPersonalData[0], std::string(99, 't'));
  CQuelix2EDoc again;
  EXPECT_EQ(again.m_strPersonalData[0], std::string(99, 't'));
  EXPECT_EQ(again.m_strPersonalData[1], "Ada");

  // The framework's length check itself, for a text longer than the field takes.
  CPersonalDataDlg dlg;
  dlg.SetDlgItemText(1043, std::string(100, 'r'));
  EXPECT_EQ(dlg.GetDlgItemText(1043).size(), 100u);
  EXPECT_FALSE(dlg.UpdateData(TRUE));
  EXPECT_EQ(ui.MessageTexts().back(), "Enter no more than 99 characters.");
}

TEST(DocumentState, NewKeepsTheSettingsAndClearsThePath) {
  ScopedDataHome home;
  CQuelix2EDoc doc;
  ScopedTestMagnets magnets(&doc);
  doc.m_nPathType = 0;
  doc.m_nResultCsys = 0;
  doc.m_dTiltAlpha = 10;
  doc.m_dTiltBeta = 20;
  doc.m_dTiltGamma = 30;
  doc.m_dAccuracy = 1e-6;
  doc.m_nForceDivR = 50;
  doc.m_nGrid = 2;
  doc.m_nWaveUpper = 7;
  doc.m_pColourNames[0] = "Red";
  PutComputedMagnet(doc, 2, 4, 10);
  doc.m_strFilePath = FilePath("/tmp/x.qlx");
  doc.m_strFileDate = "Friday, January, 19, 2024";
  doc.m_dPathStart = 2;
  doc.m_dPathEnd = 3;
  doc.m_dAngleStart = 4;
  doc.m_dAngleEnd = 5;
  doc.m_dZoom = 1.5;
  doc.m_fZoom3D = 2.0f;
  doc.SetModifiedFlag(TRUE);
  EXPECT_TRUE(doc.OnNewDocument());
  EXPECT_EQ(doc.m_pMagnet, nullptr);
  EXPECT_EQ(doc.m_nMagnetType, 0);
  EXPECT_EQ(doc.m_nPathPoints, 360u);
  EXPECT_TRUE(doc.m_strFilePath.Empty());
  EXPECT_TRUE(doc.m_strFileDate.empty());
  EXPECT_EQ(doc.m_dPathStart, 0.0);
  EXPECT_EQ(doc.m_dPathEnd, 1e40);
  EXPECT_EQ(doc.m_dAngleStart, 0.0);
  EXPECT_EQ(doc.m_dAngleEnd, 360.0);
  EXPECT_EQ(doc.m_dZoom, 1.0);
  EXPECT_EQ(doc.m_fZoom3D, 1.0f);
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(doc.GetTitle().Bytes(), "Untitled");
  // Inherited by the new document.
  EXPECT_EQ(doc.m_nPathType, 0);
  EXPECT_EQ(doc.m_nResultCsys, 0);
  EXPECT_EQ(doc.m_dTiltAlpha, 10.0);
  EXPECT_EQ(doc.m_dTiltBeta, 20.0);
  EXPECT_EQ(doc.m_dTiltGamma, 30.0);
  EXPECT_EQ(doc.m_dAccuracy, 1e-6);
  EXPECT_EQ(doc.m_nForceDivR, 50u);
  EXPECT_EQ(doc.m_nGrid, 2);
  EXPECT_EQ(doc.m_nWaveUpper, 7u);
  EXPECT_EQ(doc.m_pColourNames[0], "Red");
}

TEST(DocumentState, DescriptionOfAnalysis) {
  ScopedDataHome home;
  CQuelix2EDoc doc;
  ScopedTestMagnets magnets(&doc);
  RecordingView view;
  doc.AddView(&view);
  ScriptedUi ui;

  doc.OnDescriptionOfAnalysis();
  EXPECT_EQ(
      ui.MessageTexts(),
      std::vector<CString>{"Please define a magnet first before entering a text description !!!"});
  EXPECT_TRUE(ui.DialogsShown().empty());
  EXPECT_EQ(view.nUpdates, 0);

  PutComputedMagnet(doc, 2, 4, 10).m_strDescription = "old";
  ui.QueueDialog([](DialogSession& s) {
    EXPECT_EQ(s.TemplateId(), 142u);
    EXPECT_EQ(s.Text(CBeschreibungDlg::kTextId), "old");
    s.SetText(CBeschreibungDlg::kTextId, "first line\r\nsecond line");
    s.PressCancel();
  });
  doc.OnDescriptionOfAnalysis();
  EXPECT_EQ(doc.m_pMagnet->m_strDescription, "old");
  EXPECT_FALSE(doc.IsModified());
  EXPECT_EQ(view.nUpdates, 0);

  ui.QueueDialog([](DialogSession& s) {
    s.SetText(CBeschreibungDlg::kTextId, std::string(1501, 'x'));
    EXPECT_EQ(s.Text(CBeschreibungDlg::kTextId).size(), 1500u);  // the 1501st cannot be typed
    EXPECT_TRUE(s.PressOk());
  });
  doc.OnDescriptionOfAnalysis();
  EXPECT_EQ(doc.m_pMagnet->m_strDescription, std::string(1500, 'x'));
  EXPECT_TRUE(doc.IsModified());
  EXPECT_EQ(view.nUpdates, 1);
  EXPECT_EQ(view.lastSender, nullptr);
  EXPECT_EQ(view.lastHint, 0);
  EXPECT_EQ(view.lastPHint, nullptr);
}

TEST(DocumentState, ViewsAndTheActiveDocument) {
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  CQuelix2EDoc other(CQuelix2EDoc::NoPersonalData{});
  RecordingView a, b;
  doc.AddView(&a);
  doc.AddView(&b);
  EXPECT_EQ(a.GetDocument(), &doc);
  doc.UpdateAllViews(&a);
  EXPECT_EQ(a.nUpdates, 0);
  EXPECT_EQ(b.nUpdates, 1);
  EXPECT_EQ(b.lastSender, &a);
  other.AddView(&b);  // moves the view
  EXPECT_EQ(b.GetDocument(), &other);
  EXPECT_EQ(doc.GetViews().size(), 1u);
  {
    RecordingView temporary;
    doc.AddView(&temporary);
  }
  EXPECT_EQ(doc.GetViews().size(), 1u);  // a destroyed view leaves its document

  const ActiveDocumentResolver previous = SetActiveDocumentResolver([&] { return &doc; });
  EXPECT_EQ(GetActiveDocument(), &doc);
  {
    ScopedActiveDocument scoped(&other);
    EXPECT_EQ(GetActiveDocument(), &other);
  }
  EXPECT_EQ(GetActiveDocument(), &doc);
  SetActiveDocumentResolver(nullptr);
  EXPECT_EQ(GetActiveDocument(), nullptr);
  SetActiveDocumentResolver(previous);
}

TEST(DocumentState, MagnetsComeOnlyFromTheInstalledFactory) {
  // The document names no magnet class: without a factory it makes none (a file then reads
  // as one of an unknown type); the program installs the type table.
  const auto previous = CQuelix2EDoc::SetMagnetFactory({});
  EXPECT_EQ(CQuelix2EDoc::CreateMagnet(2), nullptr);
  CQuelix2EDoc::SetMagnetFactory(CreateMagnetOfType);
  for (int nType : {1, 2, 18}) {
    std::unique_ptr<CMagnet> made(CQuelix2EDoc::CreateMagnet(nType));
    EXPECT_NE(made, nullptr) << nType;
  }
  for (int nType : {0, 19, -1}) EXPECT_EQ(CQuelix2EDoc::CreateMagnet(nType), nullptr) << nType;
  CQuelix2EDoc::SetMagnetFactory(previous);
}

TEST(DocumentState, TypeFactsComeOnlyFromTheInstalledTable) {
  // Without the type table the document knows no input command and only the plain facts;
  // with it, what the table's rows say.
  const auto previous = CQuelix2EDoc::SetMagnetTypeFacts({});
  CQuelix2EDoc doc{CQuelix2EDoc::NoPersonalData{}};
  {
    ScriptedUi ui;
    EXPECT_FALSE(doc.OnMagnetInput(2));
    EXPECT_TRUE(ui.DialogsShown().empty());
  }
  EXPECT_FALSE(CQuelix2EDoc::FactsOfType(5).bOldFilesOnStraightPath);
  EXPECT_EQ(CQuelix2EDoc::FactsOfType(6).nFieldComponents, 3);
  CQuelix2EDoc::SetMagnetTypeFacts(MagnetTypeFactsOf);
  {
    ScopedActiveDocument active(&doc);
    ScriptedUi ui;
    ui.QueueDialog([](DialogSession& s) { s.PressCancel(); });
    EXPECT_TRUE(doc.OnMagnetInput(2));
    EXPECT_EQ(ui.DialogsShown().size(), 1u);
  }
  EXPECT_TRUE(CQuelix2EDoc::FactsOfType(5).bOldFilesOnStraightPath);
  EXPECT_EQ(CQuelix2EDoc::FactsOfType(6).nFieldComponents, 2);
  EXPECT_EQ(CQuelix2EDoc::FactsOfType(19).input, nullptr);
  CQuelix2EDoc::SetMagnetTypeFacts(previous);
}

TEST(DocumentState, SaveChangesPrompt) {
  TempFolder folder;
  CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
  ScopedTestMagnets magnets(&doc);
  ScriptedUi ui;
  EXPECT_TRUE(doc.SaveModified());  // not modified: no question
  EXPECT_TRUE(ui.MessageTexts().empty());
  PutComputedMagnet(doc, 2, 4, 3);
  doc.SetModifiedFlag(TRUE);
  ui.QueueAnswer(IDCANCEL);
  EXPECT_FALSE(doc.SaveModified());
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{"Save changes to Untitled?"});
  ui.QueueAnswer(IDNO);
  EXPECT_TRUE(doc.SaveModified());
  ui.QueueAnswer(IDYES);
  ui.QueueFile(folder.File("prompted.qlx"));
  EXPECT_TRUE(doc.SaveModified());
  EXPECT_EQ(folder.Entries(), std::vector<std::string>{"prompted.qlx"});
  EXPECT_FALSE(doc.IsModified());
}

}  // namespace
