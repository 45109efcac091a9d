// A document in a folder whose path is no UTF-8 ("Archiv_\xC4\xD6", as older systems and shares
// write names), which Qt's dialogs cannot show or name: Save As and Print to File start in the
// nearest folder above it with the document's name, and that proposal, accepted as shown, stands
// for the document's own folder. Driven through Qt's file, print and message dialogs by keys.

#include <gtest/gtest.h>

#include <QAction>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QString>
#include <QStringList>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"
#include "app/CommandIds.h"
#include "app/CommandTable.h"
#include "app/PageViewWidget.h"
#include "support/AppGuiFixture.h"
#include "support/DialogGui.h"
#include "support/DocumentTestSupport.h"
#include "support/ForeignNames.h"
#include "support/PrintServer.h"
#include "support/QtFileDialogs.h"

namespace {

const std::string kLatin1Folder = "Archiv_\xC4\xD6";

// Whether `path` holds a PDF whole to its end, read by its bytes (Qt cannot name the file).
bool IsPdf(const std::string& path) {
  const std::vector<unsigned char> b = ReadBytes(path);
  const std::string text(b.begin(), b.end());
  return text.starts_with("%PDF-") && text.find("%%EOF") != std::string::npos && text.size() > 1000;
}

// Save As of the document: the file dialog starts in the folder above with the document's name,
// and Enter there (the proposal as shown) stands for the document's own file, so the question is
// the one for that file, its name in its own letters. No shows the dialog again where it was and
// writes nothing; yes saves the document in its own folder. The folder above holds an unrelated
// file of that name, which is neither replaced nor asked about. (Before, Enter wrote a copy into
// the folder above without a word and the window went on with that copy, or Qt asked about the
// unrelated file, and yes replaced it.)
TEST_F(AppFileTest, SaveAsAcceptedAsProposedStaysInTheDocumentsOwnFolder) {
  Start();
  const std::string folder = m_dir.File(kLatin1Folder);
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string sample = SaveSample("sample.qlx");
  for (const std::string& name : {std::string("rotor.qlx"), kJapaneseName}) {
    SCOPED_TRACE(name);
    const std::string own = folder + "/" + name, above = m_dir.File(name);
    std::filesystem::copy_file(sample, own);
    std::filesystem::copy_file(SeedDocumentFolder() / "type6-circle.qlx", above);  // unrelated
    const std::vector<unsigned char> ownBefore = ReadBytes(own), aboveBefore = ReadBytes(above);
    const std::vector<std::string> entries = m_dir.Entries();
    ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(own)));
    m_pDoc->m_pMagnet->m_strDescription = "changed";
    m_pDoc->SetModifiedFlag(TRUE);
    RealFileDialogs realFiles;
    RealMessageBoxes realBoxes;
    const std::string question = name + " already exists.\nDo you want to replace it?";

    std::vector<std::string> folders, asked;
    QStringList names;
    const DialogAnswer enter = [&](QDialog& w) {
      folders.push_back(FileDialogFolderShown(w));
      names << FileDialogName(w);
      AcceptTheNameShown(w);
    };
    AnswerDialogs({enter,
                   [&](QDialog& w) { asked.push_back(AnswerMessageBox(w, QMessageBox::No)); },
                   [&](QDialog& w) {
                     folders.push_back(FileDialogFolderShown(w));
                     names << FileDialogName(w);
                     w.reject();
                   }});
    theApp.Commands().Execute(ID_FILE_SAVE_AS);
    EXPECT_EQ(folders, std::vector<std::string>(2, m_dir.Path()));
    EXPECT_EQ(names, QStringList(2, QString::fromStdString(name)));
    EXPECT_EQ(asked, std::vector<std::string>{question});
    EXPECT_TRUE(m_pDoc->IsModified());
    EXPECT_EQ(ReadBytes(own), ownBefore);
    EXPECT_EQ(ReadBytes(above), aboveBefore);
    EXPECT_EQ(m_dir.Entries(), entries);

    asked.clear();
    AnswerDialogs(
        {enter, [&](QDialog& w) { asked.push_back(AnswerMessageBox(w, QMessageBox::Yes)); }});
    theApp.Commands().Execute(ID_FILE_SAVE_AS);
    EXPECT_EQ(asked, std::vector<std::string>{question});
    EXPECT_FALSE(m_pDoc->IsModified());
    EXPECT_EQ(m_pDoc->GetPathName().Bytes(), own);
    EXPECT_EQ(ReadBytes(above), aboveBefore);
    EXPECT_EQ(m_dir.Entries(), entries);
    CQuelix2EDoc back(CQuelix2EDoc::NoPersonalData{});
    ASSERT_TRUE(back.OnOpenDocument(FilePath(own)));
    EXPECT_EQ(back.m_pMagnet->m_strDescription, "changed");
  }
}

