#include "app/PrintFile.h"

#include <QByteArray>
#include <QFile>
#include <QPaintEngine>
#include <QPrinter>

#include <algorithm>

#include "platform/Exceptions.h"
#include "platform/FileReplacement.h"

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

bool IsPreviewDrawing(const QPrinter& printer) {
  return printer.paintEngine() != nullptr && printer.paintEngine()->type() == QPaintEngine::Picture;
}

PrintFileReplacement::PrintFileReplacement(QPrinter& printer) : m_printer(printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty() ||
      IsPreviewDrawing(printer))
    return;
  try {
    m_pFile = std::make_unique<CFileReplacement>(FilePath(printer.outputFileName().toStdString()));
  } catch (const CFileException&) {
    m_bRefused = true;
    return;
  }
  m_target = printer.outputFileName();
  // The printer's PDF writer keeps the state of a failed write for good (its stream is made
  // once), so after a full disk it would write nothing ever again: each print to a file gets a
  // fresh writer, made as a change of the PDF version makes one, every setting carried over.
  const QPrinter::PdfVersion version = printer.pdfVersion();
  printer.setPdfVersion(version == QPrinter::PdfVersion_1_4 ? QPrinter::PdfVersion_1_6 : QPrinter::PdfVersion_1_4);
  printer.setPdfVersion(version);
  printer.setOutputFileName(QString::fromStdString(m_pFile->TemporaryPath().Bytes()));
}

PrintFileReplacement::~PrintFileReplacement() {
  if (!m_target.isEmpty()) m_printer.setOutputFileName(m_target);
}

bool PrintFileReplacement::Commit() {
  if (m_pFile == nullptr) return !m_bRefused;
  if (!PdfIsWhole(m_pFile->TemporaryPath().Bytes())) return false;
  try {
    m_pFile->Commit();
  } catch (const CFileException&) {
    return false;
  }
  return true;
}
