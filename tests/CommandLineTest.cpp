// The program's command line: switches, the shell command they ask for, and file names made
// absolute, through links as the system takes them.
#include <gtest/gtest.h>

#include <QDir>

#include <unistd.h>

#include <filesystem>

#include "app/CommandLine.h"
#include "support/DocumentTestSupport.h"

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
      {{"./rel//Messung_\xE4\xF6\xFC.qlx"},
       CCommandLineInfo::FileOpen,
       true,
       cwd + "/rel/Messung_\xE4\xF6\xFC.qlx",
       ""},
      {{"../c.qlx"},
       CCommandLineInfo::FileOpen,
       true,
       QDir::cleanPath(QDir::currentPath() + QStringLiteral("/../c.qlx")).toStdString(),
       ""},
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

// A name is the file the system (and so the shell) opens for it: a ".." after a link goes back
// from the folder the link leads to, and stays after a link that leads nowhere; after any other
// name, one that is missing too, it drops that name. A link named without a ".." after it stays
// as named.
TEST(CommandLine, NamesThroughLinksAreTheFilesTheSystemOpens) {
  const TempFolder w;
  std::filesystem::create_directories(w.File("real/deep/proj/sub"));
  ASSERT_EQ(::symlink("real/deep/proj", w.File("link").c_str()), 0);
  ASSERT_EQ(::symlink("nowhere", w.File("gone").c_str()), 0);
  const std::string real =
      std::filesystem::canonical(w.Path()).string();  // the current folder's own path
  struct Case {
    std::string arg;
    std::string file;  // below `real`
  };
  const Case cases[] = {
      {"link/../x.qlx", "/real/deep/x.qlx"},
      {"link/../../x.qlx", "/real/x.qlx"},
      {"./link//doc.qlx", "/link/doc.qlx"},
      {"link/sub/../x.qlx", "/link/x.qlx"},
      {"real/deep/proj/../x.qlx", "/real/deep/x.qlx"},
      {"missing/../x.qlx", "/x.qlx"},
      {"gone/../x.qlx", "/gone/../x.qlx"},
      {"gone/../../x.qlx", "/gone/../../x.qlx"},
      {real + "/link/..", "/real/deep"},
  };
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(w.Path())));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arg);
    EXPECT_EQ(ParseCommandLine({"Quelix2E", c.arg}).m_strFileName.Bytes(), real + c.file);
  }
  QDir::setCurrent(previous);
  EXPECT_EQ(ParseCommandLine({"Quelix2E", "/../x.qlx"}).m_strFileName.Bytes(), "/x.qlx");
}
