#include "platform/FileLock.h"

#include <fcntl.h>
#include <limits.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <utility>

namespace {

std::atomic<std::chrono::milliseconds::rep> g_nWaitMs{kFileLockWait.count()};

// The signal that ends the wait: a real-time signal, which the toolkit does not use, sent to
// the waiting thread alone by a timer; its handler does nothing but interrupt the wait.
void Interrupt(int) {}

// The handler of `signo`, installed once for the process without SA_RESTART and never
// restored: a handler put back at the end of one thread's wait would leave the signal of
// another's timer to its default action, which ends the process.
void InstallInterrupt(int signo) {
  static const bool bInstalled = [signo] {
    struct sigaction action {};
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    return ::sigaction(signo, &action, nullptr) == 0;
  }();
  (void)bInstalled;
}

timespec TimeOf(std::chrono::nanoseconds t) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(t);
  return {static_cast<time_t>(seconds.count()), static_cast<long>((t - seconds).count())};
}

// While it lives, the signal `signo` interrupts this thread's system calls: its handler
// (InstallInterrupt) there and the signal unblocked in this thread; a timer sends it to this
// thread once `wait` has passed and again every `again` after that (should the first come just
// before the call that waits). The thread's previous mask comes back at its end, a signal still
// pending taken first.
class WaitInterrupter {
 public:
  WaitInterrupter(int signo, std::chrono::nanoseconds wait, std::chrono::nanoseconds again)
      : m_signo(signo) {
    InstallInterrupt(m_signo);
    sigemptyset(&m_set);
    sigaddset(&m_set, m_signo);
    ::pthread_sigmask(SIG_UNBLOCK, &m_set, &m_mask);
    sigevent event{};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = m_signo;
#ifdef sigev_notify_thread_id
    event.sigev_notify_thread_id = ::gettid();
#else
    event._sigev_un._tid = ::gettid();  // the C library names no field for it
#endif
    m_bTimer = ::timer_create(CLOCK_MONOTONIC, &event, &m_timer) == 0;
    const itimerspec when{TimeOf(again), TimeOf(wait)};
    if (m_bTimer && ::timer_settime(m_timer, 0, &when, nullptr) != 0) {
      ::timer_delete(m_timer);
      m_bTimer = false;
    }
  }
  ~WaitInterrupter() {
    if (m_bTimer) ::timer_delete(m_timer);
    ::pthread_sigmask(SIG_BLOCK, &m_set, nullptr);
    const timespec now{};
    while (::sigtimedwait(&m_set, nullptr, &now) > 0) {
    }
    ::pthread_sigmask(SIG_SETMASK, &m_mask, nullptr);
  }
  WaitInterrupter(const WaitInterrupter&) = delete;
  WaitInterrupter& operator=(const WaitInterrupter&) = delete;
  // Whether the timer runs (else nothing interrupts a wait).
  bool Running() const { return m_bTimer; }

 private:
  int m_signo;
  sigset_t m_set{};
  sigset_t m_mask{};
  timer_t m_timer{};
  bool m_bTimer = false;
};

// Takes a lock by `take(bWait)` (0, or -1 with errno): at once where it is free, else waiting
// for it until `deadline` at most. 0, or the error (ETIMEDOUT where the wait ran out).
template <class Take>
int TakeBefore(std::chrono::steady_clock::time_point deadline, Take take) {
  if (take(false) == 0) return 0;
  if (errno != EAGAIN && errno != EACCES) return errno;
  // Held by another: the system's wait, which lists this request as waiting for that lock,
  // ended by the timer. (errno is taken before the interrupter's end, which sets it anew.)
  const auto left = deadline - std::chrono::steady_clock::now();
  int error = left > std::chrono::nanoseconds::zero() ? 0 : ETIMEDOUT;
  if (error == 0) {
    const WaitInterrupter interrupter(SIGRTMIN, left, std::chrono::milliseconds(20));
    while (error == 0) {
      if (!interrupter.Running()) {
        error = EAGAIN;
      } else if (take(true) == 0) {
        break;
      } else if (errno != EINTR) {
        error = errno;
      } else if (std::chrono::steady_clock::now() >= deadline) {
        error = ETIMEDOUT;
      }
    }
  }
  return error;
}

