// Program entry: the application's start-up, its message loop and its shutdown.
#include <QApplication>

#include <string>
#include <vector>

#include "app/CQuelix2EApp.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
  if (!theApp.InitInstance(args)) return theApp.ExitCode();
  const int nResult = app.exec();
  theApp.ExitInstance();
  return nResult;
}
