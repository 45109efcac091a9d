/*
 * Keeps the owner in a QPointer, so a destroyed window reads back as null.
 */
#include "platform/ModalOwner.h"

#include <QPointer>
#include <QWidget>

namespace {

QPointer<QWidget>& Owner() {
  static QPointer<QWidget> owner;
  return owner;
}

}  // namespace

void SetModalOwner(QWidget* pWindow) { Owner() = pWindow; }

QWidget* ModalOwner() { return Owner(); }
