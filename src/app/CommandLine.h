// The program's command line: switches in the form Linux users expect (a switch begins with
// "-" or "--" and is matched without regard to case; anything else, a leading "/" included,
// is a path), and the shell command they ask for.
//
//   (none)                       a new document
//   FILE                         open FILE
//   -p FILE                      print FILE on the default printer, then end
//   -pt FILE PRINTER             print FILE on the printer named PRINTER, then end
//   -register, -regserver        register the document file type with the desktop, then end
//   -unregister, -unregserver    remove that registration, then end
//   -embedding, -automation      no splash window
// Unknown switches are ignored. A file name is made absolute against the current folder, naming
// the file the system opens for it ("link/../x.qlx" goes back from the folder the link leads to).
#pragma once

#include <string>
#include <vector>

#include "platform/FilePath.h"

struct CCommandLineInfo {
  enum ShellCommand { FileNew, FileOpen, FilePrint, FilePrintTo, AppRegister, AppUnregister };
  ShellCommand m_nShellCommand = FileNew;
  bool m_bShowSplash = true;
  FilePath m_strFileName;        // absolute, clean, its bytes as given
  std::string m_strPrinterName;  // FilePrintTo

  // A print and a registration run with nobody at the screen (from a script, cron, an ssh
  // session): no window, no splash; the toolkit draws on its offscreen platform whatever
  // display the environment names, and what a message box would say goes to standard error.
  bool RunsWithoutAWindow() const;
};

// Reads the arguments (args[0] is the program).
CCommandLineInfo ParseCommandLine(const std::vector<std::string>& args);
