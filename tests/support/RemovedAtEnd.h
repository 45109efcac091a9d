// The temporary folders of a test program or a fuzz target, removed however the process ends:
// by exit, a crash, a time limit, Ctrl+C or SIGTERM of the run (which reach the run's whole
// process group), even SIGKILL of the process alone. A process ended by a signal runs no
// destructor and no atexit handler, so a small watcher process removes them: it waits until the
// last copy of a pipe's writing end closes (this process's, and that of a child it forked
// without starting another program) and then removes the folders with what they hold. Header
// only: the fuzz targets, which do not link the tests' support library, use it too.
#pragma once

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

extern char** environ;

// Starts the watcher that removes `folders` once this process has ended (see above); where it
// could not be started, false, and nothing changed. The watcher ignores the signals that end a
// run (Ctrl+C, SIGTERM, SIGHUP, SIGQUIT), which a run's end sends to its whole process group, it
// among them: it ends by itself once it has removed the folders. Its output goes nowhere, so
// that it holds no pipe of whoever reads this process's.
inline bool RemoveAtProcessEnd(const std::vector<std::string>& folders) {
  std::vector<std::string> args = {"sh", "-c", "cat >/dev/null; exec rm -rf -- \"$@\"", "sh"};
  args.insert(args.end(), folders.begin(), folders.end());
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return false;
  // Forked, not spawned: a signal ignored as a program starts stays ignored in the shell and in
  // what it runs, where the shell would unblock one blocked. The signals are blocked across the
  // fork, so that none ends the watcher before it ignores them. Only calls safe after a fork of
  // a process with threads follow in the child.
  sigset_t ending;
  sigset_t before;
  sigemptyset(&ending);
  for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) sigaddset(&ending, number);
  ::pthread_sigmask(SIG_BLOCK, &ending, &before);
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int number : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) ::signal(number, SIG_IGN);
    sigset_t none;
    sigemptyset(&none);
    ::sigprocmask(SIG_SETMASK, &none, nullptr);
    const int null = ::open("/dev/null", O_WRONLY);
    if (::dup2(ends[0], 0) < 0 || null < 0 || ::dup2(null, 1) < 0 || ::dup2(null, 2) < 0)
      ::_exit(127);
    ::execve("/bin/sh", argv.data(), environ);
    ::_exit(127);
  }
  ::pthread_sigmask(SIG_SETMASK, &before, nullptr);
  ::close(ends[0]);
  // The writing end stays open, closed on exec, until the process ends.
  if (pid < 0) ::close(ends[1]);
  return pid > 0;
}
