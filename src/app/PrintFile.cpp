#include "app/PrintFile.h"

#include <QAbstractButton>
#include <QByteArray>
#include <QDialogButtonBox>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/PrintDialogInternals.h"
#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"

bool PdfIsWhole(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const qint64 nSize = file.size();
  // The trailer's end lies in the last bytes: "startxref", the offset, "%%EOF", a line end.
  const qint64 nTail = std::min<qint64>(nSize, 1024);
  if (!file.seek(nSize - nTail)) return false;
  QByteArray tail = file.read(nTail);
  if (!tail.endsWith('\n')) return false;
  tail = tail.trimmed();
  if (!tail.endsWith("%%EOF")) return false;
  const qsizetype nAt = tail.lastIndexOf("startxref");
  if (nAt < 0) return false;
  const qsizetype nFrom = nAt + 9;
  bool bNumber = false;
  const qint64 nTable = tail.mid(nFrom, tail.size() - 5 - nFrom).trimmed().toLongLong(&bNumber);
  if (!bNumber || nTable < 0 || nTable >= nSize || !file.seek(nTable)) return false;
  return file.read(4) == "xref";
}

FilePath PrintFileProposal::FileOf(const QString& name) const {
  return !shown.isEmpty() && name == shown ? file : FilePath::OfText(name);
}

void ProposePrintFileIn(QPrintDialog& dialog, const PrintFileProposal& proposal) {
  QLineEdit* pLine = PrintFileLine(dialog);
  if (proposal.shown.isEmpty() || pLine == nullptr) return;
  pLine->setText(proposal.shown);
  const char* const kGuarded = "quelixProposalGuarded";
  // A proposal that stands for the file the line shows, or a dialog already guarded.
  if (FilePath::OfText(proposal.shown) == proposal.file || dialog.property(kGuarded).toBool())
    return;
  QDialogButtonBox* pButtons = PrintDialogButtons(dialog);
  if (pButtons == nullptr) return;
  dialog.setProperty(kGuarded, true);
  // A button's click reaches the box's clicked() before its accepted(), on which Qt's dialog
  // checks the line's file: the line is set aside meanwhile (the dialog checks no line that is
  // disabled, and still takes its text), or on no the box tells nobody of the click.
  const auto clicked = [pButtons, pLine, proposal](QAbstractButton* pButton) {
    if (pButtons->buttonRole(pButton) != QDialogButtonBox::AcceptRole || !pLine->isEnabled() ||
        pLine->text() != proposal.shown)
      return;
    std::error_code error;
    if (std::filesystem::exists(proposal.file.Bytes(), error)) {
      const CMessageText question = CMessageText("%1 already exists.\nDo you want to overwrite it?")
                                        .Arg(CMessageText::Name(proposal.file));
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) != IDYES) {
        pButtons->blockSignals(true);
        QTimer::singleShot(0, pButtons, [pButtons] { pButtons->blockSignals(false); });
        return;
      }
    }
    pLine->setEnabled(false);
    QTimer::singleShot(0, pLine, [pLine] { pLine->setEnabled(true); });
  };
  QObject::connect(pButtons, &QDialogButtonBox::clicked, pLine, clicked);
}

PrintFileReplacement::PrintFileReplacement(QPrinter& printer, const FilePath& file)
    : m_printer(printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() ||
      IsPreviewDrawing(printer))
    return;
  try {
    m_pFile = std::make_unique<CFileReplacement>(file);
  } catch (const CFileException& e) {
    m_bRefused = true;
    m_reason = e.m_reason;
    return;
  }
  m_target = printer.outputFileName();
  // Each print to a file gets a fresh PDF writer: the printer's would write nothing ever again
  // after a full disk.
  RenewPdfWriter(printer);
  // The printer opens its file by a name it holds as text: the name of the replacement's open
  // descriptor, which leads to the file the replacement made, wherever a link in the path
  // leads meanwhile (a path looked up again could lead to another folder), and names a folder
  // whose path is no text (no UTF-8) too.
  m_written = QStringLiteral("/proc/self/fd/%1").arg(m_pFile->Handle());
  printer.setOutputFileName(m_written);
}

PrintFileReplacement::~PrintFileReplacement() {
  if (!m_target.isEmpty()) m_printer.setOutputFileName(m_target);
}

bool PrintFileReplacement::Commit() {
  if (m_pFile == nullptr) return !m_bRefused;
  if (!PdfIsWhole(m_written.toStdString())) return false;
  try {
    m_pFile->Commit();
  } catch (const CFileException& e) {
    m_reason = e.m_reason;
    return false;
  }
  return true;
}
