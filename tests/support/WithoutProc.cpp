#include "support/WithoutProc.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "support/OrdinaryUser.h"

std::string EnterOwnUserNamespace() {
  const auto put = [](const char* file, const std::string& text) {
    const int fd = ::open(file, O_WRONLY | O_CLOEXEC);
    const bool bPut =
        fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    if (fd >= 0) ::close(fd);
    return bPut;
  };
  const uid_t uid = ::geteuid();
  const gid_t gid = ::getegid();
  // A process that became this user from root is kept from writing its own maps (its /proc
  // files are root's) until it may be dumped again.
  if (::prctl(PR_SET_DUMPABLE, 1) != 0 || ::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
    return std::string("the system gives an ordinary user no namespaces of his own: ") +
           std::strerror(errno);
  if (!put("/proc/self/setgroups", "deny") ||
      !put("/proc/self/uid_map", std::to_string(uid) + " " + std::to_string(uid) + " 1") ||
      !put("/proc/self/gid_map", std::to_string(gid) + " " + std::to_string(gid) + " 1"))
    return "the user namespace takes no map of this user";
  return "";
}

namespace {

// Enters the namespaces: empty, or why not. In a process of one thread (the system makes a user
// namespace for no other).
std::string EnterWithoutProc() {
  if (::geteuid() != 0) {
    if (const std::string why = EnterOwnUserNamespace(); !why.empty()) return why;
  } else if (::unshare(CLONE_NEWNS) != 0) {
    return std::string("no mount namespace of its own: ") + std::strerror(errno);
  }
  if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
      ::mount("none", "/proc", "tmpfs", 0, nullptr) != 0)
    return std::string("/proc cannot be covered: ") + std::strerror(errno);
  return "";
}

}  // namespace

std::optional<std::string> TextWithoutProc(const std::function<std::string()>& work,
                                           std::string& whyNot) {
  // The child's text begins with 'w' where the work's text follows, with 'n' where why not.
  const std::optional<std::string> said = TextAs(::geteuid(), {::getegid()}, [&] {
    const std::string why = EnterWithoutProc();
    return why.empty() ? "w" + work() : "n" + why;
  });
  whyNot.clear();
  if (!said.has_value() || said->empty()) return std::nullopt;
  if (said->front() == 'n') {
    whyNot = said->substr(1);
    return std::nullopt;
  }
  return said->substr(1);
}
