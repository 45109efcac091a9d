/*
 * Sorts a server's name or numeric address into local socket, this machine or another, using only
 * what the system knows locally. PlaceOfPrintServer tries the spellings in turn: path, IPv4
 * number, IPv6 number, then name. Both public functions end in the IsThisMachines overloads, which
 * test for loopback first and walk the interface list only where that fails. Nothing is kept
 * between calls, so each answer reflects the interfaces as they are then.
 */
#include "print/PrintServerPlace.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <strings.h>
#include <unistd.h>

#include <climits>
#include <cstring>

namespace {

// A name written with its root's dot ("localhost.") is the same name.
bool SameName(std::string a, std::string b) {
  if (!a.empty() && a.back() == '.') a.pop_back();
  if (!b.empty() && b.back() == '.') b.pop_back();
  // Two empty names do not match, so an empty host is never taken for this machine; case is
  // ignored, as in host names generally.
  return !a.empty() && ::strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Whether one of this machine's network interfaces has the address `a`, an in_addr of AF_INET or
// an in6_addr of AF_INET6 as `family` says.
bool IsInterfaceAddress(int family, const void* a) {
  ifaddrs* pList = nullptr;
  // Where the list cannot be had, only loopback addresses still count as this machine's.
  if (::getifaddrs(&pList) != 0) return false;
  bool bFound = false;
  for (const ifaddrs* p = pList; p != nullptr && !bFound; p = p->ifa_next) {
    // An interface can be listed without an address, so the null test must come before the family
    // is read.
    if (p->ifa_addr == nullptr || p->ifa_addr->sa_family != family) continue;
    if (family == AF_INET)
      bFound = std::memcmp(&reinterpret_cast<const sockaddr_in*>(p->ifa_addr)->sin_addr, a,
                           sizeof(in_addr)) == 0;
    else
      bFound = std::memcmp(&reinterpret_cast<const sockaddr_in6*>(p->ifa_addr)->sin6_addr, a,
                           sizeof(in6_addr)) == 0;
  }
  ::freeifaddrs(pList);
  return bFound;
}

bool IsThisMachines(const in_addr& a) {
  return (ntohl(a.s_addr) >> 24) == 127 || IsInterfaceAddress(AF_INET, &a);
}

bool IsThisMachines(const in6_addr& a) {
  if (IN6_IS_ADDR_V4MAPPED(&a)) {
    in_addr v4{};
    std::memcpy(&v4, a.s6_addr + 12, sizeof v4);
    return IsThisMachines(v4);
  }
  return IN6_IS_ADDR_LOOPBACK(&a) || IsInterfaceAddress(AF_INET6, &a);
}

}  // namespace

PrintServerPlace PlaceOfPrintServer(const std::string& host) {
  if (host.starts_with('/')) return PrintServerPlace::LocalSocket;
  std::string address = host;
  // inet_pton takes no brackets: "[::1]" becomes "::1".
  if (address.size() > 2 && address.front() == '[' && address.back() == ']')
    address = address.substr(1, address.size() - 2);
  in_addr v4{};
  in6_addr v6{};
  bool bThisMachine;
  if (::inet_pton(AF_INET, address.c_str(), &v4) == 1) {
    bThisMachine = IsThisMachines(v4);
  } else if (::inet_pton(AF_INET6, address.c_str(), &v6) == 1) {
    bThisMachine = IsThisMachines(v6);
  } else {
    // Zeroed, and gethostname is given one byte less, so the name stays terminated even if cut
    // short.
    char name[HOST_NAME_MAX + 1] = {};
    bThisMachine = SameName(host, "localhost") ||
                   (::gethostname(name, sizeof name - 1) == 0 && SameName(host, name));
  }
  return bThisMachine ? PrintServerPlace::ThisMachine : PrintServerPlace::OtherMachine;
}

bool IsThisMachinesAddress(const sockaddr* pAddress) {
  if (pAddress->sa_family == AF_INET)
    return IsThisMachines(reinterpret_cast<const sockaddr_in*>(pAddress)->sin_addr);
  if (pAddress->sa_family == AF_INET6)
    return IsThisMachines(reinterpret_cast<const sockaddr_in6*>(pAddress)->sin6_addr);
  // An address of another family, such as a local socket's, is none of this machine's here.
  return false;
}
