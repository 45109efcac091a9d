// The desktop registration of the document file type: the files written and the quoting of
// the program's path in the desktop entry.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <utility>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "app/FileTypeRegistration.h"
#include "support/DocumentTestSupport.h"
#include "support/OrdinaryUser.h"
#include "support/ProgramRuns.h"

namespace file_type_registration_test {

// A launcher's reading of an Exec value as the desktop-entry format states it, written apart
// from the program's writing: the string escapes first (\s \n \t \r \\), then the arguments
// (separated by blanks; a reserved character only inside double quotes, where ", `, $ and a
// backslash follow a backslash), then each argument's field codes (%% a percent sign, %f the file).
// Empty where the value breaks a rule.
std::vector<std::string> ExecArguments(const std::string& value, const std::string& file) {
  std::string line;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\') {
      line += value[i];
      continue;
    }
    if (++i == value.size()) return {};
    const char c = value[i];
    // clang-format off
    if (c == 's') line += ' ';
    else if (c == 'n') line += '\n';
    else if (c == 't') line += '\t';
    else if (c == 'r') line += '\r';
    else if (c == '\\') line += '\\';
    else return {};
    // clang-format on
  }
  const std::string reserved = " \t\n\"'\\><~|&;$*?#()`";
  std::vector<std::string> words;
  std::string word;
  bool inWord = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (c == ' ') {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else if (c == '"') {
      inWord = true;
      for (++i;; ++i) {
        if (i == line.size()) return {};
        if (line[i] == '"') break;
        if (line[i] == '\\') {
          if (++i == line.size() || std::string("\"`$\\").find(line[i]) == std::string::npos)
            return {};
        }
        word += line[i];
      }
    } else if (reserved.find(c) != std::string::npos) {
      return {};
    } else {
      inWord = true;
      word += c;
    }
  }
  if (inWord) words.push_back(word);
  std::vector<std::string> arguments;
  for (const std::string& w : words) {
    std::string argument;
    for (size_t i = 0; i < w.size(); ++i) {
      if (w[i] != '%') {
        argument += w[i];
        continue;
      }
      if (++i == w.size()) return {};
      // clang-format off
      if (w[i] == '%') argument += '%';
      else if (w[i] == 'f') argument += file;
      else return {};
      // clang-format on
    }
    arguments.push_back(argument);
  }
  return arguments;
}

// xdg-open's own launcher (outside GNOME, KDE and the like) reads the line by its blanks
// alone: the first word is the program, a word "%f" the file.
std::vector<std::string> BlankSeparatedArguments(const std::string& value,
                                                 const std::string& file) {
  std::vector<std::string> arguments;
  std::istringstream words(value);
  for (std::string word; words >> word;) arguments.push_back(word == "%f" ? file : word);
  return arguments;
}

}  // namespace file_type_registration_test

