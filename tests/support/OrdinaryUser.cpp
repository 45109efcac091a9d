/*
 * Runs work in a forked child under another user and brings its result back as an exit status or
 * as text through a pipe. StartAs forks and switches the user; ExitOf or EndOf then reaps the
 * child, and a given pid goes to just one of them, once. TextAs joins StartAs with OutputOfChild,
 * which empties the pipe before it reaps. OrdinaryUserOf takes the same path to try a folder with
 * the chosen user's own rights.
 */
#include "support/OrdinaryUser.h"

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

std::vector<OrdinaryUser> SystemUsers() {
  std::vector<OrdinaryUser> users;
  for (const char* name : {"daemon", "bin", "sys", "nobody"})
    if (const passwd* p = ::getpwnam(name); p != nullptr && p->pw_uid != 0)
      users.push_back({p->pw_uid, p->pw_gid});
  return users;
}

std::optional<OrdinaryUser> OrdinaryUserOf(const std::string& folder, std::string& why) {
  OrdinaryUser user{::geteuid(), ::getegid()};
  if (user.uid == 0) {
    const std::vector<OrdinaryUser> users = SystemUsers();
    if (users.empty()) {
      why = "needs a user other than root (daemon, bin, sys, nobody)";
      return std::nullopt;
    }
    user = users.front();
    if (::chown(folder.c_str(), user.uid, user.gid) != 0) {
      why = "cannot give " + folder + " to an ordinary user";
      return std::nullopt;
    }
  }
  // access judges by the real user id. setuid called by root changes that one too, so the answer
  // is the ordinary user's and not root's.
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
  return TextAs(user.uid, {user.gid}, work);
}

std::optional<std::string> TextAs(uid_t uid, const std::vector<gid_t>& groups,
                                  const std::function<std::string()>& work) {
  return OutputOfChild([&](int out) {
    return StartAs(uid, groups, [&] {
      const std::string text = work();
      // A pipe may take less than it is offered: if 4096 of 10000 bytes went out, the next write
      // starts at byte 4096.
      for (std::size_t done = 0; done < text.size();) {
        const ssize_t n = ::write(out, text.data() + done, text.size() - done);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
      }
      return true;
    });
  });
}

pid_t StartAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    // The groups are set while the child is still root, since after setuid it could no longer
    // change them. groups[0] becomes the primary group, so the list must not be empty where the
    // user changes.
    if (uid != ::geteuid() && (::setgroups(groups.size(), groups.data()) != 0 ||
                               ::setgid(groups[0]) != 0 || ::setuid(uid) != 0))
      ::_exit(2);
    ::_exit(work() ? 0 : 1);
  }
  return pid;
}

int ExitOf(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

int EndOf(pid_t pid, std::chrono::milliseconds limit) {
  if (pid < 0) return -1;
  // The system tells the end of a process on a descriptor of it (pidfd).
  const int fd = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  pollfd end{fd, POLLIN, 0};
  // poll gives 0 when the limit passes. The kill then lets ExitOf return soon instead of waiting
  // on, and the signal makes its result -1.
  if (fd < 0 || ::poll(&end, 1, static_cast<int>(limit.count())) != 1) ::kill(pid, SIGKILL);
  if (fd >= 0) ::close(fd);
  return ExitOf(pid);
}

int RunAs(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  return ExitOf(StartAs(uid, groups, work));
}

bool AsUser(uid_t uid, const std::vector<gid_t>& groups, const std::function<bool()>& work) {
  return RunAs(uid, groups, work) == 0;
}

std::optional<std::string> OutputOfChild(const std::function<pid_t(int out)>& start) {
  int out[2];
  if (::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t pid = start(out[1]);
  ::close(out[1]);
  std::string text;
  char chunk[4096];
  // read gives 0 only when no copy of the write end is open, so the parent has closed its own by
  // now. Waiting for the child first could hang: with more text than the pipe holds, it would
  // block in write.
  for (ssize_t n; pid > 0 && (n = ::read(out[0], chunk, sizeof chunk)) != 0;) {
    if (n > 0)
      text.append(chunk, static_cast<std::size_t>(n));
    else if (errno != EINTR)
      break;
  }
  ::close(out[0]);
  if (ExitOf(pid) != 0) return std::nullopt;
  return text;
}
