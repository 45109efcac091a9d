// Program entry: starts the application object.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow w;
  w.setWindowTitle(QStringLiteral("Untitled - VX-Quelix 3.3"));
  w.show();
  return app.exec();
}