TEST(FileTypeRegistration, ALauncherReadsTheExecLineAsTheProgramAndTheFile) {
  using namespace file_type_registration_test;
  const std::string file = "/home/anna/Mein Ordner/doc 1.qlx";
  struct Case {
    const char* name;
    std::string path;
    bool plain;  // nothing to quote: a launcher that splits at blanks alone reads it too
  };
  const Case cases[] = {
      {"plain", "/usr/bin/Quelix2E", true},
      {"umlaut", "/home/jörg/Programme/Quelix2E", true},
      {"blank", "/opt/my apps/Quelix2E", false},
      {"quote", "/opt/\"Q\"/it's/Quelix2E", false},
      {"dollar", "/opt/$HOME/Q`x`/Quelix2E", false},
      {"percent", "/opt/100%f/%%u/Quelix2E", false},
      {"backslash", "/opt/back\\slash\\\\/Quelix2E", false},
      {"reserved", "/opt/a>b<c~d|e&f;g*h?i#j(k)/Quelix2E", false},
      {"tab and line end", "/opt/tab\there/new\nline/Quelix2E", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string line = DesktopExecLine(c.path);
    EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    EXPECT_EQ(ExecArguments(line, file), (std::vector<std::string>{c.path, file})) << line;
    if (c.plain) {
      EXPECT_EQ(BlankSeparatedArguments(line, file), (std::vector<std::string>{c.path, file}))
          << line;
    }
  }
}

TEST(FileTypeRegistration, WritesTheMimeTypeAndTheDesktopEntry) {
  QTemporaryDir dir;
  ASSERT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  QFile mime(dir.path() + QStringLiteral("/mime/packages/quelix2e.xml"));
  ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
  const QByteArray mimeText = mime.readAll();
  EXPECT_TRUE(mimeText.contains("<glob pattern=\"*.qlx\"/>"));
  EXPECT_TRUE(mimeText.contains(kDocumentMimeType));
  QFile desktop(dir.path() + QStringLiteral("/applications/quelix2e.desktop"));
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  const QByteArray entry = desktop.readAll();
  EXPECT_TRUE(entry.contains("Exec=/usr/bin/Quelix2E %f\n"));
  EXPECT_TRUE(entry.contains(QByteArray("MimeType=") + kDocumentMimeType + ";\n"));
  EXPECT_TRUE(entry.contains("Icon=quelix2e\n"));
  EXPECT_TRUE(mimeText.contains("<icon name=\"application-x-quelix-document\"/>"));
  for (const char* icon : {"/icons/hicolor/48x48/apps/quelix2e.png",
                           "/icons/hicolor/48x48/mimetypes/application-x-quelix-document.png"})
    EXPECT_FALSE(QImage(dir.path() + QString::fromLatin1(icon)).isNull()) << icon;
  // Registering again with the same program leaves the files as they are.
  EXPECT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  EXPECT_FALSE(RegisterFileType(std::string(), "/usr/bin/Quelix2E"));
}

// "-register" from a script or over ssh, where no display is: the program needs no window for
// it. It writes the MIME type, the desktop entry starting itself and both icons, and ends with
// 0; "-unregister" there removes them again. (The toolkit's display connection would abort it.)
TEST(FileTypeRegistration, TheProgramRegistersWithoutADisplay) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
  ASSERT_TRUE(QFileInfo::exists(program)) << "the program is built beside the tests' folder";
  QTemporaryDir dir;
  const QString data = dir.path() + QStringLiteral("/data");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    env.remove(QString::fromLatin1(name));
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.path() + QStringLiteral("/config"));
  const auto run = [&](const QString& command) {
    QProcess child;
    child.setProcessEnvironment(env);
    child.start(program, {command});
    ASSERT_TRUE(child.waitForFinished(60000)) << "the program did not end";
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit)
        << child.readAllStandardError().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
  };
  const char* const files[] = {"/mime/packages/quelix2e.xml", "/applications/quelix2e.desktop",
                               "/icons/hicolor/48x48/apps/quelix2e.png",
                               "/icons/hicolor/48x48/mimetypes/application-x-quelix-document.png"};
  run(QStringLiteral("-register"));
  for (const char* file : files) EXPECT_TRUE(QFile::exists(data + QString::fromLatin1(file)));
  QFile desktop(data + QString::fromLatin1(files[1]));
  ASSERT_TRUE(desktop.open(QIODevice::ReadOnly));
  // clang-format off
  EXPECT_TRUE(desktop.readAll().contains(
      "Exec=" + QByteArray::fromStdString(DesktopExecLine(
                    QFileInfo(program).canonicalFilePath().toStdString())) + "\n"));
  // clang-format on
  EXPECT_FALSE(QImage(data + QString::fromLatin1(files[2])).isNull());
  run(QStringLiteral("-unregister"));
  for (const char* file : files) EXPECT_FALSE(QFile::exists(data + QString::fromLatin1(file)));
}

