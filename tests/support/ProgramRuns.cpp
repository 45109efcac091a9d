#include "support/ProgramRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <memory>

std::vector<Ended> RunPrograms(const TempFolder& home, const std::vector<QStringList>& args,
                               int nLimitMs, const QStringList& unset) {
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../Quelix2E");
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.File("config")));
  env.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.File("data")));
  for (const QString& name : unset) env.remove(name);
  std::vector<std::unique_ptr<QProcess>> children;
  QElapsedTimer started;
  started.start();
  for (const QStringList& a : args) {
    children.push_back(std::make_unique<QProcess>());
    children.back()->setProcessEnvironment(env);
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
