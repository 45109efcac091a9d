#include "support/DialogWatch.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMessageBox>
#include <QThread>
#include <QTimer>

#include <string>

namespace {

int g_nExpecting = 0;  // the ExpectingDialogs alive

// The number of event loops running (QEventLoop::exec, a dialog's exec among them).
int LoopLevel() { return QThread::currentThread()->loopLevel(); }

// A dialog as a user reads it: its title and class, and a message box's text.
std::string Named(const QDialog& w) {
  std::string named =
      "\"" + w.windowTitle().toStdString() + "\" (" + w.metaObject()->className() + ")";
  if (const auto* pBox = qobject_cast<const QMessageBox*>(&w)) {
    named += ": " + pBox->text().toStdString();
    if (!pBox->informativeText().isEmpty()) named += "\n" + pBox->informativeText().toStdString();
  }
  return named;
}

// Judges the modal dialog `w`, shown unexpected while `nLevel` event loops ran, at the first
// turn of an event loop after: where that is a loop started since (its exec) and `w` is still
// the modal dialog on top, it holds the test.
void Judge(QDialog& w, int nLevel) {
  if (!w.isVisible() || QApplication::activeModalWidget() != &w || LoopLevel() <= nLevel) return;
  ADD_FAILURE() << "a dialog showed that the test does not expect (no script waited for it), and "
                   "was closed: "
                << Named(w);
  w.close();  // as its window's close button: a message box answers with its escape button
  if (w.isVisible()) w.reject();
}

class DialogWatch : public QObject {
 public:
  explicit DialogWatch(QObject* pParent) : QObject(pParent) {}

 protected:
  bool eventFilter(QObject* pObject, QEvent* pEvent) override {
    if (pEvent->type() != QEvent::Show || g_nExpecting > 0 || !pObject->isWidgetType())
      return false;
    auto* pDialog = qobject_cast<QDialog*>(pObject);
    if (pDialog == nullptr || !pDialog->isWindow() || !pDialog->isModal()) return false;
    // Looked at once its exec runs (a timer, which only an event loop's turn fires: a posted
    // call may be delivered while the dialog is being shown).
    QTimer::singleShot(1, pDialog, [pDialog, nLevel = LoopLevel()] { Judge(*pDialog, nLevel); });
    return false;
  }
};

}  // namespace

ExpectingDialogs::ExpectingDialogs() { ++g_nExpecting; }
ExpectingDialogs::~ExpectingDialogs() { --g_nExpecting; }

void WatchUnexpectedDialogs() { qApp->installEventFilter(new DialogWatch(qApp)); }
