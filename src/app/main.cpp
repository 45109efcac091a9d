// Program entry: the application's start-up, its message loop and its shutdown.
#include <QApplication>

#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/CQuelix2EApp.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The document makes the magnets of the files it reads, runs the input commands and reads
  // what it needs of each type from the type table.
  InstallMagnetTypeTable();
  // The application routes its commands and lays out its menus and bars by its command table.
  InstallApplicationCommands();
  std::vector<std::string> args;
  for (const QString& a : QCoreApplication::arguments()) args.push_back(a.toStdString());
  if (!theApp.InitInstance(args)) return theApp.ExitCode();
  const int nResult = app.exec();
  theApp.ExitInstance();
  return nResult;
}
