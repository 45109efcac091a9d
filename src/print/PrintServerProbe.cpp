/*
 * Sends one small IPP request without ever blocking, and reports whether anything at all came
 * back, not what it said. The owner polls Fd() for Events() and hands the result to Heard, which
 * first empties m_question, over several polls if need be, and then reads. What is left of
 * m_question is the only record of progress.
 */
#include "print/PrintServerProbe.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

namespace {

// IPP's CUPS-Get-Default (RFC 8010's encoding: version 2.0, the operation, request id 1, the
// operation attributes every request carries, their end), posted as HTTP/1.1.
std::string Question() {
  // Each length is two bytes, high byte first, and the high one is fixed at 0, so names and values
  // must stay under 256 bytes: "utf-8" is preceded by 00 05.
  const auto attribute = [](char tag, const std::string& name, const std::string& value) {
    return tag + std::string{0, static_cast<char>(name.size())} + name +
           std::string{0, static_cast<char>(value.size())} + value;
  };
  // The length 9 is given because the bytes include zeros, at the first of which the string would
  // otherwise end.
  const std::string ipp = std::string("\x02\x00\x40\x01\x00\x00\x00\x01\x01", 9) +
                          attribute('\x47', "attributes-charset", "utf-8") +
                          attribute('\x48', "attributes-natural-language", "en") + '\x03';
  return "POST / HTTP/1.1\r\nHost: localhost\r\nContent-Type: application/ipp\r\n"
         "Content-Length: " +
         std::to_string(ipp.size()) + "\r\n\r\n" + ipp;
}

}  // namespace

PrintServerProbe::PrintServerProbe(int fd) : m_fd(fd), m_question(Question()) {}

PrintServerProbe::~PrintServerProbe() {
  if (m_fd >= 0) ::close(m_fd);
}

short PrintServerProbe::Events() const { return m_question.empty() ? POLLIN : POLLOUT; }

bool PrintServerProbe::Heard(short revents) {
  if (m_fd < 0 || revents == 0) return false;
  if (!m_question.empty() && (revents & POLLOUT)) {
    const ssize_t n =
        ::send(m_fd, m_question.data(), m_question.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    // A short send keeps the rest for the next POLLOUT; a failed one keeps everything, and the
    // connection's error is picked up by the read below.
    if (n > 0) m_question.erase(0, static_cast<std::size_t>(n));
  }
  if (!(revents & (POLLIN | POLLHUP | POLLERR))) return false;
  char buffer[4096];
  const ssize_t n = ::recv(m_fd, buffer, sizeof buffer, MSG_DONTWAIT);
  if (n >= 0) return true;  // bytes, or its end
  if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) return false;
  // Refused, or broken: not the server's word. Nothing more comes on it.
  ::close(m_fd);
  // poll skips a negative descriptor, and the destructor will not close it a second time.
  m_fd = -1;
  return false;
}

int ConnectWithoutWaiting(const sockaddr* pAddress, socklen_t nLength) {
  const int fd = ::socket(pAddress->sa_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  if (::connect(fd, pAddress, nLength) == 0 || errno == EINPROGRESS) return fd;
  // close may overwrite errno, by which the relay's Accept tells a full queue (EAGAIN) from no
  // server.
  const int error = errno;
  ::close(fd);
  errno = error;
  return -1;
}
