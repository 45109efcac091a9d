// What Qt's file, print, preview and message dialogs show, and what a user does in them, for the
// GUI tests that drive those dialogs themselves (RealFileDialogs, RealMessageBoxes of DialogGui.h).
// The print dialogs' parts are found as the program finds them (app/PrintDialogInternals.h).
// Header-only: the programs that use it link QtTest.
#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QtTest/QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/PrintDialogInternals.h"
#include "support/DialogGui.h"
#include "support/DialogWatch.h"
#include "support/WaitForEvents.h"

// The name in the line of Qt's file dialog.
inline QString FileDialogName(QDialog& w) {
  auto* pEdit = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  return pEdit ? pEdit->text() : QStringLiteral("(no name line)");
}

// Enter pressed in the name line of Qt's file dialog, as a user accepts the name shown.
inline void AcceptTheNameShown(QDialog& w) {
  auto* pEdit = w.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
  ASSERT_NE(pEdit, nullptr);
  pEdit->setFocus();
  QTest::keyClick(pEdit, Qt::Key_Return);
}

// The folder Qt's file dialog shows.
inline std::string FileDialogFolderShown(QDialog& w) {
  auto* pFiles = qobject_cast<QFileDialog*>(&w);
  return pFiles ? pFiles->directory().absolutePath().toStdString() : "(no file dialog)";
}

// The line of the PDF file in Qt's print dialog, when "Print to File" is chosen there.
inline QString PrintFileShown(QDialog& w) {
  const QLineEdit* pEdit = PrintFileLine(w);
  return pEdit ? pEdit->text() : QStringLiteral("(no file line)");
}

// "Print to File (PDF)" chosen in Qt's print dialog as a user chooses it, by keys in the list of
// printers (where it comes last), whatever printers the print system has; and, where `file` is
// given, that file typed into its line.
inline void ChoosePrintToFile(QDialog& w, const QString& file = QString()) {
  QComboBox* pPrinters = PrinterList(w);
  ASSERT_NE(pPrinters, nullptr);
  pPrinters->setFocus();
  QTest::keyClick(pPrinters, Qt::Key_End);
  ASSERT_EQ(pPrinters->currentIndex(), pPrinters->count() - 1);
  if (file.isEmpty()) return;
  QLineEdit* pEdit = PrintFileLine(w);
  ASSERT_NE(pEdit, nullptr);
  pEdit->setFocus();
  pEdit->selectAll();
  TypeLetters(file, pEdit);
}

// A printer's queue chosen in Qt's print dialog, by typing its name in the list of printers.
inline void ChoosePrinter(QDialog& w, const QString& name) {
  QComboBox* pPrinters = PrinterList(w);
  ASSERT_NE(pPrinters, nullptr);
  pPrinters->setFocus();
  QTest::keyClicks(pPrinters, name);
  ASSERT_EQ(pPrinters->currentText(), name);
}

// The printers the print dialog `w` lists (Print to File last, below a separator where queues
// are listed above it).
inline QStringList PrintersListed(QDialog& w) {
  QStringList printers;
  if (const QComboBox* pPrinters = PrinterList(w))
    for (int i = 0; i < pPrinters->count(); ++i) printers << pPrinters->itemText(i);
  return printers;
}

// Runs `drive` on the Properties page of the print dialog `w` (its own modal dialog) once it
// is on the screen; given up, a failure, where none comes within the waiting limit.
inline void WhenPropertiesShow(QDialog& w, std::function<void(QDialog&)> drive) {
  auto* pLook = new QTimer(&w);
  QElapsedTimer since;
  since.start();
  auto waiting = std::make_shared<std::optional<ExpectingDialogs>>(std::in_place);
  QObject::connect(pLook, &QTimer::timeout, &w, [pLook, &w, drive, since, waiting] {
    for (QDialog* pPage : w.findChildren<QDialog*>()) {
      if (IsPrintPropertiesPage(*pPage) && Exposed(pPage)) {
        pLook->deleteLater();
        pLook->stop();
        waiting->reset();
        drive(*pPage);
        return;
      }
    }
    if (since.elapsed() > kWaitLimitMs) {
      pLook->deleteLater();
      pLook->stop();
      waiting->reset();
      ADD_FAILURE() << "the print dialog's Properties did not show";
    }
  });
  pLook->start(20);
}

// The button `text` of Qt's print preview ("Print", "Page setup"; nullptr, and a failure, where
// `preview` is none).
inline QAction* PreviewAction(QDialog& preview, const QString& text) {
  if (qobject_cast<QPrintPreviewDialog*>(&preview) == nullptr) {
    ADD_FAILURE() << "no print preview: " << preview.metaObject()->className();
    return nullptr;
  }
  for (QAction* a : preview.findChildren<QAction*>())
    if (a->text() == text) return a;
  ADD_FAILURE() << "no button " << text.toStdString() << " in the print preview";
  return nullptr;
}
inline QAction* PreviewPrintAction(QDialog& preview) {
  return PreviewAction(preview, QStringLiteral("Print"));
}

// The text of a message box as shown (UTF-8), after `button` was clicked in it.
inline std::string AnswerMessageBox(QDialog& w, QMessageBox::StandardButton button) {
  auto* pBox = qobject_cast<QMessageBox*>(&w);
  if (pBox == nullptr || pBox->button(button) == nullptr) {
    ADD_FAILURE() << "no message box with that button: " << w.metaObject()->className();
    w.reject();
    return "(no message box)";
  }
  const std::string text = pBox->text().toStdString();
  pBox->button(button)->click();
  return text;
}