// "-register" and "-unregister" where no data folder is known (HOME not set or empty, nor
// XDG_DATA_HOME): each ends with status 1 and says why on standard error. Nothing goes to the
// root folder, which the toolkit takes for a home that is not set (root could write there).
TEST(FileTypeRegistration, TheProgramSaysSoWhereNoHomeIsSet) {
  const TempFolder home;
  struct Case {
    const char* command;
    std::string first;
    RunSettings settings;
  };
  const Case cases[] = {
      {"-unregister",
       kFileTypeNotUnregistered,
       {.unset = {QStringLiteral("XDG_DATA_HOME")}, .set = {QStringLiteral("HOME=")}}},
      {"-register",
       kFileTypeNotRegistered,
       {.unset = {QStringLiteral("HOME"), QStringLiteral("XDG_DATA_HOME")}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::vector<Ended> ended =
        RunPrograms(home, {{QString::fromLatin1(c.command)}}, 60000, c.settings);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].nStatus, 1);
    EXPECT_EQ(ended[0].errors,
              c.first + "\nNo data folder: neither HOME nor XDG_DATA_HOME is set.\n");
  }
  EXPECT_FALSE(QFile::exists(QStringLiteral("/.local/share/applications/quelix2e.desktop")));
}

// "-register" and "-unregister" where the applications folder cannot be written: each ends with
// status 1 and names the desktop entry with the system's reason on standard error, and does what
// it can with the other files. Root may write any folder, so the program runs as an ordinary
// user.
TEST(FileTypeRegistration, TheProgramSaysWhyAFolderRefusedIt) {
  const TempFolder home;
  std::string why;
  const std::optional<OrdinaryUser> user = OrdinaryUserOf(home.Path(), why);
  if (!user) GTEST_SKIP() << why;
  const std::string applications = home.File("data/applications");
  const std::string entry = applications + "/quelix2e.desktop";
  const std::string mime = home.File("data/mime/packages/quelix2e.xml");
  ASSERT_EQ(RunAsOrdinaryUser(*user,
                              [&] {
                                std::error_code error;
                                std::filesystem::create_directories(applications, error);
                                return error.message();
                              }),
            std::error_code().message());
  const auto run = [&](const char* command, mode_t mode) {
    EXPECT_EQ(::chmod(applications.c_str(), mode), 0);
    const std::vector<Ended> ended =
        RunPrograms(home, {{QString::fromLatin1(command)}}, 60000, {.user = user});
    ::chmod(applications.c_str(), 0755);
    return ended.empty() ? Ended{-1, ""} : ended[0];
  };
  const std::string refused = entry + ": " + SystemReasonShown(EACCES) + "\n";
  const Ended notRegistered = run("-register", 0555);
  EXPECT_EQ(notRegistered.nStatus, 1);
  EXPECT_EQ(notRegistered.errors, kFileTypeNotRegistered + ("\n" + refused));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(mime)));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(entry)));

  const Ended registered = run("-register", 0755);
  EXPECT_EQ(registered.nStatus, 0);
  EXPECT_EQ(registered.errors, "");
  const Ended notUnregistered = run("-unregister", 0555);
  EXPECT_EQ(notUnregistered.nStatus, 1);
  EXPECT_EQ(notUnregistered.errors, kFileTypeNotUnregistered + ("\n" + refused));
  EXPECT_FALSE(QFile::exists(QString::fromStdString(mime)));
  EXPECT_TRUE(QFile::exists(QString::fromStdString(entry)));
}

