/*
 * Creates the relay's listening socket as the print folder's entry, while the folder itself is
 * being constructed.
 */
#include "print/PrintRelayFolder.h"

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

PrintRelayFolder::PrintRelayFolder()
    : m_folder(PrintFolder::Kind::Relay, [this](const std::string& socket) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // The zeroed last byte stays as the terminator.
        std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (fd >= 0 &&
            ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
            ::listen(fd, SOMAXCONN) == 0) {
          // Survives because m_listen is declared before m_folder: its -1 is set before this runs.
          m_listen = fd;
          return true;
        }
        // close may change errno, which PrintFolder takes as the reason for the failure.
        const int error = errno;
        if (fd >= 0) ::close(fd);
        errno = error;
        return false;
      }) {}

PrintRelayFolder::~PrintRelayFolder() {
  if (m_listen >= 0) ::close(m_listen);
}
