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
  // Registering the file type with the desktop opens no window: it runs where no display is
  // (from a script, over ssh), the toolkit drawing the icons on its offscreen platform. A print
  // from the command line shows no window either: where no display is, it prints from there.
  const CCommandLineInfo asked = ParseCommandLine(std::vector<std::string>(argv, argv + argc));
  const auto command = asked.m_nShellCommand;
  const bool bNoDisplay = qEnvironmentVariableIsEmpty("DISPLAY") &&
                          qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
                          qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
  if (command == CCommandLineInfo::AppRegister || command == CCommandLineInfo::AppUnregister ||
      (bNoDisplay &&
       (command == CCommandLineInfo::FilePrint || command == CCommandLineInfo::FilePrintTo)))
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
