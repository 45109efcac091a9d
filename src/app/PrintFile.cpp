#include "app/PrintFile.h"

#include <fcntl.h>
#include <unistd.h>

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
#include <cerrno>
#include <filesystem>
#include <string>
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
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) {
    m_bRefused = true;
    m_reason = CMessageText::ReasonOf(errno);
    return;
  }
  m_pipe = ends[0];
  m_pipeIn = ends[1];
  m_copy = std::thread([this] { Copy(); });
  m_target = printer.outputFileName();
  // The printer opens its file by a name it holds as text: the name of the pipe's open end, to
  // which its writes never fail, so that its writer goes on whole to the end of every print (a
  // writer whose write failed would write nothing ever again). What comes out of the pipe goes to
  // the file the replacement made, by its open descriptor (see Copy).
  printer.setOutputFileName(QStringLiteral("/proc/self/fd/%1").arg(m_pipeIn));
}

PrintFileReplacement::~PrintFileReplacement() {
  EndCopy();
  if (!m_target.isEmpty()) m_printer.setOutputFileName(m_target);
}

void PrintFileReplacement::Copy() {
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(m_pipe, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    if (m_failure.Empty())
      m_failure = WriteAll(m_pFile->Handle(), buffer, static_cast<std::size_t>(n));
  }
}

void PrintFileReplacement::EndCopy() {
  if (m_pipeIn >= 0) ::close(m_pipeIn);
  m_pipeIn = -1;
  if (m_copy.joinable()) m_copy.join();
  if (m_pipe >= 0) ::close(m_pipe);
  m_pipe = -1;
}

bool PrintFileReplacement::Commit() {
  if (m_pFile == nullptr) return !m_bRefused;
  EndCopy();
  if (!m_failure.Empty()) {
    m_reason = m_failure;
    return false;
  }
  if (!PdfIsWhole("/proc/self/fd/" + std::to_string(m_pFile->Handle()))) return false;
  try {
    m_pFile->Commit();
  } catch (const CFileException& e) {
    m_reason = e.m_reason;
    return false;
  }
  return true;
}