// Print to File of the document proposes its PDF in the folder above, as the print dialog can
// show it; accepted as proposed (Enter), the PDF is written into the document's own folder, and
// the folder above, which holds an unrelated rotor.pdf, is neither written (not even for a moment,
// as Qt's dialog makes and removes a file it checks) nor asked about. Printed again, the question
// is the one for the PDF in the document's folder: no keeps the print dialog open and the PDF as
// it was, yes prints over it, from File Print and from the print preview's Print button alike.
// (Before, Enter wrote the PDF into the folder above, or Qt asked about the unrelated PDF there,
// and yes replaced it.)
TEST_F(AppFileTest, PrintToFileAcceptedAsProposedStaysInTheDocumentsOwnFolder) {
  Start();
  const std::string folder = m_dir.File(kLatin1Folder);
  ASSERT_TRUE(std::filesystem::create_directory(folder));
  const std::string document = folder + "/rotor.qlx", pdf = folder + "/rotor.pdf";
  std::filesystem::copy_file(SaveSample("sample.qlx"), document);
  const std::string above = m_dir.File("rotor.pdf");
  WriteText(above, "an unrelated PDF");
  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(document)));
  Define(2);
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  const std::vector<std::string> entries = m_dir.Entries();
  RealMessageBoxes realBoxes;
  const std::string question = m_dir.Path() + "/Archiv_" + Replaced(2) +
                               "/rotor.pdf already exists.\nDo you want to overwrite it?";
  const QString line = QString::fromStdString(above);

  // Print to File chosen and Enter in the print dialog; `answer` for the question that may follow
  // (none: no question).
  std::vector<std::string> asked;
  const auto print = [&](QDialog& w, QMessageBox::StandardButton answer) {
    ASSERT_NE(qobject_cast<QPrintDialog*>(&w), nullptr);
    ChoosePrintToFile(w);
    EXPECT_EQ(PrintFileShown(w), line);
    if (answer != QMessageBox::NoButton)
      WhenDialogShows(
          [&asked, answer](QDialog& box) { asked.push_back(AnswerMessageBox(box, answer)); });
    Press(w, Qt::Key_Return);
    if (w.isVisible()) w.reject();  // kept open by the answer no
  };
  // File Print, at the first its message that no print server can be reached closed first, then
  // `print`.
  std::vector<std::string> said;
  const auto filePrint = [&](QMessageBox::StandardButton answer) {
    std::vector<DialogAnswer> answers;
    if (said.empty())
      answers.push_back(
          [&said](QDialog& box) { said.push_back(AnswerMessageBox(box, QMessageBox::Ok)); });
    answers.push_back([&print, answer](QDialog& w) { print(w, answer); });
    AnswerDialogs(answers);
    pWidget->Printing().OnFilePrint();
  };
  filePrint(QMessageBox::NoButton);
  EXPECT_TRUE(asked.empty());
  ASSERT_TRUE(IsPdf(pdf));
  EXPECT_EQ(ReadText(above), "an unrelated PDF");
  EXPECT_EQ(m_dir.Entries(), entries);
  EXPECT_EQ(FolderEntries(folder), (std::vector<std::string>{"rotor.pdf", "rotor.qlx"}));

  WriteText(pdf, "printed before");
  filePrint(QMessageBox::No);
  EXPECT_EQ(asked, std::vector<std::string>{question});
  EXPECT_EQ(ReadText(pdf), "printed before");

  asked.clear();
  filePrint(QMessageBox::Yes);
  EXPECT_EQ(asked, std::vector<std::string>{question});
  EXPECT_TRUE(IsPdf(pdf));
  EXPECT_EQ(said, std::vector<std::string>{kNoPrintServerSaid});  // (once a run)

  asked.clear();
  WriteText(pdf, "printed before");
  WhenDialogShows([&](QDialog& preview) {
    QAction* pPrint = PreviewPrintAction(preview);
    ASSERT_NE(pPrint, nullptr);
    WhenDialogShows([&](QDialog& w) { print(w, QMessageBox::Yes); });
    pPrint->trigger();  // returns when its print dialog is closed
    if (preview.isVisible()) preview.reject();
  });
  pWidget->Printing().OnFilePrintPreview();
  EXPECT_EQ(asked, std::vector<std::string>{question});
  EXPECT_TRUE(IsPdf(pdf));
  EXPECT_EQ(ReadText(above), "an unrelated PDF");
  EXPECT_EQ(m_dir.Entries(), entries);
}

// A document's name that is no UTF-8 gives the PDF its name's bytes: the print dialog shows it
// with U+FFFD, and the name accepted as shown is written by the document's own bytes, no file
// named with U+FFFD beside it. (Before, the PDF was made under the name as shown.)
TEST_F(AppFileTest, PrintToFileOfALatin1NamedDocumentTakesTheNamesBytes) {
  Start();
  const std::string document = SaveSample("Messung_\xE4\xF6\xFC.qlx");
  ASSERT_TRUE(theApp.OpenDocumentFile(FilePath(document)));
  Define(2);
  auto* pWidget = dynamic_cast<PageViewWidget*>(PageWidget());
  ASSERT_NE(pWidget, nullptr);
  QString shown;
  WhenDialogShows([&](QDialog& w) {
    ChoosePrintToFile(w);
    shown = PrintFileShown(w);
    Press(w, Qt::Key_Return);
  });
  ScriptedUi ui;
  pWidget->Printing().OnFilePrint();
  EXPECT_EQ(ui.MessageTexts(), std::vector<CString>{kNoPrintServerSaid});
  EXPECT_EQ(shown.toStdString(), m_dir.File("Messung_" + Replaced(3) + ".pdf"));
  EXPECT_TRUE(IsPdf(m_dir.File("Messung_\xE4\xF6\xFC.pdf")));
  EXPECT_EQ(m_dir.Entries(),
            (std::vector<std::string>{"Messung_\xE4\xF6\xFC.pdf", "Messung_\xE4\xF6\xFC.qlx"}));
}

}  // namespace
