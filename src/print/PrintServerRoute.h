// What the program's own questions to the print server (PrintQueue.cpp) need of the relay
// (PrintServerRelay.h) and tell it: where the server lies past the relay, whether it answered,
// where by TCP it was reached, and when anything last came from it. Only the queue code and the
// relay itself include this header; the rest of the program sees the relay through
// PrintServerRelay.h alone.
#pragma once

#include <sys/socket.h>

#include <chrono>
#include <optional>
#include <string>

#include "print/PrintServerJudge.h"

// A local socket that no server can serve (a device, not a socket), for cupsSetServer: every
// connection to it is refused at once.
inline constexpr const char* kNoPrintServer = "/dev/null";

// The server this thread's calls reach past the relay: a local socket's path, else the host
// name as cupsServer() gives it, and its port (ippPort() where they are not relayed).
std::string PrintServerHost();
int PrintServerPort();

// The program's own question's answer, given to the process's relay where this thread's calls go
// through it: a silent or too slow server's connections are refused at once from now on, every
// thread's; one that answers (or that nothing serves) is relayed again.
void NotePrintServerFound(PrintServerState state);

// Where this thread's calls go through the relay to a server by TCP: the program's own question
// reached the server at `pAddress`, where the relay connects to it from now on.
void NotePrintServerReached(const sockaddr* pAddress, socklen_t nLength);

// Anything came from the print server at `t`, on any connection of the process: what the
// relay and the program's own questions hear, which each judges the server by
// (PrintServerJudge.h). Process-wide, whether this thread's calls go through the relay or not.
void NotePrintServerHeard(std::chrono::steady_clock::time_point t);
// When anything last came from the print server; the clock's epoch where nothing came yet.
std::chrono::steady_clock::time_point PrintServerLastHeard();

// When the user's print action under way began (BeginPrintServerAction, PrintServerRelay.h); none
// where none runs.
std::optional<std::chrono::steady_clock::time_point> PrintServerActionBegun();
