#include "support/ProgramRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <memory>

std::vector<Ended> RunPrograms(const TempFolder& home, const std::vector<QStringList>& args,
                               int nLimitMs, const RunSettings& settings) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  // Another user's run has a runtime folder of its own: the toolkit refuses one it does not own.
  if (settings.user && settings.user->uid != ::geteuid())
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.File("runtime")));
  for (const QString& name : settings.unset) env.remove(name);
  for (const QString& variable : settings.set)
    env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
  std::vector<std::unique_ptr<QProcess>> children;
  QElapsedTimer started;
  started.start();
  for (const QStringList& a : args) {
    children.push_back(std::make_unique<QProcess>());
    children.back()->setProcessEnvironment(env);
    if (const std::optional<OrdinaryUser>& user = settings.user; user && user->uid != ::geteuid())
      children.back()->setChildProcessModifier([user = *user] {
        if (::setgroups(1, &user.gid) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0)
          ::_exit(127);
      });
    children.back()->start(program, a);
  }
  std::vector<Ended> ended;
  for (const auto& child : children) {
    if (!child->waitForFinished(std::max(1, nLimitMs - int(started.elapsed())))) {
      child->kill();
      child->waitForFinished();
      ended.push_back({-1, "the program did not end"});
      continue;
    }
    ended.push_back({child->exitStatus() == QProcess::NormalExit ? child->exitCode() : -1,
                     QString::fromLocal8Bit(child->readAllStandardError()).toStdString()});
  }
  return ended;
}
