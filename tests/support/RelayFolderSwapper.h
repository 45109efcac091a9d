// Another user who owns a sticky folder (mode 1777) on the way to the print relay's folder and
// takes that folder over the moment it appears, as such an owner may (he may rename anyone's
// entries in his folder): he renames away the entry of his folder that leads to the new folder
// (the folder itself, or a folder of the program's user above it), puts folders of his own in
// its place up to a folder at the relay folder's name, and a socket listening there at the
// relay socket's name, so that whoever connects to the relay by its path reaches him.
#pragma once

#include <sys/types.h>

#include <string>

#include "support/OrdinaryUser.h"

class RelayFolderSwapper {
 public:
  // Watches `watched` (`sticky` or a folder below it) for relay folders made in it, as `owner`,
  // who owns `sticky`, would swap them. Needs root: it watches a folder that only the program's
  // user may read, which `owner` learns of otherwise (the socket's path is in /proc/net/unix),
  // and swaps as `owner`. Returns once it watches, or failed to (Watching).
  RelayFolderSwapper(const OrdinaryUser& owner, const std::string& sticky,
                     const std::string& watched);
  // Ends it, where End has not.
  ~RelayFolderSwapper();
  RelayFolderSwapper(const RelayFolderSwapper&) = delete;
  RelayFolderSwapper& operator=(const RelayFolderSwapper&) = delete;

  bool Watching() const { return m_bWatching; }

  // What it took: the relay folders it swapped, and the connections that reached its sockets.
  struct Took {
    int nFolders = -1;  // -1 where it did not say (it failed)
    int nConnections = -1;
  };
  // Ends the watch; connections made before, and not yet taken, count too.
  Took End();

 private:
  pid_t m_pid = -1;
  int m_stop = -1;    // closed to end it
  int m_report = -1;  // what it says
  bool m_bWatching = false;
};
