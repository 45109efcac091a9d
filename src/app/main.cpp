// Program entry: the application's start-up, its message loop and its shutdown.
#include <QApplication>

#include <string>
#include <vector>

#include "app/AppCommands.h"
#include "app/CQuelix2EApp.h"
#include "app/CommandLine.h"
#include "document/CQuelix2EDoc.h"
#include "magnets/Registry.h"

int main(int argc, char** argv) {
  // A command that runs without a window (a print, the file type's registration) draws on the
  // offscreen platform: it runs where no display is, or where the environment names one that is
  // not there (cron, an ssh session), which the toolkit would abort on.
  if (ParseCommandLine(std::vector<std::string>(argv, argv + argc)).RunsWithoutAWindow())
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // The document makes the magnets of the files it reads, runs the input commands and reads
  // what it needs of each type from the type table.
  InstallMagnetTypeTable();
  // The application routes its commands and lays out its menus and bars by its command table.
  InstallApplicationCommands();
  // The arguments as the system passed them, once the toolkit has taken its own: a file name
  // keeps its bytes (decoded to text, a name that is no UTF-8 would lose them).
  const std::vector<std::string> args(argv, argv + argc);
  if (!theApp.InitInstance(args)) return theApp.ExitCode();
  const int nResult = app.exec();
  theApp.ExitInstance();
  return nResult;
}
