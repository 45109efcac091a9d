#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QString>

#include <cstdio>

#include "platform/ModalOwner.h"

namespace {

int ShowQtMessageBox(const CMessageText& text, unsigned type,
                     const CString& caption = kMessageBoxCaption) {
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
    // No widgets (a command-line run): nothing can be shown; take the first button.
    const unsigned buttons = type & MB_TYPEMASK;
    if (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) return IDYES;
    if (buttons == MB_ABORTRETRYIGNORE) return IDABORT;
    if (buttons == MB_RETRYCANCEL) return IDRETRY;
    return IDOK;
  }

  // The box belongs to the program's lasting window (ModalOwner), never to the active one. It
  // lives on the heap and is watched, so that not even its owner's deletion can free it under
  // exec().
  QPointer<QMessageBox> pBox = new QMessageBox(ModalOwner());
  QMessageBox& box = *pBox;
  box.setWindowTitle(QString::fromLatin1(caption.c_str()));
  // Its letters as they are: a name holding "<" is no markup.
  box.setTextFormat(Qt::PlainText);
  box.setText(QString::fromUtf8(text.Utf8()));
  switch (type & MB_ICONMASK) {
    case MB_ICONHAND: box.setIcon(QMessageBox::Critical); break;
    case MB_ICONQUESTION: box.setIcon(QMessageBox::Question); break;
    case MB_ICONEXCLAMATION: box.setIcon(QMessageBox::Warning); break;
    case MB_ICONASTERISK: box.setIcon(QMessageBox::Information); break;
    default: box.setIcon(QMessageBox::NoIcon); break;
  }

  // clang-format off
  struct Button { QMessageBox::StandardButton qt; int id; };
  // clang-format on
  std::vector<Button> buttons;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL: buttons = {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}}; break;
    case MB_ABORTRETRYIGNORE:
      buttons = {{QMessageBox::Abort, IDABORT},
                 {QMessageBox::Retry, IDRETRY},
                 {QMessageBox::Ignore, IDIGNORE}};
      break;
    case MB_YESNOCANCEL:
      buttons = {
          {QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    case MB_YESNO: buttons = {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}}; break;
    case MB_RETRYCANCEL:
      buttons = {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
      break;
    default: buttons = {{QMessageBox::Ok, IDOK}}; break;
  }
  QMessageBox::StandardButtons all;
  for (const Button& b : buttons) all |= b.qt;
  box.setStandardButtons(all);
  const std::size_t def = (type & MB_DEFMASK) >> 8;
  box.setDefaultButton(buttons[def < buttons.size() ? def : 0].qt);

  const int result = box.exec();
  delete pBox;  // nothing when the owner took it along
  for (const Button& b : buttons) {
    if (result == b.qt) return b.id;
  }
  // Closed without a button: Cancel where there is one, else the first button.
  for (const Button& b : buttons) {
    if (b.id == IDCANCEL) return IDCANCEL;
  }
  return buttons.front().id;
}

MessageBoxHandler& Handler() {
  static MessageBoxHandler handler;
  return handler;
}

}  // namespace

MessageBoxHandler SetMessageBoxHandler(MessageBoxHandler handler) {
  MessageBoxHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

int AnswerOnStandardError(const CMessageText& text, unsigned type) {
  std::fprintf(stderr, "%s\n", text.Utf8().c_str());
  std::fflush(stderr);
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
    case MB_YESNOCANCEL:
    case MB_RETRYCANCEL: return IDCANCEL;
    case MB_YESNO: return IDNO;
    case MB_ABORTRETRYIGNORE: return IDABORT;
    default: return IDOK;
  }
}

int AfxMessageBox(const CMessageText& text, unsigned type, unsigned /*helpId*/) {
  // Copy: a handler may replace itself while it runs.
  const MessageBoxHandler handler = Handler();
  return handler ? handler(text, type) : ShowQtMessageBox(text, type);
}

int AfxMessageBoxWithCaption(const CMessageText& text, const CString& caption, unsigned type) {
  const MessageBoxHandler handler = Handler();
  return handler ? handler(text, type) : ShowQtMessageBox(text, type, caption);
}
