// The program's command line: switches, the shell command they ask for, and file names made
// absolute.
#include <gtest/gtest.h>

#include <QDir>

#include "app/CommandLine.h"

TEST(CommandLine, SwitchesAndTheirShellCommands) {
  const std::string cwd = QDir::currentPath().toStdString();
  struct Case {
    std::vector<std::string> args;
    CCommandLineInfo::ShellCommand command;
    bool bSplash;
    std::string file;
    std::string printer;
  };
  const Case cases[] = {
      {{}, CCommandLineInfo::FileNew, true, "", ""},
      {{"/abs/a.qlx"}, CCommandLineInfo::FileOpen, true, "/abs/a.qlx", ""},  // "/" is a path
      {{"rel/b.qlx"}, CCommandLineInfo::FileOpen, true, cwd + "/rel/b.qlx", ""},
      // A name whose bytes are no UTF-8 (Latin-1) keeps them.
      {{"./rel//Messung_\xE4\xF6\xFC.qlx"}, CCommandLineInfo::FileOpen, true,
       cwd + "/rel/Messung_\xE4\xF6\xFC.qlx", ""},
      {{"../c.qlx"}, CCommandLineInfo::FileOpen, true, QDir::cleanPath(QDir::currentPath() + QStringLiteral("/../c.qlx")).toStdString(), ""},
      {{"-p", "/d.qlx"}, CCommandLineInfo::FilePrint, false, "/d.qlx", ""},
      {{"/d.qlx", "-P"}, CCommandLineInfo::FilePrint, false, "/d.qlx", ""},
      {{"-pt", "/e.qlx", "Office"}, CCommandLineInfo::FilePrintTo, false, "/e.qlx", "Office"},
      {{"--register"}, CCommandLineInfo::AppRegister, false, "", ""},
      {{"-RegServer"}, CCommandLineInfo::AppRegister, false, "", ""},
      {{"-unregister"}, CCommandLineInfo::AppUnregister, false, "", ""},
      {{"-unregserver"}, CCommandLineInfo::AppUnregister, false, "", ""},
      {{"-Embedding"}, CCommandLineInfo::FileNew, false, "", ""},
      {{"-automation", "/f.qlx"}, CCommandLineInfo::FileOpen, false, "/f.qlx", ""},
      {{"-unknown", "/g.qlx"}, CCommandLineInfo::FileOpen, true, "/g.qlx", ""},
      {{"-p"}, CCommandLineInfo::FileNew, true, "", ""},  // nothing to print
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"Quelix2E"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CCommandLineInfo info = ParseCommandLine(args);
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_bShowSplash, c.bSplash);
    EXPECT_EQ(info.m_strFileName.Bytes(), c.file);
    EXPECT_EQ(info.m_strPrinterName, c.printer);
  }
}
