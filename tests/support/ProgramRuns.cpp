#include "support/ProgramRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>

namespace {

// The program as `user` can start it: the build's own; where a folder above it is closed to that
// user (a checkout in a private home, or in mkdtemp's folder of mode 0700), a copy in `home`,
// which the user reaches, with the effect file the 3D view reads beside it. Empty, with `why`
// set, where no copy could be made.
QString ProgramFor(const OrdinaryUser& user, const TempFolder& home, std::string& why) {
  namespace fs = std::filesystem;
  const fs::path built =
      QFile::encodeName(QCoreApplication::applicationDirPath() + QStringLiteral("/.."))
          .toStdString();
  const fs::path program = built / "Quelix2E";
  if (RunAsOrdinaryUser(user, [&] { return std::to_string(::access(program.c_str(), X_OK)); }) ==
      "0")
    return QFile::decodeName(program.c_str());
  const fs::path copies = home.File("program");
  std::error_code error;
  fs::create_directories(copies, error);
  for (const char* file : {"Quelix2E", "light.fxo"})
    if (!error && !fs::exists(copies / file)) fs::copy_file(built / file, copies / file, error);
  if (error) {
    why = "the program cannot be copied to " + copies.string() + ": " + error.message();
    return {};
  }
  return QFile::decodeName((copies / "Quelix2E").c_str());
}

// The program as the run of `settings` can start it (ProgramFor where it is another user's);
// empty, with `why` set, where there is none.
QString ProgramOf(const TempFolder& home, const RunSettings& settings, std::string& why) {
  return settings.user && settings.user->uid != ::geteuid()
             ? ProgramFor(*settings.user, home, why)
             : QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
}

// `program` started with `args` for the run of `settings`, its folders in `home`.
std::unique_ptr<QProcess> Start(const QString& program, const TempFolder& home,
                                const QStringList& args, const RunSettings& settings) {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  // Another user's run has a runtime folder of its own: the toolkit refuses one it does not own.
  if (settings.user && settings.user->uid != ::geteuid())
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.File("runtime")));
  for (const QString& name : settings.unset) env.remove(name);
  for (const QString& variable : settings.set)
    env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  auto child = std::make_unique<QProcess>();
  child->setProcessEnvironment(env);
  std::optional<OrdinaryUser> user = settings.user;
  if (user && user->uid == ::geteuid()) user.reset();
  if (user || settings.prepare)
    child->setChildProcessModifier([user, prepare = settings.prepare] {
      if (prepare && !prepare()) ::_exit(127);
      if (user &&
          (::setgroups(1, &user->gid) != 0 || ::setgid(user->gid) != 0 || ::setuid(user->uid) != 0))
        ::_exit(127);
    });
  child->start(program, args);
  return child;
}

}  // namespace

std::unique_ptr<QProcess> StartProgram(const TempFolder& home, const QStringList& args,
                                       const RunSettings& settings) {
  std::string why;  // (where there is no program, it does not start, as EndsOf says)
  return Start(ProgramOf(home, settings, why), home, args, settings);
}

std::vector<Ended> EndsOf(const std::vector<std::unique_ptr<QProcess>>& children, int nLimitMs) {
  QElapsedTimer started;
  started.start();
  std::vector<Ended> ended;
  for (const auto& child : children) {
    // A child whose end an event loop of the test's took in meanwhile is no longer running, and
    // waitForFinished() then says false at once, as for one that did not end.
    const bool bEnded =
        child->state() == QProcess::NotRunning && child->error() != QProcess::FailedToStart;
    if (!bEnded && !child->waitForFinished(std::max(1, nLimitMs - int(started.elapsed())))) {
      std::string why = "the program did not end";
      if (child->error() == QProcess::FailedToStart)
        why = "the program did not start: " + child->errorString().toStdString();
      child->kill();
      child->waitForFinished();
      ended.push_back({-1, why});
      continue;
    }
    ended.push_back({child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1,
                     QString::fromLocal8Bit(child->readAllStandardError()).toStdString()});
  }
  return ended;
}

std::vector<Ended> RunPrograms(const TempFolder& home, const std::vector<QStringList>& args,
                               int nLimitMs, const RunSettings& settings) {
  std::string why;
  const QString program = ProgramOf(home, settings, why);
  if (program.isEmpty()) return std::vector<Ended>(args.size(), Ended{-1, why});
  std::vector<std::unique_ptr<QProcess>> children;
  for (const QStringList& a : args) children.push_back(Start(program, home, a, settings));
  return EndsOf(children, nLimitMs);
}
