// Where the print server libcups names (cupsServer()) runs, as the print relay needs to know
// (PrintServerRelay.h): at a local socket, on this machine by TCP, or on another machine.
//
// This machine is "localhost", its own host name (gethostname), or one of its own addresses
// written as a number: a loopback address (127.0.0.0/8, ::1) or an address of one of its network
// interfaces. Deciding resolves no name: a name other than those two is taken for another
// machine, whatever it would resolve to, so that the decision never waits on a name server
// (libcups resolves the name as before where it connects). The relay decides such a name by the
// address where the program's own question reached the server (IsThisMachinesAddress).
#pragma once

#include <sys/socket.h>

#include <string>

enum class PrintServerPlace { LocalSocket, ThisMachine, OtherMachine };

// Where the server `host` runs: `host` as cupsServer() gives it, a local socket's path, a host
// name, or an address (an IPv6 one in brackets or bare), without its port.
PrintServerPlace PlaceOfPrintServer(const std::string& host);

// Whether `pAddress` (of AF_INET or AF_INET6) is one of this machine's: a loopback address or
// one of its interfaces'. The address where the program's own question reached the server
// (libcups resolved its name there) tells the relay an alias of this machine from another
// machine's name, without a name server of the program's own.
bool IsThisMachinesAddress(const sockaddr* pAddress);
