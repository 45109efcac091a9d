// Print to File as Save writes its file (CFileReplacement): the PDF goes into a temporary file
// beside the file named and takes that file's place only when it is whole, or, where the file
// is written in place, into the file itself, its old content put back unless the PDF is whole.
// The PDF writer reports no failed write, so a full disk would otherwise leave a truncated PDF,
// or a truncated one in place of an existing one, untold: it writes into a pipe, and the file
// is written from there, which says why a write fails ("No space left on device").
#pragma once

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/FilePath.h"
#include "platform/MessageText.h"

class CFileReplacement;
class PrintFolder;
class QPrintDialog;
class QPrinter;

// A PDF file that Print to File proposes: its path as the print dialog's line shows it, and the
// file it stands for. A document in a folder whose path is no UTF-8 has its PDF proposed in its
// own folder, which the line shows as the nearest folder above it that the toolkit can name
// (ShownFolder), and a document's name that is no UTF-8 gives the PDF's name with U+FFFD there.
struct PrintFileProposal {
  QString shown;
  FilePath file;
  // The file the printer's file name `name` stands for: the proposal's file where the name is
  // the proposal as shown (accepted unchanged), else the name's own (chosen by the user).
  FilePath FileOf(const QString& name) const;
};

// Puts the proposal into the print dialog's line for the PDF file (PrintDialogInternals.h).
// Before it accepts, Qt's dialog checks the line's file: it asks whether to overwrite one that
// exists and makes and removes one that does not. Where the proposal stands
// for another file, accepted unchanged it is that file the program asks about (whether to
// overwrite it, where it exists: no keeps the dialog open), and the dialog's check is kept off
// the file the line shows, which is not written.
void ProposePrintFileIn(QPrintDialog& dialog, const PrintFileProposal& proposal);

// Tells whether a PDF, its bytes fed in order, is whole as its writer meant it: it ends with
// "%%EOF" and a line end after "startxref" and the offset of the cross-reference table, and the
// table stands at that offset. The writer counts the bytes it hands on, so a write lost before
// the table (a full disk) moves the table from its offset, and one lost after it takes the end.
// Keeps the last bytes and where each "xref" begins, not the PDF.
class PdfWholeCheck {
 public:
  // The next `n` bytes.
  void Feed(const char* data, std::size_t n);
  bool Whole() const;

 private:
  std::uint64_t m_nSize = 0;
  QByteArray m_tail;                    // the last bytes fed, where the trailer's end lies
  std::vector<std::uint64_t> m_xrefAt;  // where each "xref" begins, in order
};

// Lives around one print job.
class PrintFileReplacement {
 public:
  // When `printer` prints to a PDF file, points it at the file the replacement writes for
  // `file`, the file its name stands for (PrintFileProposal::FileOf): a temporary file beside
  // that file, or the file itself, written from a pipe the printer writes into, by the
  // replacement's open descriptor, so that the path is looked up once; nothing otherwise (a
  // printer, a preview's drawing). The printer opens the pipe by a name: the one the system
  // keeps for its end (/proc), or, where /proc does not name it (not mounted: a chroot, a
  // sandbox), a FIFO's in a print folder of the run's own (print/PrintFolder.h), which only this
  // user may enter, removed as the job ends.
  PrintFileReplacement(QPrinter& printer, const FilePath& file);
  // The printer's own file name back; the new content given up unless it was put in place.
  ~PrintFileReplacement();
  PrintFileReplacement(const PrintFileReplacement&) = delete;
  PrintFileReplacement& operator=(const PrintFileReplacement&) = delete;

  // False when the file named cannot be replaced (a folder that is missing or cannot be
  // written, a read-only file): nothing is to be printed then.
  bool Ready() const { return !m_bRefused; }
  // After the printer has ended the job: the PDF, when whole, put in the named file's place.
  // Whether the print reached its file (true when it prints to no file).
  bool Commit();
  // Why the file named was refused or its PDF not written whole or not put in its place
  // ("Permission denied", "No space left on device"), where the system said; else empty (a PDF
  // that is not whole).
  const CMessageText& Reason() const { return m_reason; }

 private:
  // Writes what comes out of the pipe into the replacement's file, until the pipe ends; after a
  // failed write the rest is read and dropped, its reason in m_failure. Runs in a thread of its
  // own while the printer writes into the pipe.
  void Copy();
  // Opens the pipe the printer writes into, m_pipe and m_pipeIn, and gives the name by which
  // the printer opens it; or why it cannot be had.
  CMessageText OpenPipe(std::string& name);
  // Ends the pipe (the printer has closed its end once the job is ended), waits for Copy, and
  // removes the FIFO and its folder.
  void EndCopy();

  QPrinter& m_printer;
  QString m_target;  // the printer's own file name, while it writes into the pipe
  std::unique_ptr<CFileReplacement> m_pFile;
  int m_pipe = -1;    // the pipe's end that Copy reads
  int m_pipeIn = -1;  // a writing end, kept open until the job ends (the printer opens its own)
  std::unique_ptr<PrintFolder> m_pFifoFolder;  // where the printer opens the pipe by a FIFO
  std::thread m_copy;
  CMessageText m_failure;   // why a write into the file failed
  PdfWholeCheck m_written;  // what went into the file
  bool m_bRefused = false;
  CMessageText m_reason;
};
