// The folder of the print relay's socket (PrintServerRelay.h): a print folder of the relay's
// kind (PrintFolder.h), quelix-print-XXXXXX, with a local socket listening in it.
#pragma once

#include <string>

#include "print/PrintFolder.h"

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
  const std::string& Socket() const { return m_folder.Entry(); }
  // Why none was made (PrintFolder::Failure); empty where it was.
  CMessageText Failure() const { return m_folder.Failure(); }

 private:
  int m_listen = -1;  // (made with the folder, closed before it goes)
  PrintFolder m_folder;
};
