#include "support/OrdinaryUser.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

std::optional<OrdinaryUser> OrdinaryUserOf(const std::string& folder, std::string& why) {
  OrdinaryUser user{::geteuid(), ::getegid()};
  if (user.uid == 0) {
    const passwd* found = nullptr;
    for (const char* name : {"daemon", "bin", "sys", "nobody"})
      if (const passwd* p = ::getpwnam(name); p != nullptr && p->pw_uid != 0) {
        found = p;
        break;
      }
    if (found == nullptr) {
      why = "needs a user other than root (daemon, bin, sys, nobody)";
      return std::nullopt;
    }
    user = {found->pw_uid, found->pw_gid};
    if (::chown(folder.c_str(), user.uid, user.gid) != 0) {
      why = "cannot give " + folder + " to an ordinary user";
      return std::nullopt;
    }
  }
  const std::optional<std::string> reached = RunAsOrdinaryUser(user, [&] {
    return ::access(folder.c_str(), R_OK | W_OK | X_OK) == 0 ? std::string("yes") : "no";
  });
  if (reached != "yes") {
    why = "a folder above " + folder + " is not open to an ordinary user";
    return std::nullopt;
  }
  return user;
}

std::optional<std::string> RunAsOrdinaryUser(const OrdinaryUser& user,
                                             const std::function<std::string()>& work) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return std::nullopt;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    if (user.uid != ::geteuid() &&
        (::setgroups(1, &user.gid) != 0 || ::setgid(user.gid) != 0 || ::setuid(user.uid) != 0))
      ::_exit(2);
    const std::string text = work();
    for (std::size_t done = 0; done < text.size();) {
      const ssize_t n = ::write(pipeFds[1], text.data() + done, text.size() - done);
      if (n <= 0) ::_exit(3);
      done += static_cast<std::size_t>(n);
    }
    ::_exit(0);
  }
  ::close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; pid > 0 && (n = ::read(pipeFds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) break;
    text.append(buffer, static_cast<std::size_t>(n));
  }
  ::close(pipeFds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) ||
      WEXITSTATUS(status) != 0)
    return std::nullopt;
  return text;
}
