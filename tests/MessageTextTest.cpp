// The texts of the program's messages as the box shows them (UTF-8), each in its own letters:
// the program's own texts in code page 1252, a file's name whatever its bytes, and the system's
// reasons in the user's language and the locale's encoding.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <system_error>
#include <vector>

#include "document/CQuelix2EDoc.h"
#include "platform/Exceptions.h"
#include "platform/MessageText.h"
#include "support/DocumentTestSupport.h"
#include "support/ForeignNames.h"
#include "support/ScopedLocale.h"
#include "support/ScriptedUi.h"

namespace {

// The question before a document is left names its file as the window title shows it: in its
// own letters where its bytes are UTF-8, a byte that is no UTF-8 as U+FFFD; the text around it
// is the program's own. (The question took the name through the code page: "?" for every letter
// outside it, "?????.qlx" for the Japanese name, 251 of them for the long Latin-1 one.)
TEST(MessageTexts, TheQuestionBeforeLeavingADocumentNamesItsFileInItsOwnLetters) {
  ScopedDataHome dataHome;
  TempFolder folder;
  struct Case {
    const char* label;
    std::string name;
    std::string shown;
  };
  const std::string magnet = "\xF0\x9F\xA7\xB2 Magnet.qlx";  // U+1F9F2, beyond the 16-bit plane
  const std::string hebrew = "\xD7\x9E\xD7\x92\xD7\xA0\xD7\x98.qlx";
  const std::string latin1 = "Messung_\xE4\xF6\xFC.qlx";
  const std::string longLatin1 = std::string(251, '\xE4') + ".qlx";  // 255 bytes
  const Case cases[] = {
      {"Japanese", kJapaneseName, kJapaneseName},
      {"an emoji", magnet, magnet},
      {"Hebrew", hebrew, hebrew},
      {"Latin-1", latin1, "Messung_" + Replaced(3) + ".qlx"},
      {"Latin-1 of 255 bytes", longLatin1, Replaced(251) + ".qlx"},
      {"a degree sign in UTF-8", "Pol 90\xC2\xB0.qlx", "Pol 90\xC2\xB0.qlx"},
      {"the placeholder in the name", "Anteil %1.qlx", "Anteil %1.qlx"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    CQuelix2EDoc doc(CQuelix2EDoc::NoPersonalData{});
    ScopedTestMagnets magnets(&doc);
    ScriptedUi ui;
    PutComputedMagnet(doc, 2, 4, 5);
    doc.SetPathName(FilePath(folder.File(c.name)), FALSE);
    doc.SetModifiedFlag(TRUE);
    ui.QueueAnswer(IDCANCEL);
    EXPECT_FALSE(doc.SaveModified());
    EXPECT_EQ(ui.MessageTexts(), std::vector<std::string>{"Save changes to " + c.shown + "?"});
  }
}

// A message joins its parts each from its own encoding: the program's texts from the code page
// (the degree sign is its byte 0xB0), a name from its bytes.
TEST(MessageTexts, OwnTextsComeFromTheCodePageAndNamesFromTheirBytes) {
  EXPECT_EQ(
      CMessageText("Pole width [\xB0]: %1").Arg(CMessageText::Name(FilePath("90\xC2\xB0"))).Utf8(),
      "Pole width [\xC2\xB0]: 90\xC2\xB0");
  EXPECT_EQ((CMessageText("\x80 ") + CMessageText::Name(FilePath("\x80"))).Utf8(),
            "\xE2\x82\xAC " + Replaced(1));  // the euro sign, and a byte that is no UTF-8
}

// The system's reason for a refused save comes in the user's language and the locale's encoding
// (UTF-8, or Latin-1 in a locale of that encoding) and shows in its own letters, in the save's
// message and in an error of the C++ library alike. (Taken as code page 1252, the German reason
// showed "Auf dem GerÃ¤t ist kein Speicherplatz mehr verfÃ¼gbar".) A locale the system lacks is
// not checked; de_DE.UTF-8 and de_DE.ISO-8859-1 are made with localedef where missing, as CI does.
TEST(MessageTexts, ASystemReasonShowsInTheLocalesLanguageAndLetters) {
  struct Case {
    const char* locale;
    const char* noSpace;   // ENOSPC
    const char* tooLarge;  // EFBIG
  };
  const Case cases[] = {
      {"C", "No space left on device", "File too large"},
      {"de_DE.UTF-8", "Auf dem Ger\xC3\xA4t ist kein Speicherplatz mehr verf\xC3\xBCgbar",
       "Die Datei ist zu gro\xC3\x9F"},
      {"de_DE.ISO-8859-1", "Auf dem Ger\xC3\xA4t ist kein Speicherplatz mehr verf\xC3\xBCgbar",
       "Die Datei ist zu gro\xC3\x9F"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    const ScopedLocale locale(c.locale);
    if (!locale.IsSet()) continue;
    EXPECT_EQ(CMessageText::ReasonOf(ENOSPC).Utf8(), c.noSpace);
    EXPECT_EQ(SaveFailure(CMessageText::ReasonOf(EFBIG)).Message().Utf8(),
              std::string("Failed to save document.\n") + c.tooLarge);
    EXPECT_EQ(MessageOf(std::system_error(ENOSPC, std::system_category())).Utf8(), c.noSpace);
    // The program's own text beside it stays its own.
    EXPECT_EQ(MessageOf(CFileException(kFailedToOpenDocument)).Utf8(), "Failed to open document.");
  }
}

}  // namespace