// The lock of `type` (F_RDLCK, F_WRLCK) and of flock()'s `operation` (LOCK_SH, LOCK_EX) on the
// whole file `fd`, as LockForWriting takes them.
int LockWhole(int fd, short type, int operation, std::chrono::milliseconds wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  const int range = TakeBefore(
      deadline, [&](bool bWait) { return ::fcntl(fd, bWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock); });
  // The system keeps the locks of flock() apart from those: a program that reads the file under
  // such a lock (the flock command) is waited for too. Both within the one wait.
  int whole = 0;
  if (range == 0 || NoSuchLocks(range)) {
    whole = TakeBefore(deadline,
                       [&](bool bWait) { return ::flock(fd, operation | (bWait ? 0 : LOCK_NB)); });
  }
  // Where the file system keeps one kind of lock only, that one; where it keeps none, its error.
  int error = 0;
  if (range != 0 && !NoSuchLocks(range))
    error = range;
  else if (whole != 0 && !NoSuchLocks(whole))
    error = whole;
  else if (range != 0 && whole != 0)
    error = range;
  errno = error;
  return error == 0 ? 0 : -1;
}

}  // namespace

std::chrono::milliseconds FileLockWait() { return std::chrono::milliseconds(g_nWaitMs.load()); }

std::chrono::milliseconds SetFileLockWaitForTesting(std::chrono::milliseconds wait) {
  return std::chrono::milliseconds(g_nWaitMs.exchange(wait.count()));
}

bool NoSuchLocks(int error) { return error == ENOLCK || error == EINVAL || error == EOPNOTSUPP; }

int LockForWriting(int fd, std::chrono::milliseconds wait) {
  return LockWhole(fd, F_WRLCK, LOCK_EX, wait);
}

int LockForReading(int fd, std::chrono::milliseconds wait) {
  return LockWhole(fd, F_RDLCK, LOCK_SH, wait);
}

std::string PlacingLockName(const std::string& name, const ContentDigest& seen) {
  const ContentDigest named = DigestOf(name.data(), name.size());
  char text[80];
  std::snprintf(text, sizeof text, "quelix-placing/%016llx-%016llx-%llu",
                static_cast<unsigned long long>(named.nHash),
                static_cast<unsigned long long>(seen.nHash),
                static_cast<unsigned long long>(seen.nLength));
  return text;
}

int PlacingLock::Take(const std::string& name, const ContentDigest& seen,
                      std::chrono::milliseconds wait) {
  Release();
  const std::string text = PlacingLockName(name, seen);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, text.data(), text.size());
  const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + text.size());
  const auto* to = reinterpret_cast<const sockaddr*>(&address);
  const auto deadline = std::chrono::steady_clock::now() + wait;
  for (;;) {
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    if (::bind(fd, to, size) == 0 && ::listen(fd, SOMAXCONN) == 0) {
      m_fd = fd;
      return 0;
    }
    int error = errno;
    ::close(fd);
    if (error != EADDRINUSE) {
      errno = error;
      return -1;
    }
    // Held by another save: connected to its socket, this one waits until the holder ends,
    // which ends the connection. Refused, the holder has just ended (or not yet listens); where
    // its queue is full, it is asked again shortly.
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left <= std::chrono::milliseconds::zero()) {
      errno = ETIMEDOUT;
      return -1;
    }
    const int waiting = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (waiting < 0) return -1;
    if (::connect(waiting, to, size) == 0) {
      pollfd end{waiting, POLLIN, 0};
      const auto nLeft = std::min<std::chrono::milliseconds::rep>(left.count(), INT_MAX);
      ::poll(&end, 1, static_cast<int>(nLeft));
      ::close(waiting);
    } else {
      error = errno;
      ::close(waiting);
      if (error != ECONNREFUSED && error != EAGAIN) {
        errno = error;
        return -1;
      }
      ::poll(nullptr, 0, 1);
    }
  }
}

void PlacingLock::Release() {
  if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
}

int LockAgainstWriters(int fd, std::chrono::milliseconds wait) {
  struct flock lock {};
  lock.l_type = F_RDLCK;
  lock.l_whence = SEEK_SET;
  const int error = TakeBefore(std::chrono::steady_clock::now() + wait, [&](bool bWait) {
    return ::fcntl(fd, bWait ? F_OFD_SETLKW : F_OFD_SETLK, &lock);
  });
  errno = error;
  return error == 0 ? 0 : -1;
}
