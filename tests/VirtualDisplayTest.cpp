// The tests' virtual X display (tests/support/on-virtual-display.sh), under which the test command
// runs every GUI test program: commands started at once each reach an X server of their own,
// which no client without the cookie reaches, and the server and the script's files go however
// the script ends. The commands check the server with xkbcomp (it comes with the X server), which
// reads the server's keymap and fails where it cannot connect.
#include <gtest/gtest.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The script on the command "sh -c COMMAND", with $TMPDIR in `tmp`, started in a session of its
// own: a signal to its process group reaches the script and its command, as Ctrl+C or the end of
// the test command does, and not this program. Where a test stops early, the group gets SIGTERM.
class ScriptRun : public QProcess {
 public:
  void Start(const QString& tmp, const QString& command) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), tmp);
    setProcessEnvironment(env);
    setChildProcessModifier([] { ::setsid(); });
    start(QStringLiteral(QUELIX_SOURCE_DIR "/tests/support/on-virtual-display.sh"),
          {QStringLiteral("-s"), QStringLiteral("-screen 0 640x480x24"), QStringLiteral("sh"),
           QStringLiteral("-c"), command});
  }
  void Signal(int signal) const { ::kill(-static_cast<pid_t>(processId()), signal); }
  ~ScriptRun() override {
    if (state() == QProcess::NotRunning) return;
    Signal(SIGTERM);
    waitForFinished(60000);
  }
};

// The first `n` lines the process writes, fewer where it ends first.
std::vector<std::string> FirstLines(QProcess& run, int n) {
  std::vector<std::string> lines;
  while (static_cast<int>(lines.size()) < n) {
    if (run.canReadLine()) {
      lines.push_back(run.readLine().trimmed().toStdString());
    } else if (!run.waitForReadyRead(60000)) {
      break;
    }
  }
  return lines;
}

// The X server among the processes below the process `pid` (the script), 0 where there is none.
pid_t ServerBelow(pid_t pid) {
  std::ifstream children("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) +
                         "/children");
  for (pid_t child; children >> child;) {
    std::ifstream comm("/proc/" + std::to_string(child) + "/comm");
    std::string name;
    if (std::getline(comm, name) && name == "Xvfb") return child;
    if (const pid_t below = ServerBelow(child)) return below;
  }
  return 0;
}

bool Gone(pid_t pid) { return ::kill(pid, 0) == -1 && errno == ESRCH; }

// A temporary folder with a blank in its path, as a user's may have.
struct BlankTmp {
  QTemporaryDir dir;
  QString path = dir.path() + QStringLiteral("/with blank");
  BlankTmp() { fs::create_directory(path.toStdString()); }
  bool Empty() const { return fs::is_empty(path.toStdString()); }
};

}  // namespace

// Four commands started at once, as ctest starts the GUI shards: each reaches a server on a
// display of its own with the cookie the script gives it, and none without it.
TEST(VirtualDisplay, CommandsStartedAtOnceEachReachAServerOfTheirOwn) {
  BlankTmp tmp;
  const QString command = QStringLiteral(
      "echo \"$DISPLAY\"; "
      "xkbcomp -xkb \"$DISPLAY\" /dev/null 2>/dev/null && echo reached; "
      "XAUTHORITY=/dev/null xkbcomp -xkb \"$DISPLAY\" /dev/null 2>/dev/null || echo refused; "
      "cat >/dev/null");
  ScriptRun runs[4];
  for (ScriptRun& run : runs) run.Start(tmp.path, command);
  std::set<std::string> displays;
  for (ScriptRun& run : runs) {
    const std::vector<std::string> lines = FirstLines(run, 3);
    ASSERT_EQ(lines.size(), 3u) << run.readAllStandardError().toStdString();
    SCOPED_TRACE(lines[0]);
    EXPECT_TRUE(displays.insert(lines[0]).second) << "a display two commands share";
    EXPECT_EQ(lines[1], "reached");
    EXPECT_EQ(lines[2], "refused");
  }
  for (ScriptRun& run : runs) {
    run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), 0);
  }
  EXPECT_TRUE(tmp.Empty());
}

// The script ends with its command's status, or the signal's (128 + its number) where a signal
// to its process group ends it; either way its server has ended before it and its files are
// gone from $TMPDIR.
TEST(VirtualDisplay, TheServerAndTheFilesGoHoweverTheScriptEnds) {
  BlankTmp tmp;
  struct Case {
    const char* name;
    int signal;  // 0: the command ends by itself
    int status;
  };
  const Case cases[] = {{"the command's exit", 0, 3},
                        {"SIGTERM", SIGTERM, 143},
                        {"SIGINT", SIGINT, 130},
                        {"SIGHUP", SIGHUP, 129}};
  ScriptRun runs[std::size(cases)];
  const QString command = QStringLiteral("echo \"$DISPLAY\"; read x; exit 3");
  for (ScriptRun& run : runs) run.Start(tmp.path, command);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    ScriptRun& run = runs[i];
    SCOPED_TRACE(c.name);
    ASSERT_EQ(FirstLines(run, 1).size(), 1u) << run.readAllStandardError().toStdString();
    const pid_t server = ServerBelow(static_cast<pid_t>(run.processId()));
    ASSERT_NE(server, 0);
    if (c.signal)
      run.Signal(c.signal);
    else
      run.closeWriteChannel();
    ASSERT_TRUE(run.waitForFinished(60000));
    EXPECT_EQ(run.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(run.exitCode(), c.status);
    EXPECT_TRUE(Gone(server));
  }
  EXPECT_TRUE(tmp.Empty());
}
