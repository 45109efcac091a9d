#include "support/WithoutProc.h"

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>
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

// The descriptor by which a child holds the real /tmp while his covers it.
constexpr int kRealTmp = 200;

// Enters the namespaces, /tmp covered by `pTmp` where given: empty, or why not. In a process of
// one thread (the system makes a user namespace for no other).
std::string EnterWithoutProc(const OtherUsersTmp* pTmp) {
  if (pTmp != nullptr) {
    if (::geteuid() != 0) return "covers /tmp with another user's: runs as root";
    if (!pTmp->Cover()) return std::string("/tmp cannot be covered: ") + std::strerror(errno);
  } else if (::geteuid() != 0) {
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

OtherUsersTmp::OtherUsersTmp(uid_t owner)
    : m_options("mode=1777,uid=" + std::to_string(owner) + ",gid=" + std::to_string(owner)) {
  DIR* pTmp = ::opendir("/tmp");
  if (pTmp == nullptr) return;
  while (const dirent* pEntry = ::readdir(pTmp)) {
    const std::string name = pEntry->d_name;
    struct stat s {};
    if (name == "." || name == ".." || ::stat(("/tmp/" + name).c_str(), &s) != 0) continue;
    m_entries.push_back({"/proc/self/fd/" + std::to_string(kRealTmp) + "/" + name, "/tmp/" + name,
                         S_ISDIR(s.st_mode)});
  }
  ::closedir(pTmp);
}

std::optional<OtherUsersTmp> OtherUsersTmp::OfASystemUser(std::string& whyNot) {
  const std::vector<OrdinaryUser> users = SystemUsers();
  whyNot = ::geteuid() != 0 ? "covers /tmp with another user's: runs as root"
           : users.empty()  ? "no user other than root (daemon, bin, sys, nobody)"
                            : "";
  if (!whyNot.empty()) return std::nullopt;
  return OtherUsersTmp(users[0].uid);
}

bool OtherUsersTmp::Cover() const {
  if (::unshare(CLONE_NEWNS) != 0 ||
      ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
    return false;
  const int real = ::open("/tmp", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (real < 0 || ::dup3(real, kRealTmp, O_CLOEXEC) < 0 ||
      ::mount("tmpfs", "/tmp", "tmpfs", 0, m_options.c_str()) != 0)
    return false;
  for (const Entry& entry : m_entries) {
    if (entry.bFolder)
      ::mkdir(entry.to.c_str(), 0700);
    else
      ::close(::open(entry.to.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
    // (An entry removed since it was listed is left out.)
    if (::mount(entry.from.c_str(), entry.to.c_str(), nullptr, MS_BIND | MS_REC, nullptr) != 0 &&
        errno != ENOENT)
      return false;
  }
  ::close(real);
  return true;
}

std::optional<std::string> TextWithoutProc(const std::function<std::string()>& work,
                                           std::string& whyNot, const OtherUsersTmp* pTmp) {
  // The child's text begins with 'w' where the work's text follows, with 'n' where why not.
  const std::optional<std::string> said = TextAs(::geteuid(), {::getegid()}, [&] {
    const std::string why = EnterWithoutProc(pTmp);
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