// Stand-ins for the desktop's database tools on PATH: each notes its name and arguments and
// makes its cache in the folder it is given, as the tool does.
class FakeDesktopTools {
 public:
  FakeDesktopTools() {
    const char* path = std::getenv("PATH");
    m_oldPath = path ? path : "";
    for (auto [tool, cache] : {std::pair{"update-mime-database", "mime.cache"},
                               std::pair{"update-desktop-database", "mimeinfo.cache"}}) {
      const QString file = m_bin.path() + QLatin1Char('/') + QString::fromLatin1(tool);
      QFile script(file);
      script.open(QIODevice::WriteOnly);
      script.write("#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"" + Log().toUtf8() +
                   "\"\ntouch \"$1/" + cache + "\"\n");
      script.close();
      script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ::setenv("PATH", (m_bin.path().toStdString() + ":" + m_oldPath).c_str(), 1);
  }
  ~FakeDesktopTools() { ::setenv("PATH", m_oldPath.c_str(), 1); }
  QString Log() const { return m_bin.path() + QStringLiteral("/calls.log"); }
  QStringList Calls() const {
    QFile f(Log());
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  }
  void Clear() const { QFile::remove(Log()); }

 private:
  QTemporaryDir m_bin;
  std::string m_oldPath;
};

TEST(FileTypeRegistration, RefreshesTheDesktopDatabasesWhenSomethingChanged) {
  FakeDesktopTools tools;
  QTemporaryDir dir;
  const std::string root = dir.path().toStdString();
  ASSERT_TRUE(RegisterFileType(root, "/usr/bin/Quelix2E"));
  EXPECT_EQ(tools.Calls(), (QStringList{QStringLiteral("update-mime-database ") + dir.path() +
                                            QStringLiteral("/mime"),
                                        QStringLiteral("update-desktop-database ") + dir.path() +
                                            QStringLiteral("/applications")}));
  // Nothing changed: nothing to refresh.
  tools.Clear();
  ASSERT_TRUE(RegisterFileType(root, "/usr/bin/Quelix2E"));
  EXPECT_TRUE(tools.Calls().isEmpty());
  // Another program path changes the entry.
  ASSERT_TRUE(RegisterFileType(root, "/opt/Quelix2E"));
  EXPECT_EQ(tools.Calls().size(), 2);
  // A cache that is missing (its tool installed after the first start) is made, though nothing
  // changed; the other is left alone.
  tools.Clear();
  ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/applications/mimeinfo.cache")));
  ASSERT_TRUE(RegisterFileType(root, "/opt/Quelix2E"));
  EXPECT_EQ(tools.Calls(), QStringList{QStringLiteral("update-desktop-database ") + dir.path() +
                                       QStringLiteral("/applications")});
  tools.Clear();
  ASSERT_TRUE(QFile::remove(dir.path() + QStringLiteral("/mime/mime.cache")));
  ASSERT_TRUE(RegisterFileType(root, "/opt/Quelix2E"));
  EXPECT_EQ(tools.Calls(), QStringList{QStringLiteral("update-mime-database ") + dir.path() +
                                       QStringLiteral("/mime")});

  // Unregistering removes every file and refreshes again.
  tools.Clear();
  ASSERT_TRUE(UnregisterFileType(root));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/mime/packages/quelix2e.xml")));
  EXPECT_FALSE(QFile::exists(dir.path() + QStringLiteral("/applications/quelix2e.desktop")));
  EXPECT_FALSE(
      QFile::exists(dir.path() + QStringLiteral("/icons/hicolor/48x48/apps/quelix2e.png")));
  EXPECT_EQ(tools.Calls().size(), 2);
}

TEST(FileTypeRegistration, SaysNothingWithoutTheTools) {
  const char* path = std::getenv("PATH");
  const std::string oldPath = path ? path : "";
  QTemporaryDir empty;
  ::setenv("PATH", empty.path().toStdString().c_str(), 1);
  QTemporaryDir dir;
  EXPECT_TRUE(RegisterFileType(dir.path().toStdString(), "/usr/bin/Quelix2E"));
  EXPECT_TRUE(UnregisterFileType(dir.path().toStdString()));
  ::setenv("PATH", oldPath.c_str(), 1);
}

// xdg-open in a session without a desktop environment (its own launcher) opens a document with
// the program the registration names, once the desktop's caches are made: here they are gone
// after the first registration, as where their tools came later, and the next registration,
// which changes no file, makes them again. The program is a script that notes its arguments,
// so that the entry is tested, not the window.
TEST(FileTypeRegistration, XdgOpenOutsideADesktopStartsTheRegisteredProgram) {
  QStringList missing;
  for (const char* tool :
       {"xdg-open", "xdg-mime", "mimetype", "update-mime-database", "update-desktop-database"})
    if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
      missing << QString::fromLatin1(tool);
  if (!missing.isEmpty())
    GTEST_SKIP() << "needs " << missing.join(QStringLiteral(", ")).toStdString()
                 << " (xdg-utils, libfile-mimeinfo-perl, shared-mime-info, desktop-file-utils)";
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  // xdg-open's launcher reads the program's path up to its first blank and takes no quotes
  // (nor a doubled %), so the script lies where its path needs none.
  const QString program = dir.path() + QStringLiteral("/bin/Quelix2E");
  if (program.contains(QRegularExpression(QStringLiteral("[\\s\"'\\\\><~|&;$*?#()`%]"))))
    GTEST_SKIP() << "the temporary folder " << dir.path().toStdString()
                 << " holds a character that a desktop entry quotes, which xdg-open's own "
                    "launcher does not read";
  ASSERT_TRUE(QDir().mkpath(dir.path() + QStringLiteral("/bin")));
  QFile script(program);
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
  script.close();
  script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

  const QString home = dir.path() + QStringLiteral("/home");
  const QString data = home + QStringLiteral("/.local/share");
  ASSERT_TRUE(RegisterFileType(data.toStdString(), program.toStdString()));
  QDir mime(data + QStringLiteral("/mime"));
  for (const QString& made : mime.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
    if (made != QStringLiteral("packages")) {
      ASSERT_TRUE(QFileInfo(mime.filePath(made)).isDir()
                      ? QDir(mime.filePath(made)).removeRecursively()
                      : mime.remove(made));
    }
  }
  ASSERT_TRUE(QFile::remove(data + QStringLiteral("/applications/mimeinfo.cache")));
  ASSERT_TRUE(RegisterFileType(data.toStdString(), program.toStdString()));

  const QString folder = dir.path() + QStringLiteral("/Mein Ordner ü");
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString document = folder + QStringLiteral("/Probe 1.qlx");
  QFile file(document);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("QLX");
  file.close();

  // A private home and data folders, no desktop named, no session bus, no browser.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (const char* name :
       {"XDG_CURRENT_DESKTOP", "XDG_SESSION_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
        "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
        "XDG_MENU_PREFIX", "DBUS_SESSION_BUS_ADDRESS", "BROWSER", "WAYLAND_DISPLAY"})
    env.remove(QString::fromLatin1(name));
  const QString empty = dir.path() + QStringLiteral("/empty");
  ASSERT_TRUE(QDir().mkpath(empty));
  env.insert(QStringLiteral("HOME"), home);
  env.insert(QStringLiteral("XDG_DATA_HOME"), data);
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/.config"));
  env.insert(QStringLiteral("XDG_DATA_DIRS"), empty);
  env.insert(QStringLiteral("XDG_CONFIG_DIRS"), empty);
  // xdg-open opens a file by its type only where a display is named; it connects to none.
  if (!env.contains(QStringLiteral("DISPLAY")))
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
  QProcess open;
  open.setProcessEnvironment(env);
  open.setProcessChannelMode(QProcess::MergedChannels);
  open.start(QStringLiteral("xdg-open"), {document});
  ASSERT_TRUE(open.waitForFinished(60000));
  EXPECT_EQ(open.exitCode(), 0) << open.readAll().toStdString();
  QFile args(program + QStringLiteral(".args"));
  ASSERT_TRUE(args.open(QIODevice::ReadOnly)) << "the program did not start";
  EXPECT_EQ(QString::fromUtf8(args.readAll()), document + QLatin1Char('\n'));
}
