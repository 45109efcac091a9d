// PrintServerProbe: whether a print server that leaves an exchange unanswered for the time limit
// still answers at all. A server that is merely slow (a busy machine, a driverless queue whose
// description it builds at the first request) answers late; one that stopped answers nothing.
// So before either is taken for silent, a short question goes to it on a connection of its own
// (an IPP CUPS-Get-Default, which any IPP server answers at once, if only to refuse it), and the
// server is silent only where nothing comes from it, neither that question's answer nor the
// slow exchange's, within the time limit after the question was sent (the rule of
// PrintServerJudge.h, which says when to ask). The relay asks so (PrintServerRelay.cpp),
// watching every connection it passes on beside it; the program's own questions too
// (PrintQueue.cpp).
#pragma once

#include <sys/socket.h>

#include <string>

class PrintServerProbe {
 public:
  // The question, sent on `fd`: a connection to the server made for it alone, not blocking,
  // made or on its way (the question goes once it is made); the probe closes it at its end.
  // -1: none could be made, and nothing will come.
  explicit PrintServerProbe(int fd);
  ~PrintServerProbe();
  PrintServerProbe(const PrintServerProbe&) = delete;
  PrintServerProbe& operator=(const PrintServerProbe&) = delete;

  // The connection to poll and the events to poll it for; -1 where there is none.
  int Fd() const { return m_fd; }
  short Events() const;
  // After the poll, with the events that came on Fd(): sends the question where the connection
  // is made now, and reads what came; true where anything came from the server (bytes, or the
  // connection's end).
  bool Heard(short revents);

 private:
  int m_fd;
  std::string m_question;  // what is not sent yet
};

// A connection to the server at `pAddress` (`nLength` bytes), not blocking, made or on its way;
// -1 where none could be begun.
int ConnectWithoutWaiting(const sockaddr* pAddress, socklen_t nLength);
