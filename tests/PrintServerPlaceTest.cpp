// Where the print server runs, as the relay decides it (print/PrintServerPlace.h): a local
// socket, this machine (localhost, its host name, a loopback address or one of its own, an IPv6
// one in brackets or bare), or another machine (any other name or address); and whether an
// address a connection reached is this machine's.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "print/PrintServerPlace.h"

namespace print_server_place_test {

// The address this machine sends from to an address of a documentation range (198.51.100.1):
// one of its own, found by the system's routing; empty where it has no route there.
std::string OwnAddress() {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(9);
  ::inet_pton(AF_INET, "198.51.100.1", &to.sin_addr);
  sockaddr_in from{};
  socklen_t nLength = sizeof from;
  char text[INET_ADDRSTRLEN] = {};
  if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&from), &nLength) != 0 ||
      ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text) == nullptr)
    text[0] = '\0';
  if (fd >= 0) ::close(fd);
  return text;
}

TEST(PrintServerPlace, ThisMachineIsItsNamesAndItsAddresses) {
  char name[HOST_NAME_MAX + 1] = {};
  ASSERT_EQ(::gethostname(name, sizeof name - 1), 0);
  std::string upper = name;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  using Place = PrintServerPlace;
  std::vector<std::pair<std::string, Place>> cases = {
      {"/run/cups/cups.sock", Place::LocalSocket},
      {"localhost", Place::ThisMachine},
      {"LocalHost.", Place::ThisMachine},
      {"127.0.0.1", Place::ThisMachine},
      {"127.3.2.1", Place::ThisMachine},
      {"[::1]", Place::ThisMachine},
      {"::1", Place::ThisMachine},
      {"[::ffff:127.0.0.1]", Place::ThisMachine},
      {name, Place::ThisMachine},
      {upper + ".", Place::ThisMachine},
      {"203.0.113.7", Place::OtherMachine},
      {"[2001:db8::7]", Place::OtherMachine},
      {"printers.example.com", Place::OtherMachine},
      {"localhost.example.com", Place::OtherMachine},
      {std::string(name) + ".example.com", Place::OtherMachine},
  };
  const std::string own = OwnAddress();
  if (!own.empty()) cases.push_back({own, Place::ThisMachine});
  for (const auto& [host, place] : cases) {
    SCOPED_TRACE(host);
    EXPECT_EQ(PlaceOfPrintServer(host), place);
    // An address written as a number is this machine's as a connection's address alike.
    std::string text = host;
    if (text.size() > 2 && text.front() == '[') text = text.substr(1, text.size() - 2);
    sockaddr_in v4{};
    sockaddr_in6 v6{};
    v4.sin_family = AF_INET;
    v6.sin6_family = AF_INET6;
    if (::inet_pton(AF_INET, text.c_str(), &v4.sin_addr) == 1) {
      EXPECT_EQ(IsThisMachinesAddress(reinterpret_cast<const sockaddr*>(&v4)),
                place == Place::ThisMachine);
    } else if (::inet_pton(AF_INET6, text.c_str(), &v6.sin6_addr) == 1) {
      EXPECT_EQ(IsThisMachinesAddress(reinterpret_cast<const sockaddr*>(&v6)),
                place == Place::ThisMachine);
    }
  }
}

}  // namespace print_server_place_test
