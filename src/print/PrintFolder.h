// The print's private folders: a folder of the run's own, mode 0700, for the one entry that the
// print system or the printer opens by its path: the print relay's socket (PrintRelayFolder.h,
// "cups.sock" in quelix-print-XXXXXX) and, where /proc does not name the pipe of Print to File,
// its FIFO (app/PrintFile.h, "pdf" in quelix-pdf-XXXXXX). Both are made by one rule, in the
// first of the places PrintFolderPlaces names that takes them, and removed by one sweep.
//
// Whoever may rename such a folder, or a folder above it, may put a folder of his own at its
// name and receive what is sent to the entry there: every connection of a print and its whole
// document, or the whole PDF. So a place counts only where no one but root and the user may
// rename anything on the way to it (PrintFolderPlaces).
//
// A run that ends without removing its folder (SIGKILL, a power cut) leaves it behind: the next
// print of any run removes it (RemoveEndedPrintFolders). A live run's folder is told from an
// ended one's by a lock the run holds on the folder as long as it lives (flock: the system
// releases it when the process ends, however it ends), not by a process id, which a later
// process may have taken; and, for the folders of runs of earlier versions, which held no lock,
// by the entry: a live relay takes a connection at its socket, and a live Print to File holds
// its FIFO open for reading. SIGTERM removes the folders as the run's end does: a handler of
// their own, installed where SIGTERM has its default action (the program has no other handling
// of it), removes the process's folders and then ends the process as SIGTERM would.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/MessageText.h"

// The places a print folder is made in, in order: the user's runtime folder (XDG_RUNTIME_DIR)
// where it is a folder of the user's that no one else may write; else the temporary folder
// (TMPDIR) and /tmp, each where it is a folder of the user's that no one else may write or a
// sticky one of root's or the user's (as /tmp is), in which no one else may remove or rename
// another's entries. Each counts only where the way to it may be changed by root and the user
// alone: every folder on it is root's or the user's, and sticky where others may write it, and
// every link on it is root's or the user's, the way it leads to checked the same. A sticky
// folder's owner may rename anyone's entries in it, so another user's counts for nothing. Who
// may write a folder is read from its mode: an access list that grants another user or group
// write shows in the mode's group bits (its mask), so it counts as written by others. The owner
// of the root folder counts as root (he may change any way); in a user namespace that maps no
// root, where he stands for every user it does not map, a sticky folder of his counts only as
// /tmp. A place counts only where its path is UTF-8 (the printer names its file as text) and
// the socket's path in a folder there fits a local socket's address (107 bytes): CI's TMPDIR
// of 100 characters does not.
std::vector<std::string> PrintFolderPlaces();

class PrintFolder {
 public:
  enum class Kind {
    Relay,  // quelix-print-XXXXXX, holding the relay's socket "cups.sock"
    Pdf,    // quelix-pdf-XXXXXX, holding Print to File's FIFO "pdf"
  };
  // Makes the folder in the first place that takes it, locked, and in it the entry, by
  // `makeEntry` at the entry's path (true where made, else errno set); where none of the places
  // takes it, Path() is empty and Error() says why.
  PrintFolder(Kind kind, const std::function<bool(const std::string& entry)>& makeEntry);
  // Removes the entry and the folder.
  ~PrintFolder();
  PrintFolder(const PrintFolder&) = delete;
  PrintFolder& operator=(const PrintFolder&) = delete;

  // The folder; empty where none was made.
  const std::string& Path() const { return m_path; }
  // The entry's path; empty where none was made.
  const std::string& Entry() const { return m_entry; }
  // Why none was made (an errno): the system's reason where a place refused it, EACCES where
  // no place counts.
  int Error() const { return m_nError; }
  // Why none was made, as a message says it: that no private folder for the print could be
  // made, and where the program looked for one (the runtime and the temporary folder as the
  // environment names them, and /tmp), with the system's reason where a place that counts
  // refused it; empty where one was made.
  CMessageText Failure() const;

 private:
  enum class Made { Yes, NotHere, TryAgain };
  Made MakeIn(const std::string& place, Kind kind,
              const std::function<bool(const std::string& entry)>& makeEntry);

  std::string m_path, m_entry;
  int m_lock = -1;   // the folder, locked while the run lives
  int m_nSlot = -1;  // its place among those SIGTERM removes; -1 where none
  int m_nError = 0;
  int m_nRefused = 0;                 // the system's reason where a place that counts refused it
  std::vector<std::string> m_looked;  // the places looked in, counting or not
};

// Why the print system cannot make the file a job to a print queue is spooled to before it goes
// to the server (libcups' cupsTempFd, in the temporary folder TMPDIR, else /tmp, where the
// toolkit spools every job): that folder, and the system's reason; empty where it can. (The
// toolkit's job fails without a word there.)
CMessageText PrintSpoolRefusal();

// Removes the print folders of either kind of this user's runs that ended (no run holds a
// folder's lock, and nothing serves its entry) in the places PrintFolderPlaces names, with the
// entry in each; a live run's folder, another user's, and an entry of another name or kind (a
// link named as a folder too) are left alone.
void RemoveEndedPrintFolders();
