// The folder of the print relay's socket (PrintServerRelay.h): a folder of the run's own, mode
// 0700, named quelix-print-XXXXXX, made in the first of the places PrintRelayPlaces names where
// it can be made.
//
// A run that ends without removing its folder (SIGKILL, a power cut) leaves it behind: the next
// print of any run removes it (RemoveEndedRelayFolders). A live run's folder is told from an
// ended one's by a lock the run holds on the folder as long as it lives (flock: the system
// releases it when the process ends, however it ends), not by a process id, which a later
// process may have taken; and, for the folders of runs of earlier versions, which held no lock,
// by the socket, which a live run's relay serves and an ended one's refuses. SIGTERM removes the
// folder as the run's exit does: a handler of the folder's own, installed where SIGTERM has its
// default action (the program has no other handling of it), removes the folder and then ends
// the process as SIGTERM would.
#pragma once

#include <string>
#include <vector>

// The places a relay's folder is made in, in order: the user's runtime folder (XDG_RUNTIME_DIR)
// where it is a folder of the user's that no one else may write; else the temporary folder
// (TMPDIR) and /tmp, each where it is a folder of the user's that no one else may write or one
// where no one may remove or rename another's entries (the sticky bit, as /tmp has). A place
// counts only where the socket's path in it fits a local socket's address (107 bytes): CI's
// TMPDIR of 100 characters does not.
std::vector<std::string> PrintRelayPlaces();

class PrintRelayFolder {
 public:
  // Makes the folder and a local socket listening in it (not blocking, closed on exec); where
  // none of the places takes it, Listening() is -1.
  PrintRelayFolder();
  // Closes the socket and removes it and the folder.
  ~PrintRelayFolder();
  PrintRelayFolder(const PrintRelayFolder&) = delete;
  PrintRelayFolder& operator=(const PrintRelayFolder&) = delete;

  // The listening socket; -1 where none was made.
  int Listening() const { return m_listen; }
  // Its path; empty where none was made.
  const std::string& Socket() const { return m_socket; }

 private:
  enum class Made { Yes, NotHere, TryAgain };
  Made MakeIn(const std::string& place);

  std::string m_folder, m_socket;
  int m_lock = -1;  // the folder, locked while the run lives
  int m_listen = -1;
};

// Removes the relay folders of this user's runs that ended (no run holds a folder's lock, and
// nothing serves its socket) in the places PrintRelayPlaces names, with the socket in each; a
// live run's folder, another user's, and an entry of another name or kind (a link named as a
// folder too) are left alone.
void RemoveEndedRelayFolders();
