#include "app/PrintFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractButton>
#include <QByteArray>
#include <QDialogButtonBox>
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
#include "platform/FileNames.h"
#include "platform/FileReplacement.h"
#include "platform/MessageBox.h"
#include "print/PrintFolder.h"

namespace {

// The trailer's end lies in the last bytes: "startxref", the offset, "%%EOF", a line end.
constexpr qsizetype kTrailerBytes = 1024;
constexpr char kXref[] = "xref";
constexpr qsizetype kXrefBytes = 4;

}  // namespace

void PdfWholeCheck::Feed(const char* data, std::size_t n) {
  // An "xref" may begin in the bytes before these.
  const QByteArray bytes = QByteArray::fromRawData(data, qsizetype(n));
  const qsizetype nBefore = std::min(m_tail.size(), kXrefBytes - 1);
  const QByteArray seen = m_tail.right(nBefore) + bytes;
  for (qsizetype at = seen.indexOf(kXref); at >= 0; at = seen.indexOf(kXref, at + 1))
    m_xrefAt.push_back(m_nSize - std::uint64_t(nBefore) + std::uint64_t(at));
  m_nSize += n;
  m_tail = (m_tail + bytes).right(kTrailerBytes);
}

bool PdfWholeCheck::Whole() const {
  if (!m_tail.endsWith('\n')) return false;
  const QByteArray tail = m_tail.trimmed();
  if (!tail.endsWith("%%EOF")) return false;
  const qsizetype nAt = tail.lastIndexOf("startxref");
  if (nAt < 0) return false;
  const qsizetype nFrom = nAt + 9;
  bool bNumber = false;
  const qint64 nTable = tail.mid(nFrom, tail.size() - 5 - nFrom).trimmed().toLongLong(&bNumber);
  return bNumber && nTable >= 0 &&
         std::binary_search(m_xrefAt.begin(), m_xrefAt.end(), std::uint64_t(nTable));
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
  std::string pipeName;
  if (const CMessageText why = OpenPipe(pipeName); !why.Empty()) {
    m_bRefused = true;
    m_reason = why;
    return;
  }
  m_copy = std::thread([this] { Copy(); });
  m_target = printer.outputFileName();
  // The printer opens its file by a name it holds as text: a name of the pipe, to which its
  // writes never fail, so that its writer goes on whole to the end of every print (a writer
  // whose write failed would write nothing ever again). What comes out of the pipe goes to the
  // file the replacement made, by its open descriptor (see Copy).
  printer.setOutputFileName(QString::fromStdString(pipeName));
}

CMessageText PrintFileReplacement::OpenPipe(std::string& name) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return CMessageText::ReasonOf(errno);
  m_pipe = ends[0];
  m_pipeIn = ends[1];
  // The name the system keeps for the pipe's end, which leaves nothing behind in any folder.
  if (SelfLinkLeadsTo(m_pipeIn)) {
    name = SelfLink(m_pipeIn);
    return {};
  }
  ::close(m_pipe);
  ::close(m_pipeIn);
  m_pipe = m_pipeIn = -1;
  // Else a FIFO in a print folder of the run's own, which only this user may enter.
  m_pFifoFolder = std::make_unique<PrintFolder>(
      PrintFolder::Kind::Pdf,
      [](const std::string& fifo) { return ::mkfifo(fifo.c_str(), 0600) == 0; });
  if (m_pFifoFolder->Entry().empty()) return m_pFifoFolder->Failure();
  name = m_pFifoFolder->Entry();
  // Its reading end first, which opens without waiting for a writer; then a writing end, which
  // keeps the FIFO from ending before the printer has written (a read finds the end where no
  // writer holds it open), as the pipe's own writing end does.
  m_pipe = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (m_pipe < 0) return CMessageText::ReasonOf(errno);
  m_pipeIn = ::open(name.c_str(), O_WRONLY | O_CLOEXEC);
  if (m_pipeIn < 0) return CMessageText::ReasonOf(errno);
  const int flags = ::fcntl(m_pipe, F_GETFL);
  if (flags < 0 || ::fcntl(m_pipe, F_SETFL, flags & ~O_NONBLOCK) != 0)
    return CMessageText::ReasonOf(errno);
  return {};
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
    if (!m_failure.Empty()) continue;
    m_failure = m_pFile->Write(buffer, static_cast<std::size_t>(n));
    // What the file holds, fed to the check here: a file written in place is open for writing
    // alone, and /proc, by which it would be opened again for reading, may not be mounted.
    if (m_failure.Empty()) m_written.Feed(buffer, static_cast<std::size_t>(n));
  }
}

void PrintFileReplacement::EndCopy() {
  if (m_pipeIn >= 0) ::close(m_pipeIn);
  m_pipeIn = -1;
  if (m_copy.joinable()) m_copy.join();
  if (m_pipe >= 0) ::close(m_pipe);
  m_pipe = -1;
  m_pFifoFolder.reset();
}

bool PrintFileReplacement::Commit() {
  if (m_pFile == nullptr) return !m_bRefused;
  EndCopy();
  if (!m_failure.Empty()) {
    m_reason = m_failure;
    return false;
  }
  if (!m_written.Whole()) return false;
  try {
    m_pFile->Commit();
  } catch (const CFileException& e) {
    m_reason = e.m_reason;
    return false;
  }
  return true;
}
